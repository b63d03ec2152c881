// Course progress: the progress files (bytes, reading back, damaged files), the records the word
// load generates over stored ones, the current stage and its keys, and the sums over courses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/courses/SelectLevelManager.h"
#include "data/progress/StageSectionManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "tests/engine/StorageTestSupport.h"

using engine::SceneObject;
using engine::testing::Harness;

namespace {

engine::testing::HarnessOptions withWords(const std::filesystem::path& dataDir = {}) {
    engine::testing::HarnessOptions o;
    o.resources = std::string(LEXI_TEST_FIXTURES) + "/data/words";
    o.dataDir = dataDir;
    return o;
}

// The settings are shared by the whole process, not owned by a harness, so the destructor
// overwrites the language again when the scope ends, also when an assertion leaves the test early.
struct EnglishDevice {
    EnglishDevice() { engine::Settings::shared().set("language", "en"); }
    ~EnglishDevice() { engine::Settings::shared().set("language", ""); }
};

// Has to come before makeProgress(), because the progress manager picks its preference key by the
// current course as it is created.
SelectLevelManager* makeCourse(LevelType course = LevelType::Basic) {
    auto* c = SceneObject::create("SelectLevelManager")->addComponent<SelectLevelManager>();
    c->SetLevelType(course);
    return c;
}

StageSectionManager* makeProgress() {
    return SceneObject::create("StageSectionManager")->addComponent<StageSectionManager>();
}

// A whole word load of the course, as "Loading" runs it.
StageSectionManager* loadCourse(Harness& h, LevelType course = LevelType::Basic) {
    // The order matters: the course decides which progress file is used, and the managers that
    // take part have to exist before LoadWordData starts. The frames afterwards let the load
    // finish before the caller looks at the records.
    makeCourse(course);
    StageSectionManager* progress = makeProgress();
    SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
    SceneObject::create("QVTableManager")->addComponent<QVTableManager>()->LoadWordData();
    h.frame(3);
    return progress;
}

// Returns void because ASSERT_TRUE needs that. A failure ends this helper and is recorded, but the
// calling test goes on.
void writeFile(Harness& h, const std::string& name, const std::string& text) {
    ASSERT_TRUE(h.runtime().dataFolder().writeFileAtomic(name, text));
}

std::string progressXml(const std::string& stages) { return "<stagesection>" + stages + "</stagesection>"; }

// The values are text, so that a case can write something unreadable such as "far" or "yes". A
// null stars leaves the starcount element out, which is the form of older files.
std::string recordXml(const char* best, const char* pass, const char* lock, const char* stars) {
    std::string r = std::string("<data><bestdist>") + best + "</bestdist><passlimitdist>0</passlimitdist><pass>" + pass +
                    "</pass><lock>" + lock + "</lock>";
    if (stars) r += std::string("<starcount>") + stars + "</starcount>";
    return r + "</data>";
}

// Keeps the order of the table and does not sort, since several tests check that order. A missing
// stage gives an empty list.
std::vector<int> sectionsOf(const Tbl_StageSection& table, int stage) {
    std::vector<int> out;
    if (auto s = table.GetStage(stage))
        for (const auto& section : s->listSection) out.push_back(section->nSectionIndex);
    return out;
}

// Searches anywhere in the line, for messages in which the file name is surrounded by other text.
bool loggedPart(const Harness& h, const std::string& part) {
    for (const auto& line : h.logTexts())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(ProgressFile, IsWrittenInTheRecordForm) {
    Harness h;
    makeCourse();
    Tbl_StageSection table("Small.xml");
    // The stage must be added before its section: AddSectionNotExist gives null for a stage that
    // does not exist, and the record is written to right away below.
    table.AddStageNotExist(0);
    auto data = table.AddSectionNotExist(0, 3);
    data->fBestDistance = 150.0f;
    data->fPassLimitDistance = 1.5f;
    data->isPass = true;
    data->isLock = false;
    data->nStarCount = 2;
    ASSERT_TRUE(table.Save());
    auto bytes = h.runtime().dataFolder().readFile("Small.xml");
    ASSERT_TRUE(bytes);
    // The exact bytes are fixed, with the byte order mark, the two-space indentation and the final
    // line break. Whole distances lose their fraction, so 150.0f becomes "150", and flags begin
    // with a capital letter.
    EXPECT_EQ(*bytes,
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<stagesection>\n"
              "  <stage index=\"0\">\n"
              "    <section index=\"3\">\n"
              "      <data>\n"
              "        <bestdist>150</bestdist>\n"
              "        <passlimitdist>1.5</passlimitdist>\n"
              "        <pass>True</pass>\n"
              "        <lock>False</lock>\n"
              "        <starcount>2</starcount>\n"
              "      </data>\n"
              "    </section>\n"
              "  </stage>\n"
              "</stagesection>\n");
}

TEST(ProgressFile, ReadsBackWhatItWrote) {
    Harness h;
    makeCourse();
    {
        Tbl_StageSection table("Round.xml");
        // Stages and sections are added out of numeric order on purpose, so that a writer or
        // reader that sorted them would be noticed.
        for (int stage : {4, 1}) {
            table.AddStageNotExist(stage);
            for (int section : {2, 0, 7}) {
                auto d = table.AddSectionNotExist(stage, section);
                d->fBestDistance = 1234.5f + static_cast<float>(stage);
                d->fPassLimitDistance = 0.1f;
                d->isPass = section == 0;
                d->isLock = section == 7;
                // Gives the sections 2, 0 and 7 the star counts 2, 0 and 3, so records that got
                // mixed up would not compare equal.
                d->nStarCount = section % 4;
            }
        }
        ASSERT_TRUE(table.Save());
    }
    // The first table is out of scope, so everything read here has come through the file.
    Tbl_StageSection back("Round.xml");
    EXPECT_EQ(back.m_path, "Round.xml");
    ASSERT_EQ(back.GetStageCount(), 2);
    EXPECT_EQ(back.listStage[0]->nStageIndex, 4);
    EXPECT_EQ(back.listStage[1]->nStageIndex, 1);
    for (int stage : {4, 1}) {
        EXPECT_EQ(sectionsOf(back, stage), (std::vector<int>{2, 0, 7}));
        for (int section : {2, 0, 7}) {
            auto d = back.GetSectionData(stage, section);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->fBestDistance, 1234.5f + static_cast<float>(stage));
            // Compared without tolerance: the text must carry enough digits to give back the
            // identical float, even for 0.1, which binary cannot hold exactly.
            EXPECT_EQ(d->fPassLimitDistance, 0.1f);
            EXPECT_EQ(d->isPass, section == 0);
            EXPECT_EQ(d->isLock, section == 7);
            EXPECT_EQ(d->nStarCount, section % 4);
        }
    }
}

TEST(ProgressFile, ReadsWhatAnOlderWriterOrAHandLeft) {
    Harness h;
    makeCourse();
    // No star counts, flags in other cases, a stage written twice, a section with two records
    // and one with none.
    writeFile(h, "Old.xml",
              progressXml("<stage index=\"0\"><section index=\"0\">" + recordXml("10", "TRUE", "false", nullptr) +
                          "</section></stage>"
                          "<stage index=\"0\"><section index=\"1\">" + recordXml("5", "false", "true", "1") +
                          recordXml("6", "true", "False", "3") + "</section><section index=\"2\" /></stage>"));
    Tbl_StageSection table("Old.xml");
    // The two elements for stage 0 are merged into one stage, and its sections follow in the order
    // in which they were read.
    ASSERT_EQ(table.GetStageCount(), 1);
    EXPECT_EQ(sectionsOf(table, 0), (std::vector<int>{0, 1, 2}));
    auto first = table.GetSectionData(0, 0);
    // A record without a star count reads as zero stars and is not taken for damage.
    EXPECT_EQ(first->nStarCount, 0);
    EXPECT_TRUE(first->isPass);
    EXPECT_FALSE(first->isLock);
    auto second = table.GetSectionData(0, 1);
    // Of two records in one section the later one wins: distance 6 with three stars, not 5 with
    // one. The section keeps a single record afterwards, as the size check below shows.
    EXPECT_EQ(second->fBestDistance, 6.0f);
    EXPECT_TRUE(second->isPass);
    EXPECT_EQ(second->nStarCount, 3);
    EXPECT_EQ(table.GetStage(0)->GetSection(1)->listData.size(), 1u);
    // Section 0 is the first of its stage, so its link to a previous section is empty.
    EXPECT_TRUE(first->prevSectionData.expired());
    // The section without a record starts out as a new one would.
    ASSERT_NE(table.GetSectionData(0, 2), nullptr);
    EXPECT_TRUE(table.GetSectionData(0, 2)->isLock);
    // Saving brings an old file to the current form, so a star count is now written for the record
    // that had none.
    ASSERT_TRUE(table.Save());
    auto bytes = h.runtime().dataFolder().readFile("Old.xml");
    EXPECT_NE(bytes->find("<starcount>0</starcount>"), std::string::npos);
    // All the irregularities in this file are tolerated; none of them may cause it to be set
    // aside.
    EXPECT_FALSE(storage_test::anyNameContains(h.dataDir(), ".bad-"));
}

TEST(ProgressFile, AnUnreadableFileIsSetAsideAndTheCourseStartsAfresh) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text breaks one rule of the format, from XML that never closes to loose text between
    // stages. One such fault anywhere rejects the whole file, so no case may end with part of its
    // records loaded.
    const Case cases[] = {
        {"not XML", "<stagesection><stage index=\"0\">"},
        {"empty", ""},
        {"stage without index", progressXml("<stage><section index=\"0\">" + recordXml("1", "True", "False", "1") + "</section></stage>")},
        {"index not decimal", progressXml("<stage index=\"0x1\" />")},
        {"record without lock",
         progressXml("<stage index=\"0\"><section index=\"0\"><data><bestdist>1</bestdist><passlimitdist>0</passlimitdist>"
                     "<pass>True</pass></data></section></stage>")},
        {"distance not a number", progressXml("<stage index=\"0\"><section index=\"0\">" + recordXml("far", "True", "False", "1") +
                                              "</section></stage>")},
        {"flag not a flag", progressXml("<stage index=\"0\"><section index=\"0\">" + recordXml("1", "yes", "False", "1") +
                                        "</section></stage>")},
        {"text among stages", progressXml("stray<stage index=\"0\" />")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h(withWords());
        EnglishDevice device;
        // The damaged file has to be in the folder before the course is loaded, since that load is
        // what reads it.
        writeFile(h, "StageSectionInfo.xml", c.text);
        StageSectionManager* progress = loadCourse(h);
        // The damaged bytes are kept under another name...
        auto& folder = h.runtime().dataFolder();
        // Stays empty if no renamed file is found, so a missing copy is told apart from the copy
        // of an empty file, which is one of the cases.
        std::optional<std::string> kept;
        for (const auto& name : folder.list())
            if (name.rfind("StageSectionInfo.xml.bad-", 0) == 0) kept = folder.readFile(name);
        ASSERT_TRUE(kept);
        EXPECT_EQ(*kept, c.text);
        EXPECT_TRUE(loggedPart(h, "StageSectionInfo.xml"));
        // ...and the course's records are generated afresh and written.
        EXPECT_EQ(progress->GetStageCount(), 3);
        // A second table reads the file from disk, which shows that the new records were saved and
        // do not exist in memory alone.
        Tbl_StageSection written("StageSectionInfo.xml");
        EXPECT_EQ(sectionsOf(written, 0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

TEST(ProgressFile, StoredProgressSurvivesRestartAndRegeneration) {
    storage_test::TempDir dir;
    {
        // The first run lives in its own scope, so its runtime is gone before the second harness
        // opens the same folder.
        Harness h(withWords(dir.path()));
        EnglishDevice device;
        // A file from an earlier table: stage 1 holds a section the table no longer has.
        writeFile(h, "StageSectionInfo.xml",
                  progressXml("<stage index=\"1\"><section index=\"3\">" + recordXml("812.5", "True", "False", "3") +
                              "</section><section index=\"9\">" + recordXml("40", "False", "False", "1") +
                              "</section></stage>"));
        StageSectionManager* progress = loadCourse(h);
        // Stored entries first, generated ones appended after them.
        EXPECT_EQ(sectionsOf(*progress->m_stageSection, 1), (std::vector<int>{3, 9, 1, 2}));
        // Stage 1 was stored and stage 0 was generated, so stage 1 stands first. Position in the
        // list is therefore not the stage index.
        EXPECT_EQ(progress->m_stageSection->listStage.front()->nStageIndex, 1);
        auto kept = progress->GetSectionData(1, 3);
        EXPECT_EQ(kept->fBestDistance, 812.5f);
        EXPECT_TRUE(kept->isPass);
        EXPECT_FALSE(kept->isLock);
        EXPECT_EQ(kept->nStarCount, 3);
        // The returned record is the one the manager holds, so the changes below need no call to
        // put them back; Save writes them.
        auto played = progress->GetSectionData(0, 2);
        played->isPass = true;
        played->isLock = false;
        played->fBestDistance = 99.25f;
        played->nStarCount = 2;
        ASSERT_TRUE(progress->Save());
        // The current stage is kept in the preferences and not in the progress file, so it needs
        // no further Save to be found by the second run.
        progress->SetStage(1);
    }
    Harness h(withWords(dir.path()));
    EnglishDevice device;
    StageSectionManager* progress = loadCourse(h);
    EXPECT_EQ(progress->nowStageIndex(), 1);
    auto played = progress->GetSectionData(0, 2);
    EXPECT_EQ(played->fBestDistance, 99.25f);
    EXPECT_EQ(played->nStarCount, 2);
    EXPECT_FALSE(played->isLock);
    EXPECT_EQ(progress->GetSectionData(1, 3)->nStarCount, 3);
    EXPECT_EQ(progress->GetSectionData(1, 9)->nStarCount, 1);
    // Three stars for section 3 of stage 1, one for the leftover section 9 and two for the section
    // played in the first run.
    EXPECT_EQ(progress->GetAllStarCount(), 6);
    // A generated section that was never played is still locked after being saved and read again.
    EXPECT_TRUE(progress->GetSectionData(0, 3)->isLock);
    EXPECT_FALSE(storage_test::anyNameContains(dir.path(), ".bad-"));
}

TEST(CurrentStage, MovesWithinTheCourseAndIsStoredAtOnce) {
    Harness h(withWords());
    EnglishDevice device;
    auto& prefs = h.runtime().prefs();
    makeCourse();
    StageSectionManager* progress = makeProgress();
    // Nothing loaded yet: the highest stage is 0, so neither way moves, and nothing is written.
    progress->NextStage();
    progress->PrevStage();
    EXPECT_EQ(progress->nowStageIndex(), 0);
    EXPECT_FALSE(prefs.hasKey("now_stage_index"));

    SceneObject::create("CustomSectionManager")->addComponent<CustomSectionManager>();
    SceneObject::create("QVTableManager")->addComponent<QVTableManager>()->LoadWordData();
    h.frame(3);
    // Pairs a move with the stage expected after it, so that both directions run through the same
    // checks.
    struct Step {
        void (StageSectionManager::*move)();
        int now;
    };
    // The words give three stages, so the highest index is 2. From 0 the moves lead to 1 and 2,
    // the third NextStage has no effect at the end, and PrevStage goes back to 1.
    for (Step s : {Step{&StageSectionManager::NextStage, 1}, Step{&StageSectionManager::NextStage, 2},
                   Step{&StageSectionManager::NextStage, 2}, Step{&StageSectionManager::PrevStage, 1}}) {
        (progress->*s.move)();
        EXPECT_EQ(progress->nowStageIndex(), s.now);
        // The default of -1 is no valid stage, so a key that was never written cannot pass for a
        // stored 0.
        EXPECT_EQ(prefs.getInt("now_stage_index", -1), s.now);
    }
    // Unlike NextStage and PrevStage, SetStage does not limit the index to the stages that exist.
    progress->SetStage(7);  // beyond the highest stage, as asked
    EXPECT_EQ(prefs.getInt("now_stage_index", -1), 7);
}

TEST(CurrentStage, EachCourseHasItsKeyAndTheOthersAreReadInCourseOrder) {
    struct Case {
        LevelType course;
        const char* key;
        std::vector<std::string> others;
    };
    // The other courses come in the fixed order Kids, Basic, 700, 800, 900, with the current one
    // left out. A course value outside the enumeration, here 9, is treated like Basic both in its
    // key and in what counts as another course.
    const Case cases[] = {
        {LevelType::Kids, "now_stage_index_kids",
         {"StageSectionInfo.xml", "StageSectionInfo_Toeic_700.xml", "StageSectionInfo_Toeic_800.xml", "StageSectionInfo_Toeic_900.xml"}},
        {LevelType::Basic, "now_stage_index",
         {"StageSectionInfo_Kids.xml", "StageSectionInfo_Toeic_700.xml", "StageSectionInfo_Toeic_800.xml", "StageSectionInfo_Toeic_900.xml"}},
        {LevelType::Toeic_700, "now_stage_index_toeic_700",
         {"StageSectionInfo_Kids.xml", "StageSectionInfo.xml", "StageSectionInfo_Toeic_800.xml", "StageSectionInfo_Toeic_900.xml"}},
        {LevelType::Toeic_800, "now_stage_index_toeic_800",
         {"StageSectionInfo_Kids.xml", "StageSectionInfo.xml", "StageSectionInfo_Toeic_700.xml", "StageSectionInfo_Toeic_900.xml"}},
        {LevelType::Toeic_900, "now_stage_index_toeic_900",
         {"StageSectionInfo_Kids.xml", "StageSectionInfo.xml", "StageSectionInfo_Toeic_700.xml", "StageSectionInfo_Toeic_800.xml"}},
        {static_cast<LevelType>(9), "now_stage_index",
         {"StageSectionInfo_Kids.xml", "StageSectionInfo_Toeic_700.xml", "StageSectionInfo_Toeic_800.xml", "StageSectionInfo_Toeic_900.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Harness h;
        // Stored before the progress manager exists, because the manager reads its stage once as
        // it is created.
        h.runtime().prefs().setInt(c.key, 4);
        makeCourse(c.course);
        StageSectionManager* progress = makeProgress();
        EXPECT_EQ(progress->GetStageIndexNameByLevel(), c.key);
        EXPECT_EQ(progress->nowStageIndex(), 4);  // read at creation
        // The tables are filled by this call; creating the manager reads the stage index and
        // leaves the files alone.
        progress->LoadData();
        std::vector<std::string> others;
        for (const auto& t : progress->m_listStageSectionOthers) others.push_back(t->m_path);
        EXPECT_EQ(others, c.others);
        // Other courses' missing files are not created.
        for (const auto& name : c.others) EXPECT_FALSE(h.runtime().dataFolder().exists(name)) << name;
    }
}

TEST(CourseSums, StarsOfEveryCourseCount) {
    Harness h;
    const char* files[] = {"StageSectionInfo_Kids.xml", "StageSectionInfo.xml", "StageSectionInfo_Toeic_700.xml",
                           "StageSectionInfo_Toeic_800.xml", "StageSectionInfo_Toeic_900.xml"};
    int stars = 1;
    for (const char* f : files) {
        // The files get 1, 2, 4, 8 and 16 stars in section 0 and 100 each in section 1. A file
        // that was skipped or counted twice would shift the total by an amount that tells which
        // one it was.
        writeFile(h, f,
                  progressXml("<stage index=\"0\"><section index=\"0\">" + recordXml("0", "True", "False", std::to_string(stars).c_str()) +
                              "</section><section index=\"1\">" + recordXml("0", "True", "False", "100") + "</section></stage>"));
        stars *= 2;
    }
    // Makes one file the current course's table and leaves the other four to the list of other
    // courses, so the sum has to draw on both.
    makeCourse(LevelType::Toeic_800);
    StageSectionManager* progress = makeProgress();
    progress->LoadData();
    // 31 stars from the first sections and 500 from the second ones, 531 in all.
    EXPECT_EQ(progress->GetAllStarCount(), 1 + 2 + 4 + 8 + 16 + 5 * 100);
}

TEST(CourseSums, MarathonDistanceOfThePassedSections) {
    struct Case {
        const char* what;
        LevelType course;
        // An outer entry is a stage and an inner one a section, both numbered from 0. An empty
        // outer list builds a table without stages.
        std::vector<std::vector<int>> passed;  // per stage, sections 0..5: 1 passed
        float distance;
    };
    // The last section of a stage counts for more than the others: 150 + 400 = 550 for Basic, 700
    // + 1400 = 2100 for Kids, and 180 + 180 + 650 = 1010 for Toeic_800 over two stages. When no
    // section is left unpassed the result is the full 42195 and not the sum, which also holds for
    // an empty table. With sections but none passed it is 0.
    const Case cases[] = {
        {"no section", LevelType::Basic, {}, 42195.0f},
        {"first and final", LevelType::Basic, {{1, 0, 0, 0, 0, 1}}, 150.0f + 400.0f},
        {"kids metres", LevelType::Kids, {{1, 0, 0, 0, 0, 1}}, 700.0f + 1400.0f},
        {"two stages", LevelType::Toeic_800, {{1, 1, 0}, {0, 0, 1}}, 2 * 180.0f + 650.0f},
        {"all passed", LevelType::Basic, {{1, 1, 1}, {1, 1}}, 42195.0f},
        {"none passed", LevelType::Basic, {{0, 0}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        // The metres per section depend on the course, so it is set before the distance is asked
        // for.
        makeCourse(c.course);
        Tbl_StageSection table("Distance.xml");
        for (std::size_t stage = 0; stage < c.passed.size(); ++stage) {
            table.AddStageNotExist(static_cast<int>(stage));
            for (std::size_t section = 0; section < c.passed[stage].size(); ++section)
                table.AddSectionNotExist(static_cast<int>(stage), static_cast<int>(section))->isPass = c.passed[stage][section] == 1;
        }
        // The expected distances are whole numbers that a float holds exactly, so they are
        // compared without tolerance.
        EXPECT_EQ(table.GetClearSectionConvertDistance(), c.distance);
    }
}

TEST(CourseLookups, MissingStagesAndSectionsGiveNoneWithTheirWarnings) {
    Harness h(withWords());
    EnglishDevice device;
    StageSectionManager* progress = loadCourse(h);
    // A missing section and a missing stage both give null, and the different warnings are what
    // tells them apart.
    EXPECT_EQ(progress->GetSectionData(0, 99), nullptr);
    EXPECT_TRUE(h.logged("GetSectionData section is null"));
    EXPECT_EQ(progress->GetSectionData(42, 0), nullptr);
    EXPECT_TRUE(h.logged("GetSectionData stage is null"));
    EXPECT_EQ(progress->GetSectionCount(0), 6);
    // GetSectionCount logs the same text as the GetSectionData call above, so without clearing the
    // log the check below would pass on the earlier line.
    h.clearLog();
    EXPECT_EQ(progress->GetSectionCount(42), 0);
    EXPECT_TRUE(h.logged("GetSectionData stage is null"));
    EXPECT_EQ(progress->AddSectionNotExist(42, 0), nullptr);
    EXPECT_TRUE(h.logged("AddSectionNotExist stage is null"));
    // AddSectionNotExist creates a section but not the stage around it, so the failed call for
    // stage 42 leaves the count at three.
    EXPECT_EQ(progress->GetStageCount(), 3);
    // A record handed out twice is the same record.
    EXPECT_EQ(progress->AddSectionNotExist(0, 1), progress->GetSectionData(0, 1));
}

TEST(CourseProgressManager, TheFirstCopyRegistersAndLaterOnesStayInert) {
    Harness h;
    makeCourse();
    h.runtime().prefs().setInt("now_stage_index", 3);
    StageSectionManager* first = makeProgress();
    StageSectionManager* second = makeProgress();
    EXPECT_EQ(StageSectionManager::Instance(), first);
    EXPECT_EQ(h.countLogged("StageSectionManager is Awake"), 1u);
    EXPECT_EQ(first->nowStageIndex(), 3);
    // The stored 3 was there for the second copy as well. Its 0 shows that it never read the
    // preferences, just as the single wake-up line shows that it did not register.
    EXPECT_EQ(second->nowStageIndex(), 0);
    EXPECT_EQ(first->m_stageSection, nullptr);  // tables wait for the word load
}
