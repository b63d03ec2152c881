/*
 * Declares plain structs of bytes, int32s and fixed arrays, with zero defaults, and gives each a
 * stated size and a tuple of references to its members. ConvertingData writes a record through the
 * const tuple and fills one through the mutable tuple, so one field list drives both directions.
 * The type list at the end feeds the build-time check in ConvertingData.cpp, which compares the
 * sum of the field widths with the stated size. Several records share a size, so the byte count
 * cannot tell which type a buffer holds: the id byte in front has to choose it.
 */
#pragma once
// The battle message records, one struct per record type. On the wire a record is its fields
// in declaration order, packed with no gaps: bytes as they are, int32 little-endian, fixed
// arrays at their full size. The family is kept in one header because it is read as one table;
// `fields()` lists the wire order and ConvertingData walks it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

namespace battle::net {

// As a std::array of bytes, a field goes through Wire's array form and takes exactly N bytes on
// the wire. SetText accepts 50 bytes into an IdText and refuses 51. A full field has no zero at
// its end, so read it by its length, as GetText does, and not as a C string.
template <std::size_t N>
using ByteField = std::array<std::uint8_t, N>;
using IdText = ByteField<50>;     // ids, names, addresses, answers
using TitleText = ByteField<100>;  // room titles

// std::tie holds references, so the tuple must not outlive the record it came from. The size is
// written by hand and counts packed bytes, which can be fewer than sizeof: ST_VERSION is 1 + 4 = 5
// bytes, while a compiler that aligns int32 to 4 makes the struct 8. The build check sees only the
// sum, so swapping two names of equal width in the list still compiles and silently changes the
// wire order.
#define BATTLE_RECORD(size, ...)                                                   \
    static constexpr std::size_t kSize = size;                                     \
    constexpr auto fields() { return std::tie(__VA_ARGS__); }                      \
    constexpr auto fields() const { return std::tie(__VA_ARGS__); }

// --- sent by the client ---

struct ST_COMMAND {
    // The same id belongs in this byte and in BuildFrame's protocol argument, since ReadFrame logs
    // a dump when the two differ. Left at its default of 0 it reads as CS_LOGIN.
    std::uint8_t nProtoclType = 0;
    BATTLE_RECORD(1, nProtoclType)
};

struct ST_VERSION {
    std::uint8_t nProtoclType = 0;
    // Lands at offset 1 of the buffer, so it is unaligned there; Wire moves it byte by byte
    // through putLE32 and getLE32 instead of casting a pointer.
    std::int32_t nVersion = 0;
    BATTLE_RECORD(5, nProtoclType, nVersion)
};

// The three texts start at offsets 1, 51 and 101, which puts bManager at 151, the last of the 152
// bytes. A short text does not shorten the record.
struct ST_LOGIN {
    std::uint8_t nProtoclType = 0;
    IdText szID{};
    IdText szPWD{};
    IdText szShop{};
    std::uint8_t bManager = 0;
    BATTLE_RECORD(152, nProtoclType, szID, szPWD, szShop, bManager)
};

// Four single bytes follow the id, so the title starts at offset 5, and 5 + 100 gives 105.
struct ST_MAKE_ROOM {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nMaxUserCount = 0;
    std::uint8_t nLevelIndex = 0;
    std::uint8_t nStageIndex = 0;
    std::uint8_t nCharacterType = 0;
    TitleText szTitle{};
    BATTLE_RECORD(105, nProtoclType, nMaxUserCount, nLevelIndex, nStageIndex, nCharacterType, szTitle)
};

struct ST_BATTLE_ANSWER {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nQuestionNumber = 0;
    IdText szAnswer{};
    BATTLE_RECORD(52, nProtoclType, nQuestionNumber, szAnswer)
};

// --- received and read by the client ---

struct ST_LOGIN_RESULT {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nErrorCode = 0;
    // At offset 2, after two single bytes. ST_BATTLE_CORRECT is 6 bytes as well but has its int32
    // at offset 1, so decoding with the wrong type passes the size check and yields a wrong
    // number.
    std::int32_t nSocketID = 0;
    BATTLE_RECORD(6, nProtoclType, nErrorCode, nSocketID)
};

struct ST_SERVER_INFO {
    std::uint8_t nProtoclType = 0;
    IdText szIP{};
    // Follows the full 50-byte address, at offset 51, however short the address is.
    std::int32_t nPort = 0;
    BATTLE_RECORD(55, nProtoclType, szIP, nPort)
};

struct ST_NOTICE {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nNoticeType = 0;
    BATTLE_RECORD(2, nProtoclType, nNoticeType)
};

// The room number sits at offset 3, the title at 7, the id at 107 and the name at 157, which ends
// the record at 207.
struct ST_MAKE_ROOM_RESULT {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nErrorCode = 0;
    std::uint8_t nMaxUserCount = 0;
    std::int32_t nRoomNumber = 0;
    TitleText szTitle{};
    IdText szID{};
    IdText szName{};
    BATTLE_RECORD(207, nProtoclType, nErrorCode, nMaxUserCount, nRoomNumber, szTitle, szID, szName)
};

// Two blocks of 4 + 1 + 50 = 55 bytes, at offsets 2 and 57, make 112. Exchanging a User1 field
// with its User2 twin in the list would keep the size and mix up the two users.
struct ST_BATTLE_READY {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nTotalQuestionCount = 0;
    std::int32_t nSocketID_User1 = 0;
    std::uint8_t nCharType_User1 = 0;
    IdText szID_User1{};
    std::int32_t nSocketID_User2 = 0;
    std::uint8_t nCharType_User2 = 0;
    IdText szID_User2{};
    BATTLE_RECORD(112, nProtoclType, nTotalQuestionCount, nSocketID_User1, nCharType_User1, szID_User1,
                  nSocketID_User2, nCharType_User2, szID_User2)
};

struct ST_BATTLE_COUNT {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nCount = 0;
    BATTLE_RECORD(2, nProtoclType, nCount)
};

// After four leading bytes come five triples of stage, section and word: the question at offset 4
// and example n at 4 + 3n, so example 4 is at 16. The text begins at 19 and the seconds byte
// closes the record at 69. The fifteen index bytes have the same width, so the build check cannot
// notice two of them exchanged; keep the declarations and the list in step.
struct ST_BATTLE_QUESTION {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nQuestionNumber = 0;
    std::uint8_t nTotalQuestionCount = 0;
    std::uint8_t nQuestionType = 0;
    std::uint8_t nStageIndex_question = 0;
    std::uint8_t nSectionIndex_question = 0;
    std::uint8_t nWordIndex_question = 0;
    std::uint8_t nStageIndex_example_1 = 0;
    std::uint8_t nSectionIndex_example_1 = 0;
    std::uint8_t nWordIndex_example_1 = 0;
    std::uint8_t nStageIndex_example_2 = 0;
    std::uint8_t nSectionIndex_example_2 = 0;
    std::uint8_t nWordIndex_example_2 = 0;
    std::uint8_t nStageIndex_example_3 = 0;
    std::uint8_t nSectionIndex_example_3 = 0;
    std::uint8_t nWordIndex_example_3 = 0;
    std::uint8_t nStageIndex_example_4 = 0;
    std::uint8_t nSectionIndex_example_4 = 0;
    std::uint8_t nWordIndex_example_4 = 0;
    IdText szCombineAlphabetExample{};
    // One byte, so 255 is the largest value it can carry.
    std::uint8_t nTotalSeconds = 0;
    BATTLE_RECORD(70, nProtoclType, nQuestionNumber, nTotalQuestionCount, nQuestionType, nStageIndex_question,
                  nSectionIndex_question, nWordIndex_question, nStageIndex_example_1, nSectionIndex_example_1,
                  nWordIndex_example_1, nStageIndex_example_2, nSectionIndex_example_2, nWordIndex_example_2,
                  nStageIndex_example_3, nSectionIndex_example_3, nWordIndex_example_3, nStageIndex_example_4,
                  nSectionIndex_example_4, nWordIndex_example_4, szCombineAlphabetExample, nTotalSeconds)
};

// One flag byte per letter position (1 = fixed in place); a byte array, not a text.
struct ST_BATTLE_FIXED_ALPHABET {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nQuestionNumber = 0;
    // Can hold up to 255 while the array has 50 entries. Decoding copies all 50 flags whatever
    // this says, so a reader has to bound it before using it as an index limit.
    std::uint8_t nLength = 0;
    ByteField<50> szFixedAlphabet{};
    BATTLE_RECORD(53, nProtoclType, nQuestionNumber, nLength, szFixedAlphabet)
};

struct ST_BATTLE_TIME {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nSecond = 0;
    BATTLE_RECORD(2, nProtoclType, nSecond)
};

// The single byte after the first socket id leaves the int32s at offsets 1, 6, 10 and 14, with the
// damage byte at 18.
struct ST_BATTLE_ANSWER_ACK {
    std::uint8_t nProtoclType = 0;
    std::int32_t nSocketID_Answer = 0;
    std::uint8_t nCorrect = 0;
    std::int32_t nSocketID_Attack = 0;
    std::int32_t nSocketID_ShotBy = 0;
    // An int32 here, whereas nHP in ST_BATTLE_CHAR_INFO is a single byte; giving both one type
    // would change a wire layout.
    std::int32_t nShotByHP = 0;
    std::uint8_t nDamage = 0;
    BATTLE_RECORD(19, nProtoclType, nSocketID_Answer, nCorrect, nSocketID_Attack, nSocketID_ShotBy, nShotByHP,
                  nDamage)
};

struct ST_BATTLE_AWARD {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nVictory = 0;
    std::uint8_t nAwardType = 0;
    BATTLE_RECORD(3, nProtoclType, nVictory, nAwardType)
};

struct ST_TEST_DATA {
    std::uint8_t nProtoclType = 0;
    std::int32_t nNumber = 0;
    // Declaring a field does not put it on the wire: each of these ten also needs its place in the
    // list below. With 1 + 4 in front they make 15.
    std::uint8_t nDummy1 = 0, nDummy2 = 0, nDummy3 = 0, nDummy4 = 0, nDummy5 = 0;
    std::uint8_t nDummy6 = 0, nDummy7 = 0, nDummy8 = 0, nDummy9 = 0, nDummy10 = 0;
    BATTLE_RECORD(15, nProtoclType, nNumber, nDummy1, nDummy2, nDummy3, nDummy4, nDummy5, nDummy6, nDummy7,
                  nDummy8, nDummy9, nDummy10)
};

// --- requests whose senders exist but that no flow sends ---

struct ST_COMMAND_ROOM {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    BATTLE_RECORD(5, nProtoclType, nRoomNumber)
};

// The same five bytes as ST_COMMAND_ROOM, so only the id tells the two apart.
struct ST_JOIN_ROOM {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    BATTLE_RECORD(5, nProtoclType, nRoomNumber)
};

struct ST_ROOM_READY {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    std::uint8_t nIndex = 0;
    std::uint8_t bReady = 0;
    BATTLE_RECORD(7, nProtoclType, nRoomNumber, nIndex, bReady)
};

struct ST_ITEM_EQUIP {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nItemListIndex = 0;
    std::uint8_t nErrorCode = 0;
    BATTLE_RECORD(3, nProtoclType, nItemListIndex, nErrorCode)
};

struct ST_ITEM_RELEASE {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nItemEquipIndex = 0;
    std::uint8_t nErrorCode = 0;
    BATTLE_RECORD(3, nProtoclType, nItemEquipIndex, nErrorCode)
};

struct ST_ITEM_BUY {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nMainType = 0;
    std::uint8_t nSubType = 0;
    std::uint8_t nLevel = 0;
    BATTLE_RECORD(4, nProtoclType, nMainType, nSubType, nLevel)
};

struct ST_PUZZLE_CLICK {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    std::uint8_t nPuzzleNumber = 0;
    BATTLE_RECORD(6, nProtoclType, nRoomNumber, nPuzzleNumber)
};

// Laid out like ST_PUZZLE_CLICK, but the last byte is a seat here and a puzzle number there.
struct ST_ITEM_ATTACK {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    std::uint8_t nSeatIndex = 0;
    BATTLE_RECORD(6, nProtoclType, nRoomNumber, nSeatIndex)
};

// --- layouts of the protocol that no flow of the client sends or reads ---

struct ST_COMMAND_RESULT {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nErrorCode = 0;
    BATTLE_RECORD(2, nProtoclType, nErrorCode)
};

// Four int32s at offsets 1, 5, 9 and 13 give 1 + 4 * 4 = 17.
struct ST_SERVER_STATUS {
    std::uint8_t nProtoclType = 0;
    std::int32_t nServerIndex = 0;
    std::int32_t nUserCount = 0;
    std::int32_t nMaxUserCount = 0;
    std::int32_t nPlayRoomCount = 0;
    BATTLE_RECORD(17, nProtoclType, nServerIndex, nUserCount, nMaxUserCount, nPlayRoomCount)
};

struct ST_ALL_SERVER_COUNT {
    std::uint8_t nProtoclType = 0;
    std::int32_t nGameServerCount = 0;
    BATTLE_RECORD(5, nProtoclType, nGameServerCount)
};

struct ST_REQUEST_SERVER_STATUS {
    std::uint8_t nProtoclType = 0;
    std::int32_t nGameServerIndex = 0;
    BATTLE_RECORD(5, nProtoclType, nGameServerIndex)
};

struct ST_USER_ITEM {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nItemEquipType = 0;
    std::uint8_t nEquipIndex = 0;
    std::uint8_t nMainType = 0;
    std::uint8_t nSubType = 0;
    std::uint8_t nLevel = 0;
    BATTLE_RECORD(6, nProtoclType, nItemEquipType, nEquipIndex, nMainType, nSubType, nLevel)
};

struct ST_JOIN_ROOM_RESULT {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nErrorCode = 0;
    std::uint8_t nMaxUserCount = 0;
    std::int32_t nRoomNumber = 0;
    // Takes offset 7 and so moves the title to 8. ST_MAKE_ROOM_RESULT has the same fields up to
    // the room number but starts its title at 7, so the two are not interchangeable.
    std::uint8_t nIndex = 0;
    TitleText szTitle{};
    BATTLE_RECORD(108, nProtoclType, nErrorCode, nMaxUserCount, nRoomNumber, nIndex, szTitle)
};

struct ST_ROOM_USER_INFO {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nIndex = 0;
    IdText szID{};
    IdText szName{};
    // The two flags come after both full texts, at offsets 102 and 103.
    std::uint8_t bRoomKing = 0;
    std::uint8_t bReady = 0;
    BATTLE_RECORD(104, nProtoclType, nIndex, szID, szName, bRoomKing, bReady)
};

struct ST_EXIT_ROOM_USER_INFO {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nIndex = 0;
    IdText szID{};
    BATTLE_RECORD(52, nProtoclType, nIndex, szID)
};

struct ST_ROOM_KING_CHANGE {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    std::uint8_t nRoomKingIndex = 0;
    BATTLE_RECORD(6, nProtoclType, nRoomNumber, nRoomKingIndex)
};

struct ST_BATTLE_CORRECT {
    std::uint8_t nProtoclType = 0;
    std::int32_t nSocketID_Correct = 0;
    std::uint8_t nCorrect = 0;
    BATTLE_RECORD(6, nProtoclType, nSocketID_Correct, nCorrect)
};

struct ST_BATTLE_ATTACK {
    std::uint8_t nProtoclType = 0;
    std::int32_t nSocketID_Attack = 0;
    std::int32_t nSocketID_ShotBy = 0;
    std::uint8_t nDamage = 0;
    BATTLE_RECORD(10, nProtoclType, nSocketID_Attack, nSocketID_ShotBy, nDamage)
};

struct ST_BATTLE_CHAR_INFO {
    std::uint8_t nProtoclType = 0;
    std::int32_t nSocketID = 0;
    std::uint8_t nHP = 0;
    BATTLE_RECORD(6, nProtoclType, nSocketID, nHP)
};

struct ST_GAME_START {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    // Numbers, not text, one per byte, and as many as MAX_PUZZLE_COUNT. GetText with its stripping
    // would lose zero entries at the end.
    ByteField<25> nPuzzleNumber{};
    BATTLE_RECORD(30, nProtoclType, nRoomNumber, nPuzzleNumber)
};

struct ST_ITEM_PUZZLE {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nPuzzleIndex = 0;
    std::uint8_t nMainType = 0;
    std::uint8_t nSubType = 0;
    std::uint8_t nLevel = 0;
    BATTLE_RECORD(5, nProtoclType, nPuzzleIndex, nMainType, nSubType, nLevel)
};

struct ST_GAME_TURN {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    std::uint8_t nSeatIndex = 0;
    BATTLE_RECORD(6, nProtoclType, nRoomNumber, nSeatIndex)
};

struct ST_PUZZLE_CLICK_USER {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    std::uint8_t nSeatIndex = 0;
    std::uint8_t nNumberIndex = 0;
    std::uint8_t nSuccessLineCount = 0;
    BATTLE_RECORD(8, nProtoclType, nRoomNumber, nSeatIndex, nNumberIndex, nSuccessLineCount)
};

struct ST_PUZZLE_LINE_SUCCESS {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    // Takes 16 bytes from offset 5, each entry little-endian. All four entries are on the wire
    // whatever their content, and one left at its default reads the same as index 0. The length
    // equals MAX_ONCE_SUCCESS_LINE_COUNT.
    std::array<std::int32_t, 4> nPuzzleLineSuccessIndex{};
    BATTLE_RECORD(21, nProtoclType, nRoomNumber, nPuzzleLineSuccessIndex)
};

struct ST_USER_ATTACK_CHANCE {
    std::uint8_t nProtoclType = 0;
    IdText szName{};
    BATTLE_RECORD(51, nProtoclType, szName)
};

// Field for field the layout of ST_ITEM_PUZZLE; a change to one does not carry over to the other.
struct ST_OBTAIN_ITEM {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nPuzzleIndex = 0;
    std::uint8_t nMainType = 0;
    std::uint8_t nSubType = 0;
    std::uint8_t nLevel = 0;
    BATTLE_RECORD(5, nProtoclType, nPuzzleIndex, nMainType, nSubType, nLevel)
};

struct ST_ITEM_ATTACK_RESULT {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nSeatIndex = 0;
    std::uint8_t nAttackedPuzzleIndex = 0;
    BATTLE_RECORD(3, nProtoclType, nSeatIndex, nAttackedPuzzleIndex)
};

struct ST_ITEM_ATTACK_RESULT_FINISH {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nSeatIndex = 0;
    std::uint8_t nSuccessLineCount = 0;
    BATTLE_RECORD(3, nProtoclType, nSeatIndex, nSuccessLineCount)
};

struct ST_ITEM_REMOVE_DEFENSE {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nMainType = 0;
    std::uint8_t nSubType = 0;
    std::uint8_t nLevel = 0;
    BATTLE_RECORD(4, nProtoclType, nMainType, nSubType, nLevel)
};

struct ST_ITEM_ATTACK_DEFENSE {
    std::uint8_t nProtoclType = 0;
    std::uint8_t nSeatIndex = 0;
    BATTLE_RECORD(2, nProtoclType, nSeatIndex)
};

// 1 + 4 + 50 + 50 = 105, which is also the size of ST_MAKE_ROOM, with different contents.
struct ST_BINGO {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    IdText szID{};
    IdText szName{};
    BATTLE_RECORD(105, nProtoclType, nRoomNumber, szID, szName)
};

// Values are grouped by kind, not by player: ids from offset 5, names from 205, scores from 405.
// Player k is found at 5 + 50(k - 1), 205 + 50(k - 1) and 405 + 4(k - 1), so player 3 has the id
// at 105, the name at 305 and the score at 413. The total is 1 + 4 + 400 + 16 = 421.
struct ST_GAME_RESULT {
    std::uint8_t nProtoclType = 0;
    std::int32_t nRoomNumber = 0;
    IdText resultID_1{}, resultID_2{}, resultID_3{}, resultID_4{};
    IdText resultName_1{}, resultName_2{}, resultName_3{}, resultName_4{};
    std::int32_t nScore_1 = 0, nScore_2 = 0, nScore_3 = 0, nScore_4 = 0;
    BATTLE_RECORD(421, nProtoclType, nRoomNumber, resultID_1, resultID_2, resultID_3, resultID_4, resultName_1,
                  resultName_2, resultName_3, resultName_4, nScore_1, nScore_2, nScore_3, nScore_4)
};

#undef BATTLE_RECORD

}  // namespace battle::net

