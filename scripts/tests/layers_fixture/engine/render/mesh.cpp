#include "engine/core/scene.h"
#include <box2d/box2d.h>
