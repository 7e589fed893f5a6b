#pragma once
#include "game/rules/table.h"
