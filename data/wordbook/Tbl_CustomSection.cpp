/*
 * Keeps a tree of stages, sections and progress records in memory and mirrors it in one XML file.
 * The constructor fills the tree through LoadTable, and WriteTable rebuilds the whole document
 * from it. Look-ups hand out shared pointers into the tree, so a change a caller makes in place
 * reaches the file with the next Save or BuySection. A stage must be added before its sections,
 * because AddSectionNotExist and BuySection refuse to work without one. LoadTable and WriteTable
 * share m_writeGuard: the one blocks a path, the other asks before writing to it.
 */
#include "data/wordbook/Tbl_CustomSection.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "data/storage/RecordFile.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "framework/logging/Debug.h"

namespace {

// A file that parses but is not in the written form: reading it cannot complete.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void requireElement(const pugi::xml_node& node, const char* level) {
    // children() can yield text nodes as well as elements; a stray one rejects the whole file
    // instead of being skipped.
    if (node.type() != pugi::node_element)
        throw Malformed(std::string("a non-element child at the ") + level + " level");
}

int indexOf(const pugi::xml_node& node, const char* level) {
    // pugixml gives an empty string for a missing attribute, so an absent index and an unreadable
    // one both go through parseInt.
    auto value = record::parseInt(node.attribute("index").value());
    if (!value) throw Malformed(std::string("a ") + level + " without a decimal \"index\"");
    return *value;
}

}  // namespace

std::shared_ptr<Tbl_CustomSection_Data> Tbl_Section_Custom::GetData() const {
    return listData.empty() ? nullptr : listData.front();
}

std::shared_ptr<Tbl_Section_Custom> Tbl_Stage_Custom::GetSection(int nSectionIndex) const {
    for (const auto& section : listSection)
        if (section->nSectionIndex == nSectionIndex) return section;
    return nullptr;
}

Tbl_CustomSection::Tbl_CustomSection(const std::string& fileName) {
    // m_path is still empty here, so the name is passed on. Later calls of LoadTable with another
    // path leave m_path alone, and Save keeps writing to this file.
    LoadTable(fileName);
    m_path = fileName;
}

// The node returned is only a handle into `doc`, so the caller must keep `doc` alive while using
// it.
pugi::xml_node Tbl_CustomSection::GetXmlRootElement(const std::string& _path, pugi::xml_document& doc) {
    return record::openRoot(_path, doc, m_writeGuard);
}

// Merges the file into what the table already holds. Known records are updated in place, so
// pointers held by callers stay current, and records the file lacks are kept.
void Tbl_CustomSection::LoadTable(const std::string& _path) {
    pugi::xml_document doc;
    pugi::xml_node root = GetXmlRootElement(_path, doc);
    if (!root) return;
    try {
        for (pugi::xml_node stageNode : root.children()) {
            requireElement(stageNode, "stage");
            const int stageIndex = indexOf(stageNode, "stage");
            // Looking up before creating folds a repeated index into one entry. Two sections 3
            // with distances 10 and 25 end as one section 3 with 25, the later value.
            auto stage = GetStage(stageIndex);
            if (!stage) {
                stage = std::make_shared<Tbl_Stage_Custom>();
                listStage.push_back(stage);
            }
            stage->nStageIndex = stageIndex;
            for (pugi::xml_node sectionNode : stageNode.children()) {
                requireElement(sectionNode, "section");
                const int sectionIndex = indexOf(sectionNode, "section");
                auto section = stage->GetSection(sectionIndex);
                if (!section) {
                    section = std::make_shared<Tbl_Section_Custom>();
                    stage->listSection.push_back(section);
                }
                section->nSectionIndex = sectionIndex;
                for (pugi::xml_node dataNode : sectionNode.children()) {
                    requireElement(dataNode, "record");
                    // A missing child reads as empty text. Only "starcount" may be absent, which
                    // gives 0 stars; one that is present but unreadable rejects the file.
                    auto best = record::parseFloat(dataNode.child("bestdist").text().get());
                    auto buy = record::parseBool(dataNode.child("buy").text().get());
                    std::optional<int> stars = 0;
                    if (pugi::xml_node starNode = dataNode.child("starcount"))
                        stars = record::parseInt(starNode.text().get());
                    // All three values are checked before the record is created or touched, so no
                    // record takes over only part of its values.
                    if (!best || !buy || !stars)
                        throw Malformed("section " + std::to_string(sectionIndex) + " has no readable record");
                    auto data = section->GetData();
                    if (!data) {
                        data = std::make_shared<Tbl_CustomSection_Data>();
                        section->listData.push_back(data);
                    }
                    data->fBestDistance = *best;
                    data->isBuy = *buy;
                    data->nStarCount = *stars;
                }
                // Every section is written with a record; one read without gets a fresh one.
                if (!section->GetData()) section->listData.push_back(std::make_shared<Tbl_CustomSection_Data>());
            }
            // The file may list sections in another order, but look-up by list position relies on
            // ascending indices: 5, 0, 2 becomes 0, 2, 5.
            Alignment_Section_Increase(*stage);
        }
    } catch (const Malformed& fault) {
        // Stages and sections join the table before their content is read, so a fault leaves it
        // half filled. Everything goes, the stages that were read without trouble included.
        listStage.clear();
        auto aside = engine::Runtime::current().dataFolder().setAside(_path);
        Debug::LogError(record::fullPath(_path) + " load error : " + fault.what() + "; set aside as " +
                        aside.value_or("(could not move it)"));
        if (!aside) {
            // The damaged file is still in its place, and saving the now empty table would replace
            // it. WriteTable refuses this path from here on.
            m_writeGuard.block(_path);
        }
    }
}

