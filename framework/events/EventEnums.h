/*
 * Defines the values that name events and the plain records that can travel as their arguments.
 * The enums are marked, which buildEnumMap() demands before it gives them numbers, and handlers
 * and senders refer to events by these values. The records only hold data: their number and flag
 * fields start at zero or false, and their strings and lists start empty.
 */
#pragma once
// The event enums. Their values are numbered into one space of event numbers, in this order of
// the enums: EVENT_SYSTEM, EVENT_USER_INPUT, EVENT_COMMON_GUI, EVENT_SCENE_TRANSITION, GAME_EVENT.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EnumInfo.h"

// A value's position counts. Inserting one moves the numbers of the values after it and of all
// later enums, and may widen or narrow a handler's range marker that spans the place.
// EVENT_UNKNOWN comes first and so has number 0, the same number a failed lookup leaves behind.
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

// Argument records of an earlier client that shared this event group. Nothing creates, sends
// or reads them; they are kept so that the group is complete.
namespace GAME_EVENT_DATA {

using ::GAME_ACCESS;

// Inside this namespace the name hides the global enum GAME_EVENT, which has to be written
// ::GAME_EVENT here.
struct GAME_EVENT {
    int gameId = 0;
};
// Takes gameId from its base. In brace initialisation the base comes first, then the fields in the
// order declared, so reordering fields changes what such a list means.
struct HIT_REEL : GAME_EVENT {
    int bundleIndex = 0;
    int multiple = 0;
    std::vector<int> hitTypes;
    bool notifyReelState = false;
};
struct NOTIFY_REEL_STATE : GAME_EVENT {
    int bundleIndex = 0;
    int state = 0;
};
struct UPDATE_SCREEN {
    std::vector<int> screenSize;
    bool playDemo = false;
};
struct UPDATE_CHANNEL_INFO {
    // One byte holds 0 to 255, so a larger id wraps: 256 becomes 0. Standard streams print this
    // type as a character, so convert it to int before writing it out.
    std::uint8_t channelId = 0;
    int coinUnit = 0;
    std::vector<std::string> occupiedNameList;
};
struct NOTIFY_LAYOUTREEL {
    // A list of lists whose inner lists may differ in length, so take each one's own size when
    // looping.
    std::vector<std::vector<int>> reelItems;
    int multiple = 0;
    int winOdd = 0;
};
struct REEL_WIN {
    int winOddTotal = 0;
    std::vector<int> winItemRow;
};
struct REEEL_WIN_BUNDLE {
    int bundleIndex = 0;
    // vector<bool> packs its elements: indexing gives a proxy and not a bool&, and auto keeps that
    // proxy tied to the vector. Name the type bool to get a copy.
    std::vector<bool> reelWin;
};
struct JACKPOT {
    std::uint8_t channelId = 0;
    std::uint8_t machineId = 0;
    std::string nick;
    int winOdd = 0;
    std::uint8_t winPos = 0;
    std::uint8_t winJokbo = 0;
};
struct HIT_BELT_ITEM {
    // A plain array inside the struct, so copying the record copies all three numbers.
    float hitPosition[3] = {0.0f, 0.0f, 0.0f};
    std::string prefabName;
};
struct SEAT_ACCESS {
    int seatId = 0;
};
// Holds two pairs of seat and game: the first is the inherited seatId with the gameId below, the
// second is the two _Addition fields. This gameId is the record's own, so it cannot be passed
// where a GAME_ACCESS is wanted.
struct SEAT_ACCESS_SWITCH : SEAT_ACCESS {
    int gameId = 0;
    int seatId_Addition = 0;
    int gameId_Addition = 0;
};
struct SOUND_ONOFF : SEAT_ACCESS {
    bool isOn = false;
};
// Derives from GAME_ACCESS and not from the GAME_EVENT struct above. Both hold a gameId, but they
// are unrelated types and one does not convert to the other.
struct MACHINE_ACCESS : GAME_ACCESS {
    std::uint8_t channelId = 0;
    std::uint8_t machineId = 0;
};
struct REEL_BONUS : GAME_ACCESS {
    int winOdd = 0;
};
struct REEL_ANI_FINISH : GAME_ACCESS {
    int credit = 0;
    int gift = 0;
};
struct BELT_BONUS : GAME_ACCESS {
    std::uint8_t beltItemType = 0;
    std::uint8_t side = 0;
};
struct BANK_INFO {
    std::string bankName;
    std::string bankMaster;
    std::string bankNumber;
};
// Repeats the fields of BANK_INFO instead of deriving from it, so a change to one does not reach
// the other and values are copied field by field.
struct BANK_EXCHANGE_INFO {
    std::string bankName;
    std::string bankMaster;
    std::string bankNumber;
    int amount = 0;
};
struct NOTIFY_CHAT_MESSAGE {
    std::string nick;
    std::string msg;
};
struct NOTICE_LIST_DATA {
    int no = 0;
    std::string title;
    std::string date;
};
// Has no number as the list entry does, so the two records share only title and date.
struct NOTICE_CONTEXT_DATA {
    std::string title;
    std::string date;
    std::string contents;
};
struct BELT_BONUS_DATA {
    std::uint8_t beltItemType = 0;
    int spin = 0;
    int gift = 0;
    bool jackpotGift = false;
    int fillLeft = 0;
    int fillRight = 0;
    int fillMax = 0;
};
// The channel and machine ids are stored once and apply to the whole list. The entry type is
// nested, so outside it is written JACKPOT_HISTORY_DATA::JACK_DATA.
struct JACKPOT_HISTORY_DATA {
    struct JACK_DATA {
        std::uint8_t yesiNum = 0;
        int jackMoney = 0;
        std::string date;
    };
    std::uint8_t channelId = 0;
    std::uint8_t machineId = 0;
    std::vector<JACK_DATA> jackDataList;
};
struct RESERVE_MACHINE_REQUEST {
    std::uint8_t channelId = 0;
    std::uint8_t machineId = 0;
    std::uint8_t reservetime = 0;
};
struct RESERVE_MACHINE_ACK {
    std::uint8_t channelId = 0;
    std::uint8_t machineId = 0;
    std::uint8_t reservetime = 0;
    // The fields before this one match those of the request. The default is 0, so a result never
    // filled in looks the same as a real 0.
    std::uint8_t result = 0;
};
struct RESERVE_MACHINE_TO_WHOLE_USER_ACK {
    std::uint8_t channelId = 0;
    std::uint8_t machineId = 0;
    std::string reserveName;
};

// A scoped enum with fixed values, outside the marked event enums, so it takes no event numbers. A
// value-initialised one is UNKNOWN, and turning it into an int needs a cast.
enum class DISCONNECTED_ACTION { UNKNOWN = 0, FORCE_DISCONNECTED = 1, FORCE_EXIT = 2 };

}  // namespace GAME_EVENT_DATA
