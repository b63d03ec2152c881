/*
 * Fixes the numbers both ends must agree on: the message ids, the size limits, the error codes and
 * the frame overhead. The ids get their values from their position in the enum, and three
 * assertions at the end pin that order at build time. BuildFrame, ReadFrame and FrameCutter take
 * the frame limit and the overhead from here, so a change moves sending, cutting and reading
 * together.
 */
#pragma once
// The battle protocol's message ids and constants, as the servers number them.

#include <cstdint>

namespace battle::net {

// One byte on the wire. CS_ is client to server, SC_ server to client.
enum PROTOCOL : std::uint8_t {
    // Only this id has a written value; the others count up from it, so a new id in the middle
    // renumbers those after it. A reply is not always the request's id plus one: SC_BATTLE_TIME is
    // 46 and CS_BATTLE_TIME 47.
    CS_LOGIN = 0,
    SC_LOGIN,
    CS_LOGOUT,
    SC_LOGOUT,
    CS_VERSION,
    SC_VERSION_SUCCESS,
    SC_VERSION_FAIL,
    CS_GAME_SERVER_INFO,
    SC_GAME_SERVER_INFO,
    CS_CHAT,
    SC_CHAT,
    SC_NOTICE,
    CS_USER_INFO,
    SC_USER_INFO,
    SC_BATTLE_FIXED_ALPHABET,
    CS_ITEM_EQUIP,
    SC_ITEM_EQUIP,
    CS_ITEM_RELEASE,
    SC_ITEM_RELEASE,
    CS_ITEM_BUY,
    SC_ITEM_BUY,
    CS_GOTO_LOBBY,
    SC_GOTO_LOBBY,
    CS_EXIT_LOBBY,
    SC_EXIT_LOBBY,
    CS_MAKE_ROOM,
    SC_MAKE_ROOM,
    CS_JOIN_ROOM,
    SC_JOIN_ROOM,
    SC_ROOM_ADD_USER_INFO,
    SC_ROOM_USER_INFO,
    SC_ROOM_USER_INFO_FINISH,
    SC_ROOM_KING_CHANGE,
    CS_EXIT_ROOM,
    SC_EXIT_ROOM,
    SC_EXIT_ROOM_USER,
    CS_ROOM_READY,
    SC_ROOM_READY,
    CS_GOTO_GAME,
    SC_GOTO_GAME,
    SC_BATTLE_READY,
    CS_BATTLE_READY,
    SC_BATTLE_COUNT,
    CS_BATTLE_COUNT,
    SC_BATTLE_QUESTION,
    CS_BATTLE_QUESTION,
    SC_BATTLE_TIME,
    CS_BATTLE_TIME,
    CS_BATTLE_ANSWER,
    SC_BATTLE_ANSWER,
    SC_BATTLE_CORRECT,
    CS_BATTLE_CORRECT,
    SC_BATTLE_ATTACK,
    CS_BATTLE_ATTACK,
    SC_BATTLE_CHAR_INFO,
    CS_BATTLE_CHAR_INFO,
    SC_BATTLE_AWARD,
    CS_BATTLE_AWARD,
    SC_ITEM_PUZZLE_RESET,
    SC_ITEM_PUZZLE,
    CS_GAME_LOADING_FINISH,
    SC_GAME_TURN,
    SC_GAME_TURN_USER,
    SC_GAME_TURN_USER_FINISH,
    CS_PUZZLE_CLICK,
    SC_PUZZLE_CLICK,
    SC_PUZZLE_CLICK_USER,
    SC_PUZZLE_LINE_SUCCESS,
    SC_OBTAIN_ITEM,
    SC_ITEM_ATTACK_CHANCE,
    SC_USER_ITEM_ATTACK_CHANCE,
    CS_ITEM_ATTACK,
    SC_ITEM_ATTACK_RESULT,
    SC_ITEM_ATTACK_RESULT_FINISH,
    SC_ITEM_REMOVE_DEFENSE,
    SC_ITEM_ATTACK_DEFENSE,
    CS_ITEM_ATTACK_RESULT_FINISH,
    CS_BINGO,
    SC_BINGO,
    SC_GAME_RESULT,
    CS_GAME_RESULT_TO_ROOM,
    SC_GAME_RESULT_TO_ROOM,
    CS_EXIT_GAME,
    SC_EXIT_GAME,
    SC_TEST_DATA,
    GL_GAME_SERVER_INFO,
    LG_NOW_STATUS,
    GL_NOW_STATUS,
    ML_MANAGER,
    LM_ALL_GAME_SERVER,
    ML_GAME_SERVER_STATUS,
    LM_GAME_SERVER_STATUS,
};

struct Network_Constants {
    static constexpr int NET_VERSION = 10;
    // Equals the 50 bytes of IdText, which states its own number, so the two have to change
    // together; the same holds for the title length and TitleText.
    static constexpr int MAX_ID_LENGTH = 50;
    static constexpr int MAX_TITLE_LENGTH = 100;
    static constexpr int MAX_DATA_LENGTH = 256;
    static constexpr int MAX_CHAT_LENGTH = 1000;
    // Exclusive when sending, as BuildFrame refuses a total of 4096, but inclusive when receiving,
    // as FrameCutter and ReadFrame accept it.
    static constexpr int MAX_PACKET_LEN = 4096;
    static constexpr int MAX_ITEM_EQUIP_COUINT = 2;
    static constexpr int MAX_ROOM_USER_COUNT = 4;
    static constexpr int MAX_PUZZLE_COUNT = 25;
    static constexpr int MAX_ONCE_SUCCESS_LINE_COUNT = 4;

    static constexpr int ERROR_NO = 0;
    static constexpr int ERROR_USER_ID = 1;
    static constexpr int ERROR_USER_PASSWORD = 2;
    static constexpr int ERROR_USER_ID_DUPLICATE = 3;
    static constexpr int ERROR_MACHINE_ALREADY_SELETED = 4;
    static constexpr int ERROR_CONTROL_DB = 5;
    static constexpr int ERROR_NO_MONNEY = 6;
    static constexpr int ERROR_NO_USER = 7;
    static constexpr int ERROR_USER_IP_DUPLICATE = 8;
    static constexpr int ERROR_NOT_ENOUGH_MONEY = 9;
};

// A frame is its 4-byte length, the id byte, the record and the 2-byte trailer.
inline constexpr int kFrameOverhead = 7;

// An id added or removed before one of these shifts it and stops the build. Two ids exchanged
// between the pinned ones keep the count and still compile.
static_assert(LM_GAME_SERVER_STATUS == 91);
static_assert(SC_TEST_DATA == 84);
static_assert(SC_BATTLE_AWARD == 56);

}  // namespace battle::net
