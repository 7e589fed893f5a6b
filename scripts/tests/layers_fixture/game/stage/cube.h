#pragma once
#include "engine/core/scene.h"