std::shared_ptr<Tbl_Stage_Custom> Tbl_CustomSection::GetStage(int nStageIndex) const {
    for (const auto& stage : listStage)
        if (stage->nStageIndex == nStageIndex) return stage;
    return nullptr;
}

std::shared_ptr<Tbl_Section_Custom> Tbl_CustomSection::GetSection(int nStageIndex, int nSectionIndex) const {
    for (const auto& stage : listStage) {
        if (stage->nStageIndex != nStageIndex) continue;
        if (auto section = stage->GetSection(nSectionIndex)) return section;
    }
    return nullptr;
}

std::shared_ptr<Tbl_Section_Custom> Tbl_CustomSection::GetSection_ByListIndex(int nStageIndex, int _listIndex) const {
    // Must come before the cast below, which would turn a negative position into a huge one.
    if (_listIndex < 0) return nullptr;
    for (const auto& stage : listStage)
        if (stage->nStageIndex == nStageIndex && static_cast<int>(stage->listSection.size()) > _listIndex)
            return stage->listSection[static_cast<std::size_t>(_listIndex)];
    return nullptr;
}

int Tbl_CustomSection::GetSectionCount(int _stageIndex) const {
    // With a single stage of index 3, position 0 gives its section count and position 3 gives 0.
    if (_stageIndex < 0 || _stageIndex >= static_cast<int>(listStage.size())) return 0;
    return static_cast<int>(listStage[static_cast<std::size_t>(_stageIndex)]->listSection.size());
}

void Tbl_CustomSection::AddStageNotExist(int nStageIndex) {
    if (GetStage(nStageIndex)) return;
    auto stage = std::make_shared<Tbl_Stage_Custom>();
    stage->nStageIndex = nStageIndex;
    listStage.push_back(stage);
}

// Changes memory only; the caller has to save. A new section can shift list positions: adding 4 to
// 0, 1, 8 moves section 8 from position 2 to 3.
std::shared_ptr<Tbl_CustomSection_Data> Tbl_CustomSection::AddSectionNotExist(int nStageIndex, int nSectionIndex) {
    auto stage = GetStage(nStageIndex);
    if (!stage) {
        Debug::LogWarning("AddSectionNotExist stage is null");
        return nullptr;
    }
    auto section = stage->GetSection(nSectionIndex);
    if (!section) {
        section = std::make_shared<Tbl_Section_Custom>();
        section->nSectionIndex = nSectionIndex;
        stage->listSection.push_back(section);
        Alignment_Section_Increase(*stage);
    }
    if (!section->GetData()) section->listData.push_back(std::make_shared<Tbl_CustomSection_Data>());
    return section->GetData();
}

std::shared_ptr<Tbl_CustomSection_Data> Tbl_CustomSection::GetSectionData(int nStageIndex, int nSectionIndex) const {
    auto stage = GetStage(nStageIndex);
    if (!stage) {
        Debug::LogWarning("GetSectionData stage is null");
        return nullptr;
    }
    auto section = stage->GetSection(nSectionIndex);
    if (!section) {
        Debug::LogWarning("GetSectionData section is null");
        return nullptr;
    }
    auto data = section->GetData();
    if (!data) Debug::LogWarning("GetSectionData data is null");
    return data;
}

bool Tbl_CustomSection::BuySection(int nStageIndex, int nSectionIndex) {
    auto stage = GetStage(nStageIndex);
    if (!stage) {
        Debug::LogWarning("BuySection stage is null");
        return false;
    }
    // Cannot be null here: AddSectionNotExist returns null only without the stage, which was just
    // checked.
    auto data = AddSectionNotExist(nStageIndex, nSectionIndex);
    // Remembered so that a failed write leaves a section bought earlier still bought.
    const bool wasBought = data->isBuy;
    data->isBuy = true;
    if (WriteTable(m_path)) return true;
    // The caller spends the medals only on success, so memory must not claim what the file lacks.
    data->isBuy = wasBought;
    return false;
}

bool Tbl_CustomSection::Save() { return WriteTable(m_path); }

bool Tbl_CustomSection::WriteTable(const std::string& _path) {
    if (!m_writeGuard.allows(_path)) return false;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("customsection");
    for (const auto& stage : listStage) {
        pugi::xml_node stageNode = root.append_child("stage");
        stageNode.append_attribute("index") = record::formatInt(stage->nStageIndex).c_str();
        for (const auto& section : stage->listSection) {
            pugi::xml_node sectionNode = stageNode.append_child("section");
            sectionNode.append_attribute("index") = record::formatInt(section->nSectionIndex).c_str();
            // Stands in for a section without a record, which is written as distance 0, not
            // bought, 0 stars.
            const Tbl_CustomSection_Data empty;
            const auto data = section->GetData();
            const Tbl_CustomSection_Data& d = data ? *data : empty;
            pugi::xml_node dataNode = sectionNode.append_child("data");
            dataNode.append_child("bestdist").text() = record::formatFloat(d.fBestDistance).c_str();
            dataNode.append_child("buy").text() = record::formatBool(d.isBuy).c_str();
            dataNode.append_child("starcount").text() = record::formatInt(d.nStarCount).c_str();
        }
    }
    return record::save(_path, doc);
}

// The sort is stable, so sections with equal indices keep their order and GetSection goes on
// finding the same one.
void Tbl_CustomSection::Alignment_Section_Increase(Tbl_Stage_Custom& _stage) {
    std::stable_sort(_stage.listSection.begin(), _stage.listSection.end(),
                     [](const auto& a, const auto& b) { return a->nSectionIndex < b->nSectionIndex; });
}
