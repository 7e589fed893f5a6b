#include "engine/render/image_codec.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine::render {

static_assert(MAX_IMAGE_SIDE == STBI_MAX_DIMENSIONS);

namespace {

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const Texture& texture) {
  std::string out;
  stbi_write_png_to_func(Append, &out, texture.Width(), texture.Height(), 4, texture.Pixels().data(), texture.Width() * 4);
  return out;
}

std::string EncodeJpeg(const Texture& texture, int quality) {
  std::string out;
  stbi_write_jpg_to_func(Append, &out, texture.Width(), texture.Height(), 4, texture.Pixels().data(),
                         std::clamp(quality, 1, 100));
  return out;
}

Result<Texture> DecodeImage(std::string_view bytes) {
  if (bytes.empty()) return Failure{"no image data"};
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Failure{"the image file is too large"};
  int width = 0, height = 0, channels = 0;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(data, length, &width, &height, &channels))
    return Failure{std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")"};
  if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE)
    return Failure{"the image is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                   std::to_string(MAX_IMAGE_SIDE) + " a side"};
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return Failure{std::string("the image cannot be decoded (") + stbi_failure_reason() + ")"};
  std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return Texture(width, height, std::move(rgba));
}

}  // namespace engine::render
