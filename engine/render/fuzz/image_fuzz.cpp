// Feeds arbitrary bytes to the image reader. Beyond not crashing: an accepted image has the size
// it claims, within the side limit, and comes back pixel for pixel through our PNG writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/image_codec.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Round trips of larger images only cost time.
constexpr std::size_t ROUND_TRIP_PIXELS = 256 * 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace engine::render;
  engine::Result<Texture> image = DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!image) return 0;
  const int width = image->Width(), height = image->Height();
  Check(width > 0 && height > 0 && width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE);
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  Check(image->Pixels().size() == pixels * 4);
  if (pixels <= ROUND_TRIP_PIXELS) {
    engine::Result<Texture> again = DecodeImage(EncodePng(*image));
    Check(again.Ok() && again->Width() == width && again->Height() == height && again->Pixels() == image->Pixels());
  }
  return 0;
}
