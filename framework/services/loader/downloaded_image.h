#pragma once
// The bytes of a downloaded or cached image turned into the loader's texture. Only a PNG or JPEG
// file of at most MAX_IMAGE_BYTES and engine::render::MAX_IMAGE_SIDE pixels a side is taken. The
// texture is opaque RGB, like the JPEG copy kept of it, so an image looks the same whether it came
// from the network or from that copy.

#include <cstddef>
#include <string_view>

#include "engine/core/result.h"
#include "engine/render/texture.h"

namespace org::vandrel::framework::services {

inline constexpr std::size_t MAX_IMAGE_BYTES = std::size_t{16} << 20;

engine::Result<engine::render::Texture> DecodeDownloadedImage(std::string_view bytes);

}  // namespace org::vandrel::framework::services
