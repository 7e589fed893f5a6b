#pragma once
// An image in memory: 8-bit RGBA pixels, rows from the top down. A new texture is 1 × 1 and opaque
// white until something gives it a size.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::render {

class Texture {
 public:
  Texture() = default;
  // `rgba` holds width × height × 4 bytes; a size below 1 or a pixel count that does not match
  // leaves the texture as it was made by the default constructor.
  Texture(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
      return;
    _width = width;
    _height = height;
    _rgba = std::move(rgba);
  }

  int Width() const { return _width; }
  int Height() const { return _height; }
  const std::vector<std::uint8_t>& Pixels() const { return _rgba; }

 private:
  int _width = 1;
  int _height = 1;
  std::vector<std::uint8_t> _rgba{255, 255, 255, 255};
};

}  // namespace engine::render
