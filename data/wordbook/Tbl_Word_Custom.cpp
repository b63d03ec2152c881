/*
 * Loads the word book from XML, changes it in memory and rewrites the file from it. The
 * constructor reads strictly: readStage builds a complete stage before it is stored, so a
 * malformed file leaves nothing behind and the default content takes over. Look-ups search by
 * index and share their records with the callers. AddWord, DeleteWord and DeleteWordRecord end in
 * Save, which goes through WriteTable and its check for a blocked file. GenerateCustomSectionInfo
 * passes the section indices on to CustomSectionManager, which must have been created by then.
 */
#include "data/wordbook/Tbl_Word_Custom.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>
#include <string_view>

#include "data/storage/RecordFile.h"
#include "data/storage/XmlText.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "framework/logging/Debug.h"

namespace {

// A file that parses but is not in the written form: reading it cannot complete.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Blanks between elements carry nothing (an element written empty may hold a line break).
bool isBlankText(const pugi::xml_node& node) {
    if (node.type() != pugi::node_pcdata) return false;
    std::string_view text = node.value();
    // Finding no character outside these four means blank, which is also the answer for empty
    // text.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void requireElement(const pugi::xml_node& node, const char* level) {
    if (node.type() != pugi::node_element)
        throw Malformed(std::string("a non-element child at the ") + level + " level");
}

// The whole text content of an element, as the writer put it there.
std::string innerText(const pugi::xml_node& node) {
    std::string out;
    if (!record::appendInnerText(node, out))
        throw Malformed("elements nest deeper than " + std::to_string(record::kMaxXmlDepth) + " levels");
    return out;
}

std::string wordText(const pugi::xml_node& word, const char* name) {
    pugi::xml_node child = word.child(name);
    // Only a missing element is a fault; an empty one passes this check, so a word may have an
    // empty meaning.
    if (!child) throw Malformed(std::string("a word without \"") + name + "\"");
    return innerText(child);
}

std::shared_ptr<Tbl_Word_Data_Stage> readStage(const pugi::xml_node& root) {
    auto stage = std::make_shared<Tbl_Word_Data_Stage>();
    // The file has no stage level: sections sit directly under the root and all belong to stage 0.
    stage->nStageIndex = 0;
    for (pugi::xml_node sectionNode : root.children()) {
        if (isBlankText(sectionNode)) continue;
        requireElement(sectionNode, "section");
        auto index = record::parseInt(sectionNode.attribute("index").value());
        if (!index) throw Malformed("a section without a decimal \"index\"");
        // Sections with the same index are not merged. Look-ups by index then find the first,
        // while GetTblWordStage_Custom collects the words of both.
        auto section = std::make_shared<Tbl_Word_Data_Section>();
        section->nSectionIndex = *index;
        for (pugi::xml_node wordNode : sectionNode.children()) {
            // The parse mode keeps blanks that are an element's only content, so a section holding
            // just a line break arrives here with a text node. Without this skip, requireElement
            // would reject the file.
            if (isBlankText(wordNode)) continue;
            requireElement(wordNode, "word");
            // The word element's own name is not checked, only its "alphabet" and "mean" children.
            // If either is missing, wordText throws before anything is added.
            section->listWord->push_back(std::make_shared<Tbl_Word_Data>(
                Tbl_Word_Data{wordText(wordNode, "alphabet"), wordText(wordNode, "mean")}));
        }
        stage->listWordSection.push_back(section);
    }
    return stage;
}

}  // namespace