namespace battle::net {

// Every record type, for the checks that walk them all.
using AllRecordTypes =
    std::tuple<ST_COMMAND, ST_VERSION, ST_LOGIN, ST_MAKE_ROOM, ST_BATTLE_ANSWER, ST_LOGIN_RESULT, ST_SERVER_INFO,
               ST_NOTICE, ST_MAKE_ROOM_RESULT, ST_BATTLE_READY, ST_BATTLE_COUNT, ST_BATTLE_QUESTION,
               ST_BATTLE_FIXED_ALPHABET, ST_BATTLE_TIME, ST_BATTLE_ANSWER_ACK, ST_BATTLE_AWARD, ST_TEST_DATA,
               ST_COMMAND_ROOM, ST_JOIN_ROOM, ST_ROOM_READY, ST_ITEM_EQUIP, ST_ITEM_RELEASE, ST_ITEM_BUY,
               ST_PUZZLE_CLICK, ST_ITEM_ATTACK, ST_COMMAND_RESULT, ST_SERVER_STATUS, ST_ALL_SERVER_COUNT,
               ST_REQUEST_SERVER_STATUS, ST_USER_ITEM, ST_JOIN_ROOM_RESULT, ST_ROOM_USER_INFO,
               ST_EXIT_ROOM_USER_INFO, ST_ROOM_KING_CHANGE, ST_BATTLE_CORRECT, ST_BATTLE_ATTACK,
               ST_BATTLE_CHAR_INFO, ST_GAME_START, ST_ITEM_PUZZLE, ST_GAME_TURN, ST_PUZZLE_CLICK_USER,
               ST_PUZZLE_LINE_SUCCESS, ST_USER_ATTACK_CHANCE, ST_OBTAIN_ITEM, ST_ITEM_ATTACK_RESULT,
               ST_ITEM_ATTACK_RESULT_FINISH, ST_ITEM_REMOVE_DEFENSE, ST_ITEM_ATTACK_DEFENSE, ST_BINGO,
               ST_GAME_RESULT>;

}  // namespace battle::net
