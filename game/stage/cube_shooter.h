#pragma once
// A scene object that shoots the voxel cube; soldiers derive from it. The cube replays its stored
// damage from the positions of the active ones when it is set up.

#include "engine/core/component.h"

class CubeShooter : public engine::Component {};
