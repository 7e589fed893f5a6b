#pragma once
// A small static block of voxels for previews, made of ordinary scene objects: one instance of
// the cube template per cell, unit cubes centred on this object in x and z and rising from 0 in y.

#include <string>

#include "engine/core/component.h"
#include "game/stage/vector3_int.h"

class VoxelCubeForIcon : public engine::Component {
 public:
  struct Settings {
    Vector3Int size;
    std::string cubeTemplate;  // a template name
  };

  VoxelCubeForIcon() = default;
  explicit VoxelCubeForIcon(Settings settings) : _settings(std::move(settings)) {}

 protected:
  void Start() override;

 private:
  Settings _settings;
};
