#pragma once
// #include "game/model/user.h" is only a comment
/* #include "game/model/user.h"
   #include "game/model/user.h" */
#include <vector>
#include "app/main.h"
