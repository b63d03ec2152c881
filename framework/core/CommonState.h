#pragma once

#include "engine/core/EnumInfo.h"

// A flag with a third value for a state not read yet.
LEXI_ENUM(COMMON_STATE, int, CS_UNKNOWN = -1, CS_FALSE = 0, CS_TRUE = 1)
