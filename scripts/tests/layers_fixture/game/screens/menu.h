#pragma once
#include "game/model/user.h"
