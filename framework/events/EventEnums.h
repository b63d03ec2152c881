#pragma once
// The event enums. Their values are numbered into one space of event numbers, in this order of
// the enums: EVENT_SYSTEM, EVENT_USER_INPUT, EVENT_COMMON_GUI, EVENT_SCENE_TRANSITION, GAME_EVENT.

#include "engine/core/EnumInfo.h"

LEXI_MARKED_ENUM(EVENT_SYSTEM, int,
                 EVENT_UNKNOWN,
                 EVENT_APPLICATION_INITALIZE,
                 EVENT_APPLICATION_STARTUP,
                 EVENT_SCENE_INITALIZE,
                 EVENT_VELKIN_UPDATE,
                 EVENT_VELKIN_UPDATE_LATE,
                 EVENT_VELKIN_UPDATE_FIXED,
                 EVENT_VELKIN_ON_GUI,
                 EVENT_APPLICATION_FOCUS_CHANGED,
                 EVENT_APPLICATION_WINDOW_CLOSE,
                 EVENT_APPLICATION_WINDOW_MINIMIZE,
                 EVENT_APPLICATION_WINDOW_MAXIMIZE,
                 EVENT_APPLICATION_WINDOW_SIZE,
                 EVENT_APPLICATION_REQUEST_LOAD_LEVEL,
                 EVENT_APPLICATION_EXIT_CANCELED,
                 EVENT_APPLICATION_EXIT,
                 EVENT_APPLICATION_REQUEST_DUMP_INFO,
                 EVENT_APPLICATION_SCREEN_MODE_CHANGE_REQUEST,
                 EVENT_APPLICATION_SCREEN_MODE_CHANGED,
                 EVENT_APPLICATION_SCREEN_SHOT_SAVED,
                 EVENT_APPLICATION_SOUND_VOLUME_CHANGED)

LEXI_MARKED_ENUM(EVENT_USER_INPUT, int,
                 EVENT_USER_BUTTON_CLICK,
                 EVENT_USER_BUTTON_PRESS,
                 EVENT_USER_KEY_INPUT,
                 EVENT_USER_KEY_PRESS)

LEXI_MARKED_ENUM(EVENT_COMMON_GUI, int,
                 EVENT_COMMON_GUI_DATA_VIEW_APPLY,
                 EVENT_COMMON_GUI_DATA_VIEW_REFRESH,
                 EVENT_COMMON_CHAT_SEND,
                 EVENT_COMMON_CHAT_RECEIVE,
                 EVENT_COMMON_SHOW_NOTICE,
                 EVENT_COMMON_OPTION_CHANGED,
                 EVENT_COMMON_REQUEST_PLAY_SOUND,
                 EVENT_COMMON_REQUEST_SHOW_MENU)

LEXI_MARKED_ENUM(EVENT_SCENE_TRANSITION, int,
                 EVENT_BASE_BEGIN_TRANSITION,
                 EVENT_BASE_END_TRANSITION,
                 EVENT_FADEREQ_STEP_FADEOUT)

LEXI_MARKED_ENUM(GAME_EVENT, int,
                 TRY_EVENT_START_WORD,
                 TRY_EVENT_CLEAR_WORD,
                 TRY_EVENT_SEND_EDIT_WORD_DATA,
                 TRY_EVENT_UPDATE_WORD_LIST,
                 TRY_EVENT_UPDATE_CUSTOM_INFO,
                 TRY_EVENT_TEST,
                 TRY_EVENT_LAST)

// The argument record of the game events (group GAME_EVENT_DATA). Senders set gameId to 0.
struct GAME_ACCESS {
    int gameId = 0;
};
