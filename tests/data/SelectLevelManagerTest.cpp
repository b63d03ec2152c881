// The course holder: the course table behind SetLevelType and the names it gives the loaders.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/courses/SelectLevelManager.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

// Each call builds another scene object with its own component, so a second call in one test gives
// the later copy that TheChosenCourseSurvivesALaterCopy needs.
SelectLevelManager* makeCourse() { return SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>(); }

// The tests compare the whole vector, so the order counts too: it follows the course numbers 0 to
// 4, with the basic file second.
const std::vector<std::string> kAllFiles = {"StageSectionInfo_Kids.xml", "StageSectionInfo.xml",
                                            "StageSectionInfo_Toeic_700.xml", "StageSectionInfo_Toeic_800.xml",
                                            "StageSectionInfo_Toeic_900.xml"};

}  // namespace

TEST(SelectLevel, EveryRunStartsWithTheBasicCourse) {
    Harness h;
    SelectLevelManager* course = makeCourse();
    EXPECT_EQ(course->levelType(), LevelType::Basic);
    EXPECT_EQ(course->GetWordTableNameByLevel(), "Table/WordTable_");
    EXPECT_EQ(course->GetStageSectionInfoTableNameByLevel(), "StageSectionInfo.xml");
    // Nothing has called SetLevelType yet, so the basic metres must be in place from the
    // component's own start.
    EXPECT_EQ(course->MARATHON_NORMAL_SECTION(), 150.0f);
    EXPECT_EQ(course->MARATHON_FINAL_SECTION(), 400.0f);
    EXPECT_TRUE(h.logged("SelectLevelManager is Awake"));
    EXPECT_TRUE(h.logged("m_instatnce == null"));
}

TEST(SelectLevel, EachCourseSetsItsMetresAndNamesItsFiles) {
    struct Case {
        int value;
        const char* wordTable;
        const char* progressFile;
        float normal;
        float finalMetres;
    };
    // From another course first, so that a metre left unset shows.
    for (Case c : {Case{0, "Table/WordTable_Kids_", "StageSectionInfo_Kids.xml", 700, 1400},
                   Case{1, "Table/WordTable_", "StageSectionInfo.xml", 150, 400},
                   Case{2, "Table/WordTable_Toeic_700_", "StageSectionInfo_Toeic_700.xml", 200, 600},
                   Case{3, "Table/WordTable_Toeic_800_", "StageSectionInfo_Toeic_800.xml", 180, 650},
                   Case{4, "Table/WordTable_Toeic_900_", "StageSectionInfo_Toeic_900.xml", 400, 680}}) {
        SCOPED_TRACE(c.value);
        Harness h;
        SelectLevelManager* course = makeCourse();
        // The starting course always differs from the one under test: Kids for case 4, Toeic_900
        // for the others. In case 4 the metres must go from 700 and 1400 to 400 and 680, so a
        // value left over from the first call fails below.
        course->SetLevelType(c.value == 4 ? LevelType::Kids : LevelType::Toeic_900);
        course->SetLevelType(static_cast<LevelType>(c.value));
        EXPECT_EQ(static_cast<int>(course->m_levelType), c.value);
        EXPECT_EQ(course->m_fMarathonNormalSection, c.normal);
        EXPECT_EQ(course->m_fMarathonFinalSection, c.finalMetres);
        EXPECT_EQ(course->GetWordTableNameByLevel(), c.wordTable);
        EXPECT_EQ(course->GetStageSectionInfoTableNameByLevel(), c.progressFile);
        // The list of progress files does not depend on the chosen course; it is the same five
        // names in every case.
        EXPECT_EQ(course->GetAllStageSectionInfoNameList(), kAllFiles);
    }
}

TEST(SelectLevel, AnInvalidCourseKeepsTheMetresAndNamesTheBasicFiles) {
    // The numbers -1 and 5 sit just outside the courses 0 to 4, and 99 lies further out.
    for (int value : {-1, 5, 99}) {
        SCOPED_TRACE(value);
        Harness h;
        SelectLevelManager* course = makeCourse();
        // Toeic_800 leaves 180 and 650 metres behind. The basic course has 150 and 400, so the
        // checks below can tell kept metres from a fall back to the basic ones.
        course->SetLevelType(LevelType::Toeic_800);
        course->SetLevelType(static_cast<LevelType>(value));
        // The invalid number is stored as given; only the file names fall back to the basic
        // course.
        EXPECT_EQ(static_cast<int>(course->levelType()), value);
        EXPECT_EQ(course->MARATHON_NORMAL_SECTION(), 180.0f);
        EXPECT_EQ(course->MARATHON_FINAL_SECTION(), 650.0f);
        EXPECT_EQ(course->GetWordTableNameByLevel(), "Table/WordTable_");
        EXPECT_EQ(course->GetStageSectionInfoTableNameByLevel(), "StageSectionInfo.xml");
    }
}

TEST(SelectLevel, TheNameListIsNewOnEveryCall) {
    Harness h;
    SelectLevelManager* course = makeCourse();
    auto first = course->GetAllStageSectionInfoNameList();
    first.clear();
    EXPECT_EQ(course->GetAllStageSectionInfoNameList(), kAllFiles);
}

TEST(SelectLevel, TheChosenCourseSurvivesALaterCopy) {
    Harness h;
    SelectLevelManager* first = makeCourse();
    first->SetLevelType(LevelType::Kids);
    // The later copy neither takes over Instance() nor logs the Awake line, so the count below
    // stays at one.
    makeCourse();  // "Loading" entered again
    EXPECT_EQ(SelectLevelManager::Instance(), first);
    EXPECT_EQ(SelectLevelManager::Instance()->levelType(), LevelType::Kids);
    EXPECT_EQ(h.countLogged("SelectLevelManager is Awake"), 1u);
}

TEST(SelectLevel, EachRowOfTheCourseTableIsTheCourseOfItsNumberAndName) {
    const engine::EnumInfo& info = engine::enumInfoOf<LevelType>();
    // A fatal check, because the loop reads info.values() at the positions of kCourses.
    ASSERT_EQ(info.count(), std::size(kCourses));
    for (std::size_t i = 0; i < std::size(kCourses); ++i) {
        SCOPED_TRACE(kCourses[i].name);
        // A row's position equals its enum value, which is what lets the last check index kCourses
        // by LevelType::Basic.
        EXPECT_EQ(static_cast<std::size_t>(kCourses[i].type), i);
        EXPECT_EQ(info.values()[i], (std::pair<long long, std::string>{static_cast<long long>(i), kCourses[i].name}));
        // Addresses are compared, so findCourse has to hand out the table's own row and not an
        // equal copy.
        EXPECT_EQ(findCourse(kCourses[i].type), &kCourses[i]);
    }
    // An unknown course gives null from findCourse but the Basic row from courseOrBasic, so only
    // callers of the first need a null check.
    EXPECT_EQ(findCourse(static_cast<LevelType>(std::size(kCourses))), nullptr);
    EXPECT_EQ(&courseOrBasic(static_cast<LevelType>(-1)), &kCourses[static_cast<int>(LevelType::Basic)]);
}
