/*
 * Reads one course's progress from XML into stages, sections and records, answers lookups and sums
 * over them, and writes the whole tree back. Loading is all or nothing: a malformed entry throws
 * inside the reader, the file is moved aside and the table keeps what it held. When that move
 * fails, the write guard blocks the path and WriteTable refuses it. Records are handed out as
 * shared pointers, so a caller's change to one goes into the next WriteTable. A stage must be
 * added before its sections, and the order of adding is the order in the file.
 */
#include "data/progress/Tbl_StageSection.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <optional>
#include <string_view>

#include "data/courses/SelectLevelManager.h"
#include "data/storage/RecordFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextUtil.h"
#include "engine/storage/DataFolder.h"
#include "framework/logging/Debug.h"

namespace {

// Why a file is not in the written form; thrown only inside the reader, never out of it.
struct Malformed {
    std::string what;
};

// A missing attribute and an unparseable one both throw, so a damaged index cannot pass as 0 and
// merge its records into stage or section 0.
int indexOf(const pugi::xml_node& node) {
    pugi::xml_attribute a = node.attribute("index");
    std::optional<int> v = a ? record::parseInt(engine::trim(a.value())) : std::nullopt;
    if (!v) throw Malformed{fmt::format("<{}> without a decimal \"index\"", node.name())};
    return *v;
}

// pugixml's children() also yields text nodes, which have no index or values to read; stray text
// therefore makes the whole file malformed.
void requireElement(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element)
        throw Malformed{fmt::format("text \"{}\" where an element belongs", engine::trim(node.value()))};
}

// `required` decides only what absence means. An absent optional value becomes T{}, such as 0 for
// an int, but one that is present and does not parse throws in either case.
template <class T>
T valueOf(const pugi::xml_node& data, const char* name, std::optional<T> (*parse)(std::string_view), bool required) {
    pugi::xml_node child = data.child(name);
    if (!child) {
        if (required) throw Malformed{fmt::format("a record without \"{}\"", name)};
        return T{};
    }
    std::optional<T> v = parse(engine::trim(child.text().get()));
    if (!v) throw Malformed{fmt::format("\"{}\" is not a value: \"{}\"", name, child.text().get())};
    return *v;
}

}  // namespace

std::shared_ptr<Tbl_StageSection_Data> Tbl_Section::GetData() const { return listData.empty() ? nullptr : listData.front(); }

// Null when no section has this index; with duplicates the first one added wins.
std::shared_ptr<Tbl_Section> Tbl_Stage::GetSection(int nSectionIndex) const {
    for (const auto& s : listSection)
        if (s->nSectionIndex == nSectionIndex) return s;
    return nullptr;
}

// The path is kept even when nothing could be loaded, so that Save can create a missing file
// later.
Tbl_StageSection::Tbl_StageSection(const std::string& fileName) {
    LoadTable(fileName);
    m_path = fileName;
}

bool Tbl_StageSection::GetXmlRootElement(const std::string& _path, pugi::xml_document& doc) {
    switch (record::load(_path, doc)) {
        case record::LoadResult::Loaded:
            return true;
        case record::LoadResult::Missing:
            Debug::LogWarning("file not exist : " + record::fullPath(_path));
            return false;
        case record::LoadResult::Unreadable:
            // Normally moved aside by now; if it could not be, it must not be written over.
            if (engine::Runtime::current().dataFolder().exists(_path)) m_writeGuard.block(_path);
            return false;
    }
    return false;
}

