#pragma once
// The kind of action a daily quest counts.

#include "engine/core/EnumInfo.h"

LEXI_ENUM(QuestType, int, Complete_3_Star = 0, Run_3000_meter = 1, Action_Combo = 2, All_Clear_Race = 3,
          Next_Challenge_Open = 4, Play_My_Word_List = 5)