Tbl_Word_Custom::Tbl_Word_Custom(const std::string& fileName) : m_path(fileName) {
    auto& folder = engine::Runtime::current().dataFolder();
    pugi::xml_document doc;
    // Whitespace-only words and meanings are text like any other.
    switch (record::load(m_path, doc, pugi::parse_default | pugi::parse_ws_pcdata_single)) {
        case record::LoadResult::Missing:
            Debug::LogWarning("file not exist : " + record::fullPath(m_path));
            break;
        case record::LoadResult::Unreadable:
            // Still there when it could not be moved aside: the defaults must not take its place.
            m_isWriteBlocked = folder.exists(m_path);
            break;
        case record::LoadResult::Loaded:
            try {
                // readStage returns a whole stage or throws before push_back runs, so after a
                // fault listWordStage is still empty.
                listWordStage.push_back(readStage(doc.document_element()));
            } catch (const Malformed& fault) {
                auto aside = folder.setAside(m_path);
                Debug::LogError(record::fullPath(m_path) + " load error : " + fault.what() + "; set aside as " +
                                aside.value_or("(could not move it)"));
                m_isWriteBlocked = !aside;
            }
            break;
    }
    // A root without sections gives a stage but no content, so the defaults are added to that
    // stage. One section is enough to skip them, even if it has no words.
    if (!listWordStage.empty() && !listWordStage.front()->listWordSection.empty()) return;
    // Has to come last because it saves: m_isWriteBlocked must already be settled, or the defaults
    // could replace a damaged file that is still in place.
    AddDefaultData();
}

std::shared_ptr<Tbl_Word_Data_Stage> Tbl_Word_Custom::GetTblWordDataStage_Custom(int nStageIndex) const {
    for (const auto& stage : listWordStage)
        if (stage->nStageIndex == nStageIndex) return stage;
    return nullptr;
}

std::shared_ptr<Tbl_Word_Data_Section> Tbl_Word_Custom::GetTblWordDataSection_Custom(int nStageIndex,
                                                                                     int nSectionIndex) const {
    for (const auto& stage : listWordStage) {
        if (stage->nStageIndex != nStageIndex) continue;
        for (const auto& section : stage->listWordSection)
            if (section->nSectionIndex == nSectionIndex) return section;
    }
    return nullptr;
}

std::shared_ptr<Tbl_Word_Data_List> Tbl_Word_Custom::GetTblWordSection_Custom(int nStageIndex,
                                                                              int nSectionIndex) const {
    auto section = GetTblWordDataSection_Custom(nStageIndex, nSectionIndex);
    return section ? section->listWord : nullptr;
}

// The list is new but the word records are shared. Editing a word through it changes the word
// book; adding to or erasing from the list does not.
std::shared_ptr<Tbl_Word_Data_List> Tbl_Word_Custom::GetTblWordStage_Custom(int nStageIndex) const {
    auto words = std::make_shared<Tbl_Word_Data_List>();
    for (const auto& stage : listWordStage) {
        if (stage->nStageIndex != nStageIndex) continue;
        for (const auto& section : stage->listWordSection)
            words->insert(words->end(), section->listWord->begin(), section->listWord->end());
    }
    return words;
}

void Tbl_Word_Custom::AddWord(int nStageIndex, int nSectionIndex, const std::string& _alphabet,
                              const std::string& _mean) {
    // An empty book still takes a word: the stage made here keeps front() below valid.
    if (listWordStage.empty()) listWordStage.push_back(std::make_shared<Tbl_Word_Data_Stage>());
    // The word book has one stage; whatever stage the caller names, the words go there.
    auto& sections = listWordStage.front()->listWordSection;
    auto word = std::make_shared<Tbl_Word_Data>(Tbl_Word_Data{_alphabet, _mean});
    auto it = std::find_if(sections.begin(), sections.end(),
                           [&](const auto& s) { return s->nSectionIndex == nSectionIndex; });
    if (it != sections.end()) {
        (*it)->listWord->push_back(word);
    } else {
        // New sections go to the end, not into index order: adding to section 3 of a book with 0,
        // 1, 5 gives 0, 1, 5, 3. No progress record is made here; GenerateCustomSectionInfo does
        // that.
        auto section = std::make_shared<Tbl_Word_Data_Section>();
        section->nSectionIndex = nSectionIndex;
        section->listWord->push_back(word);
        sections.push_back(section);
    }
    Save();
}

