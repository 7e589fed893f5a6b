/*
 * Reads the device's last frame back as RGBA bytes, turns it upright, encodes it as PNG in memory
 * and hands the bytes to the file writer; either failure comes back as text in `error`.
 */
#include "engine/desktop/screenshot.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/gl/gl_render_device.h"
#include "engine/render/image_codec.h"

namespace engine::desktop {

bool SaveScreenshot(const gl::GlRenderDevice& device, const std::filesystem::path& path, std::string& error) {
  const int width = device.TargetWidth(), height = device.TargetHeight();
  const std::vector<std::uint8_t> frame = device.ReadPixels(0, 0, width, height);
  if (frame.empty()) {
    error = "no frame has been shown yet";
    return false;
  }
  // The frame comes bottom row first; images start at the top.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  // A second buffer takes the rows in reverse: with a height of 240, image row 0 comes from frame
  // row 239 and row 239 from frame row 0.
  std::vector<std::uint8_t> rows(frame.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(&rows[static_cast<std::size_t>(y) * stride], &frame[static_cast<std::size_t>(height - 1 - y) * stride], stride);
  engine::Result<bool> written =
      engine::WriteFileAtomically(path, engine::render::EncodePng(render::Texture(width, height, std::move(rows))));
  if (!written) {
    error = written.Error();
    return false;
  }
  return true;
}

}  // namespace engine::desktop
