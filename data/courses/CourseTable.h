#pragma once
// The courses: everything that differs from one course to the next is a field of its row here,
// so a new course is one row and its word list (tools/content/words/<name>.tsv). A row's place
// is its number, which progress keys and the battle server's rooms carry: add rows at the end.
// tools/courses.py reads these rows for the content tools, so each stays ROW(...) of literals.
//
// Fields: name; the word table's resource prefix (the language code follows); the progress
// file; the marathon metres a first clear credits, normal and final section; the preference
// key of the stage reached; the analytics tag; the game-services id suffix and the stages it
// has ids for; the fewest stages the word list may hold; on the course screen the name and
// description keys, the icon, the button colour family and the strip colour (r, g, b).

#include <cstddef>
#include <iterator>

#include "engine/core/EnumInfo.h"
#include "engine/render/Color.h"

// clang-format off
#define LEXI_COURSES(ROW)                                                                                              \
    ROW(Kids, "Table/WordTable_Kids_", "StageSectionInfo_Kids.xml", 700.0f, 1400.0f,                                   \
        "now_stage_index_kids", "[kids]", "_kids", 5, 5,                                                               \
        "STR_LEVEL_KIDS", "STR_LEVEL_KIDS_DESC", "Sprites/Icons/star", "yellow", 255, 210, 63)                         \
    ROW(Basic, "Table/WordTable_", "StageSectionInfo.xml", 150.0f, 400.0f,                                             \
        "now_stage_index", "", "", 22, 10,                                                                             \
        "STR_LEVEL_BASIC", "STR_LEVEL_BASIC_DESC", "Sprites/Icons/book", "green", 76, 196, 107)                        \
    ROW(Toeic_700, "Table/WordTable_Toeic_700_", "StageSectionInfo_Toeic_700.xml", 200.0f, 600.0f,                     \
        "now_stage_index_toeic_700", "[toeic_700]", "_toeic_700", 16, 5,                                               \
        "STR_LEVEL_TOEIC_700", "STR_LEVEL_TOEIC_700_DESC", "Sprites/Icons/medal", "blue", 58, 134, 255)                \
    ROW(Toeic_800, "Table/WordTable_Toeic_800_", "StageSectionInfo_Toeic_800.xml", 180.0f, 650.0f,                     \
        "now_stage_index_toeic_800", "[toeic_800]", "_toeic_800", 17, 5,                                               \
        "STR_LEVEL_TOEIC_800", "STR_LEVEL_TOEIC_800_DESC", "Sprites/Icons/trophy", "purple", 155, 109, 222)            \
    ROW(Toeic_900, "Table/WordTable_Toeic_900_", "StageSectionInfo_Toeic_900.xml", 400.0f, 680.0f,                     \
        "now_stage_index_toeic_900", "[toeic_900]", "_toeic_900", 9, 5,                                                \
        "STR_LEVEL_TOEIC_900", "STR_LEVEL_TOEIC_900_DESC", "Sprites/Icons/energy", "red", 239, 71, 111)
// clang-format on

#define LEXI_COURSE_NAME(name, ...) name,
LEXI_ENUM(LevelType, int, LEXI_COURSES(LEXI_COURSE_NAME))
#undef LEXI_COURSE_NAME

struct CourseInfo {
    LevelType type;
    const char* name;
    const char* wordTable;
    const char* progressFile;
    float marathonNormalSection;
    float marathonFinalSection;
    const char* stageIndexKey;
    const char* analyticsTag;
    const char* servicesSuffix;
    int servicesStages;
    int minStages;
    const char* nameKey;
    const char* descKey;
    const char* icon;
    const char* colour;
    engine::Color strip;
};

#define LEXI_COURSE_ROW(name, wordTable, progress, normal, last, stageKey, tag, suffix, servicesStages, minStages, \
                        nameKey, descKey, icon, colour, r, g, b)                                                 \
    CourseInfo{LevelType::name, #name, wordTable, progress, normal, last, stageKey, tag, suffix, servicesStages,  \
               minStages, nameKey, descKey, icon, colour, engine::Color::rgba8(r, g, b)},
inline constexpr CourseInfo kCourses[] = {LEXI_COURSES(LEXI_COURSE_ROW)};
#undef LEXI_COURSE_ROW

// The course's row, or null for a number outside the table.
constexpr const CourseInfo* findCourse(LevelType type) {
    const auto i = static_cast<std::size_t>(type);
    return static_cast<int>(type) >= 0 && i < std::size(kCourses) ? &kCourses[i] : nullptr;
}

// The course's row; a number outside the table gets Basic's.
constexpr const CourseInfo& courseOrBasic(LevelType type) {
    const CourseInfo* c = findCourse(type);
    return c ? *c : kCourses[static_cast<int>(LevelType::Basic)];
}