// The tree is built in a local list and moved into `listStage` at the end. If the third stage is
// malformed, the two good ones before it are dropped as well, and no half-read table can be saved
// over the full file.
void Tbl_StageSection::LoadTable(const std::string& _path) {
    pugi::xml_document doc;
    if (!GetXmlRootElement(_path, doc)) return;
    std::vector<std::shared_ptr<Tbl_Stage>> stages;
    try {
        // Carried across section and stage borders, so the links follow file order through the
        // whole table. They are weak and keep no record alive.
        std::shared_ptr<Tbl_StageSection_Data> prev;
        for (pugi::xml_node stageNode : doc.document_element().children()) {
            requireElement(stageNode);
            int stageIndex = indexOf(stageNode);
            std::shared_ptr<Tbl_Stage> stage;
            // A stage index that appears twice is merged into one stage, and sections are merged
            // the same way below. Lookups stop at the first match, so a separate second entry
            // would be hidden from them.
            for (const auto& s : stages)
                if (s->nStageIndex == stageIndex) {
                    stage = s;
                    break;
                }
            if (!stage) {
                stage = std::make_shared<Tbl_Stage>();
                stage->nStageIndex = stageIndex;
                stages.push_back(stage);
            }
            for (pugi::xml_node sectionNode : stageNode.children()) {
                requireElement(sectionNode);
                int sectionIndex = indexOf(sectionNode);
                std::shared_ptr<Tbl_Section> section = stage->GetSection(sectionIndex);
                if (!section) {
                    section = std::make_shared<Tbl_Section>();
                    section->nSectionIndex = sectionIndex;
                    stage->listSection.push_back(section);
                }
                for (pugi::xml_node dataNode : sectionNode.children()) {
                    requireElement(dataNode);
                    float best = valueOf<float>(dataNode, "bestdist", record::parseFloat, true);
                    float limit = valueOf<float>(dataNode, "passlimitdist", record::parseFloat, true);
                    bool pass = valueOf<bool>(dataNode, "pass", record::parseBool, true);
                    bool lock = valueOf<bool>(dataNode, "lock", record::parseBool, true);
                    // The one optional value: a record without it loads with 0 stars, where a
                    // missing value among the four above rejects the file.
                    int stars = valueOf<int>(dataNode, "starcount", record::parseInt, false);
                    // A section keeps one record. If it holds several data elements, the later one
                    // overwrites the values of the earlier.
                    std::shared_ptr<Tbl_StageSection_Data> data = section->GetData();
                    if (!data) {
                        data = std::make_shared<Tbl_StageSection_Data>();
                        section->listData.push_back(data);
                    }
                    data->prevSectionData = prev;
                    data->fBestDistance = best;
                    data->fPassLimitDistance = limit;
                    data->isPass = pass;
                    data->isLock = lock;
                    data->nStarCount = stars;
                    prev = data;
                }
                // The writer and the sums need a record for every section; an empty one starts
                // out as a new record would.
                if (section->listData.empty()) {
                    Debug::LogWarning(fmt::format("{} : stage {} section {} has no record; it starts locked", _path,
                                                  stageIndex, sectionIndex));
                    section->listData.push_back(std::make_shared<Tbl_StageSection_Data>());
                }
            }
        }
    } catch (const Malformed& m) {
        auto aside = engine::Runtime::current().dataFolder().setAside(_path);
        Debug::LogError(fmt::format("{} load error : {}; set aside as {}", record::fullPath(_path), m.what,
                                    aside.value_or("(could not move it)")));
        // The damaged file is still in its place, so writes to this path are blocked to keep its
        // contents from being replaced.
        if (!aside) m_writeGuard.block(_path);
        return;
    }
    // Reached only after the whole file was read without an error.
    listStage = std::move(stages);
}

bool Tbl_StageSection::WriteTable(const std::string& _path) {
    // Checked before anything is built: a blocked path returns false and its file stays untouched.
    if (!m_writeGuard.allows(_path)) return false;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("stagesection");
    for (const auto& stage : listStage) {
        pugi::xml_node stageNode = root.append_child("stage");
        // pugixml copies the text on assignment, so the temporary string may end with this
        // statement.
        stageNode.append_attribute("index") = record::formatInt(stage->nStageIndex).c_str();
        for (const auto& section : stage->listSection) {
            pugi::xml_node sectionNode = stageNode.append_child("section");
            sectionNode.append_attribute("index") = record::formatInt(section->nSectionIndex).c_str();
            Tbl_StageSection_Data fresh;
            // Both branches are lvalues, so this refers to the record itself and not to a copy;
            // `listData` keeps it alive after the temporary pointer is gone. A section without a
            // record is written from `fresh`: distances 0, not passed, locked, 0 stars.
            const Tbl_StageSection_Data& data = section->GetData() ? *section->GetData() : fresh;
            pugi::xml_node dataNode = sectionNode.append_child("data");
            dataNode.append_child("bestdist").text() = record::formatFloat(data.fBestDistance).c_str();
            dataNode.append_child("passlimitdist").text() = record::formatFloat(data.fPassLimitDistance).c_str();
            dataNode.append_child("pass").text() = record::formatBool(data.isPass).c_str();
            dataNode.append_child("lock").text() = record::formatBool(data.isLock).c_str();
            dataNode.append_child("starcount").text() = record::formatInt(data.nStarCount).c_str();
        }
    }
    return record::save(_path, doc);
}

std::shared_ptr<Tbl_Stage> Tbl_StageSection::GetStage(int nStageIndex) const {
    for (const auto& s : listStage)
        if (s->nStageIndex == nStageIndex) return s;
    return nullptr;
}

