// Feeds arbitrary bytes to the loader's image reader, as a downloaded body or a copy read back
// from the data folder. Beyond not crashing: an accepted image is opaque, within the limits, and
// its JPEG copy is read back at the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/image_codec.h"
#include "framework/services/loader/downloaded_image.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Encoding larger images only costs time.
constexpr std::size_t COPY_PIXELS = 128 * 128;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace org::vandrel::framework::services;
  engine::Result<engine::render::Texture> image =
      DecodeDownloadedImage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!image) return 0;
  const int width = image->Width(), height = image->Height();
  Check(width > 0 && height > 0 && width <= engine::render::MAX_IMAGE_SIDE && height <= engine::render::MAX_IMAGE_SIDE);
  const std::vector<std::uint8_t>& pixels = image->Pixels();
  for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) Check(pixels[alpha] == 255);
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= COPY_PIXELS) {
    engine::Result<engine::render::Texture> copy = DecodeDownloadedImage(engine::render::EncodeJpeg(*image));
    Check(copy.Ok() && copy->Width() == width && copy->Height() == height);
  }
  return 0;
}
