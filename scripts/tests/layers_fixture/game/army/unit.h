#pragma once
#include "game/screens/menu.h"
