#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include "engine/core/scene.h"
