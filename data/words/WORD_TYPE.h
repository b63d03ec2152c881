#pragma once
// Where a challenge's words come from.

#include "engine/core/EnumInfo.h"

LEXI_ENUM(WORD_TYPE, int, StageSection = 0, Custom = 1)
