#include <epoxy/gl.h>
#include <GLES3/gl3.h>
#include "engine/core/scene.h"
