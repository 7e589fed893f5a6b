#pragma once
#include "game/stage/cube.h"
