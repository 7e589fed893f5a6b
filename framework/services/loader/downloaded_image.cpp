/*
 * Checks the byte limit before decoding, so an oversized body costs no decoding work, then
 * rebuilds the decoded image with full opacity; failures come back as a Result.
 */
#include "framework/services/loader/downloaded_image.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/image_codec.h"

namespace org::vandrel::framework::services {

engine::Result<engine::render::Texture> DecodeDownloadedImage(std::string_view bytes) {
  if (bytes.size() > MAX_IMAGE_BYTES)
    return engine::Failure{"larger than " + std::to_string(MAX_IMAGE_BYTES) + " bytes"};
  engine::Result<engine::render::Texture> decoded = engine::render::DecodeImage(bytes);
  if (!decoded) return decoded;
  const engine::render::Texture& image = decoded.Value();
  std::vector<std::uint8_t> pixels = image.Pixels();
  // Pixels take four bytes with alpha last: a 2x1 image has 8 bytes, and indices 3 and 7 become
  // 255.
  for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) pixels[alpha] = 255;
  return engine::render::Texture(image.Width(), image.Height(), std::move(pixels));
}

}  // namespace org::vandrel::framework::services
