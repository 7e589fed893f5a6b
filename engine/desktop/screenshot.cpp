#include "engine/desktop/screenshot.h"

#include <cstdint>
#include <vector>

#include "engine/desktop/gl_render_device.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine::desktop {

bool SaveScreenshot(const GlRenderDevice& device, const std::filesystem::path& path, std::string& error) {
  const int width = device.TargetWidth(), height = device.TargetHeight();
  std::vector<std::uint8_t> pixels = device.ReadPixels(0, 0, width, height);
  if (pixels.empty()) {
    error = "no frame has been shown yet";
    return false;
  }
  const int stride = width * 4;
  // The frame comes bottom row first; files start at the top.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), stride)) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine::desktop
