#include "engine/core/scene.h"
#include "framework/core/log.h"
