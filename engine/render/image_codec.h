#pragma once
// PNG and JPEG files to and from textures.

#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/render/texture.h"

namespace engine::render {

// The largest side a decoded image may have: anything larger is refused before its pixels are
// allocated, so a damaged or hostile file cannot ask for gigabytes.
inline constexpr int MAX_IMAGE_SIDE = 16384;

std::string EncodePng(const Texture& texture);
// `quality` from 1 (smallest) to 100 (best).
std::string EncodeJpeg(const Texture& texture, int quality = 90);
// A PNG or JPEG file's bytes; the failure says what is wrong with them.
Result<Texture> DecodeImage(std::string_view bytes);

}  // namespace engine::render