// Goes on to later stages with the same index when the first lacks the section, unlike
// GetSectionData, which looks in the first such stage alone. The two agree as long as stage
// indexes are unique, which LoadTable and AddStageNotExist ensure.
std::shared_ptr<Tbl_Section> Tbl_StageSection::GetSection(int nStageIndex, int nSectionIndex) const {
    for (const auto& s : listStage)
        if (s->nStageIndex == nStageIndex)
            if (auto section = s->GetSection(nSectionIndex)) return section;
    return nullptr;
}

// An existing stage is left as it is, with its sections, so repeating the call does no harm. A new
// one goes to the end; the list is not sorted by index.
void Tbl_StageSection::AddStageNotExist(int nStageIndex) {
    if (GetStage(nStageIndex)) return;
    auto stage = std::make_shared<Tbl_Stage>();
    stage->nStageIndex = nStageIndex;
    listStage.push_back(std::move(stage));
}

std::shared_ptr<Tbl_StageSection_Data> Tbl_StageSection::AddSectionNotExist(int nStageIndex, int nSectionIndex) {
    std::shared_ptr<Tbl_Stage> stage = GetStage(nStageIndex);
    if (!stage) {
        Debug::LogWarning("AddSectionNotExist stage is null");
        return nullptr;
    }
    std::shared_ptr<Tbl_Section> section = stage->GetSection(nSectionIndex);
    if (!section) {
        section = std::make_shared<Tbl_Section>();
        section->nSectionIndex = nSectionIndex;
        // The new section becomes the stage's last entry, which GetClearSectionConvertDistance
        // counts as the final section. Sections must therefore be added in their running order.
        stage->listSection.push_back(section);
    }
    if (!section->GetData()) section->listData.push_back(std::make_shared<Tbl_StageSection_Data>());
    // This is the stored record, new or old: an existing one keeps its distances, stars and flags.
    return section->GetData();
}

std::shared_ptr<Tbl_StageSection_Data> Tbl_StageSection::GetSectionData(int nStageIndex, int nSectionIndex) const {
    std::shared_ptr<Tbl_Stage> stage = GetStage(nStageIndex);
    if (!stage) {
        Debug::LogWarning("GetSectionData stage is null");
        return nullptr;
    }
    std::shared_ptr<Tbl_Section> section = stage->GetSection(nSectionIndex);
    if (!section) {
        Debug::LogWarning("GetSectionData section is null");
        return nullptr;
    }
    std::shared_ptr<Tbl_StageSection_Data> data = section->GetData();
    if (!data) Debug::LogWarning("GetSectionData data is null");
    return data;
}

int Tbl_StageSection::GetSectionCount(int nStageIndex) const {
    std::shared_ptr<Tbl_Stage> stage = GetStage(nStageIndex);
    if (!stage) {
        Debug::LogWarning("GetSectionData stage is null");
        return 0;
    }
    return static_cast<int>(stage->listSection.size());
}

// Passed and locked flags play no part: the stars of every record count.
int Tbl_StageSection::GetAllStarCount() const {
    int sum = 0;
    for (const auto& stage : listStage)
        for (const auto& section : stage->listSection)
            if (auto data = section->GetData()) sum += data->nStarCount;
    return sum;
}

float Tbl_StageSection::GetClearSectionConvertDistance() const {
    float normal = courseOrBasic(LevelType::Basic).marathonNormalSection;
    float finalMetres = courseOrBasic(LevelType::Basic).marathonFinalSection;
    // The selected course's section lengths replace the basic ones, which serve when there is no
    // SelectLevelManager.
    if (SelectLevelManager* course = SelectLevelManager::Instance()) {
        normal = course->m_fMarathonNormalSection;
        finalMetres = course->m_fMarathonFinalSection;
    }
    float sum = 0.0f;
    // Starts true and is cleared by an unpassed section, so a stage without sections does not hold
    // back the full distance.
    bool allPassed = true;
    for (const auto& stage : listStage) {
        for (const auto& section : stage->listSection) {
            auto data = section->GetData();
            if (data && data->isPass) {
                // Compares pointers, so the place in the list decides and not the section index.
                // With lengths of 4000 and 2195, a stage of three sections adds 8000 when its
                // first two are passed and 10195 when all three are.
                sum += section == stage->listSection.back() ? finalMetres : normal;
            } else {
                // The loop goes on, since passed sections after a gap still add to the sum.
                allPassed = false;
            }
        }
    }
    // With everything passed the sum is ignored, so the result is the exact marathon distance even
    // if the section lengths do not add up to it.
    return allPassed ? 42195.0f : sum;
}
