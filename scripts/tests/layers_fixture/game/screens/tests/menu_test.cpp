#include "game/screens/menu.h"
#include "game/army/unit.h"