void Tbl_Word_Custom::DeleteWord(int nStageIndex, int nSectionIndex, const std::string& _alphabet,
                                 const std::string& _mean) {
    if (listWordStage.empty()) return;
    auto& sections = listWordStage.front()->listWordSection;
    auto it = std::find_if(sections.begin(), sections.end(),
                           [&](const auto& s) { return s->nSectionIndex == nSectionIndex; });
    if (it == sections.end()) return;
    auto& words = *(*it)->listWord;
    // Compares the exact spelling, case included. Of two "bank" records the earlier one goes,
    // whatever its meaning; DeleteWordRecord can pick a particular one.
    auto word = std::find_if(words.begin(), words.end(), [&](const auto& w) { return w->alphabet == _alphabet; });
    if (word != words.end()) words.erase(word);
    Save();
}

bool Tbl_Word_Custom::DeleteWordRecord(const std::shared_ptr<Tbl_Word_Data>& word) {
    if (!word) return false;
    for (const auto& stage : listWordStage) {
        for (const auto& section : stage->listWordSection) {
            auto& words = *section->listWord;
            // Compares pointers, not text, so the caller must pass a record obtained from this
            // word book; a copy with the same text is not found.
            auto it = std::find(words.begin(), words.end(), word);
            if (it == words.end()) continue;
            // Erasing invalidates iterators into this list, which does no harm because the search
            // ends here.
            words.erase(it);
            Save();
            return true;
        }
    }
    return false;
}

bool Tbl_Word_Custom::Save() { return WriteTable(m_path); }

bool Tbl_Word_Custom::WriteTable(const std::string& _path) {
    if (listWordStage.empty()) return false;
    // The block covers only the book's own file; writing to another path still works.
    if (m_isWriteBlocked && _path == m_path) {
        Debug::LogError(record::fullPath(_path) + " is a damaged file that could not be set aside; not writing over it");
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("wordcustom");
    // Only the first stage is written, the same one AddWord and DeleteWord change.
    for (const auto& section : listWordStage.front()->listWordSection) {
        pugi::xml_node sectionNode = root.append_child("section");
        sectionNode.append_attribute("index") = record::formatInt(section->nSectionIndex).c_str();
        for (const auto& word : *section->listWord) {
            pugi::xml_node wordNode = sectionNode.append_child("string");
            // These two element names must match the ones readStage asks for. pugixml escapes
            // characters such as '<' and '&' on saving, so words may contain them.
            wordNode.append_child("alphabet").text() = word->alphabet.c_str();
            wordNode.append_child("mean").text() = word->mean.c_str();
        }
    }
    return record::save(_path, doc);
}

// Appends without looking for an existing section 0, so it belongs on a book without sections, as
// in the constructor. On a filled book, look-ups by index would still find the earlier section 0.
void Tbl_Word_Custom::AddDefaultData() {
    if (listWordStage.empty()) listWordStage.push_back(std::make_shared<Tbl_Word_Data_Stage>());
    QVTableManager* tables = QVTableManager::Instance();
    // The word book can be created without a string table; the meaning then is this fixed text.
    const std::string mean = tables ? tables->GetString("STR_TEST") : std::string("STR_TEST not regist string!");
    auto section = std::make_shared<Tbl_Word_Data_Section>();
    section->nSectionIndex = 0;
    section->listWord->push_back(std::make_shared<Tbl_Word_Data>(Tbl_Word_Data{"test", mean}));
    listWordStage.front()->listWordSection.push_back(section);
    Save();
}

void Tbl_Word_Custom::GenerateCustomSectionInfo() {
    CustomSectionManager* sections = CustomSectionManager::Instance();
    if (!sections) {
        Debug::LogWarning("GenerateCustomSectionInfo : no CustomSectionManager");
        return;
    }
    for (const auto& stage : listWordStage) {
        // The stage has to come first, since a section can only be added to a stage that exists.
        sections->AddStageNotExist(stage->nStageIndex);
        // Only missing sections are added, so existing progress is kept. Word sections 0, 1, 2
        // lead to progress records 0, 1, 2 and, with the final section, 8.
        for (const auto& section : stage->listWordSection)
            sections->AddSectionNotExist(stage->nStageIndex, section->nSectionIndex);
        // The final section at its fixed index; records stored at other indices stay as read.
        sections->AddSectionNotExist(stage->nStageIndex, CustomSectionManager::kFinalSectionIndex);
    }
    // One save after the loop covers the additions for every stage.
    sections->Save();
}
