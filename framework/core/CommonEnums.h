#pragma once
// Framework enums that travel in the array helpers' lists; nothing else reads them yet.

#include "engine/core/EnumInfo.h"

LEXI_ENUM(SimpleOperator, int, ADD = 0, SUB = 1, SET = 2)
LEXI_ENUM(ItemDropType, int, ITEM = 0, WEAPON = 1, ARMOR = 2)
