#pragma once
// A downloaded image as the loader keeps it: owned by the loader's cache, reached by callers
// through engine::Handle<CachedTexture>, which reads null once the loader destroys it.

#include <utility>

#include "engine/core/handle.h"
#include "engine/render/texture.h"

namespace org::vandrel::framework::services {

class CachedTexture final : public engine::Object {
 public:
  explicit CachedTexture(engine::render::Texture image) : _image(std::move(image)) {}

  const engine::render::Texture& Image() const { return _image; }
  int Width() const { return _image.Width(); }
  int Height() const { return _image.Height(); }

 private:
  engine::render::Texture _image;
};

}  // namespace org::vandrel::framework::services
