#include "game/screens/params_menu.h"

// Everything the panel does is BaseMenu's and its buttons'.
