#include <epoxy/gl.h>
#include "engine/desktop/window.h"
