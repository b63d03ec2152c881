#include "data/words/Tbl_Word.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <optional>

#include "data/progress/StageSectionManager.h"
#include "data/storage/RecordFile.h"
#include "data/strings/QVTableManager.h"
#include "data/strings/Tbl_String.h"
#include "framework/logging/Debug.h"

namespace {

// Why a table is not in the four-level form; caught inside the reader.
struct Malformed {
    std::string what;
};

void requireElement(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element) throw Malformed{fmt::format("text \"{}\" where an element belongs", node.value())};
}

int indexOf(const pugi::xml_node& node) {
    pugi::xml_attribute a = node.attribute("index");
    std::optional<int> v = a ? record::parseInt(a.value()) : std::nullopt;
    if (!v) throw Malformed{fmt::format("<{}> without a decimal \"index\"", node.name())};
    return *v;
}

// Markup nested deeper than this inside a word's text is damage, not content.
constexpr int kMaxTextDepth = 64;

// Every text and CDATA piece below `node`, in document order, walked without recursion so
// deep markup cannot exhaust the stack.
void appendText(const pugi::xml_node& node, std::string& out) {
    pugi::xml_node c = node.first_child();
    int depth = 1;  // of `c` below `node`
    while (c) {
        const pugi::xml_node_type type = c.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            out += c.value();
        } else if (type == pugi::node_element) {
            if (pugi::xml_node first = c.first_child()) {
                if (++depth > kMaxTextDepth)
                    throw Malformed{fmt::format("<{}> nested more than {} deep", node.name(), kMaxTextDepth)};
                c = first;
                continue;
            }
        }
        pugi::xml_node next = c.next_sibling();
        while (!next && --depth > 0) {
            c = c.parent();
            next = c.next_sibling();
        }
        c = next;
    }
}

// The whole text content of the child element `name`.
void textOf(const pugi::xml_node& word, const char* name, std::string& out) {
    pugi::xml_node child = word.child(name);
    if (!child) throw Malformed{fmt::format("a word without \"{}\"", name)};
    appendText(child, out);
}

std::string currentLanguageCode() {
    QVTableManager* tables = QVTableManager::Instance();
    return tables ? tables->m_strTwoLetterLanguageCode : "non";
}

}  // namespace

Tbl_Word::Tbl_Word(const std::string& path) : Tbl_Word(path, currentLanguageCode()) {}

Tbl_Word::Tbl_Word(const std::string& path, const std::string& languageCode) {
    pugi::xml_document doc;
    if (!loadResourceXml(path, doc)) return;
    // Untranslated words would give away the answer in a language other than English.
    const bool dropUntranslated = languageCode != "non" && languageCode != "en";
    std::vector<std::shared_ptr<Tbl_Word_Data_Stage>> stages;
    try {
        for (pugi::xml_node stageNode : doc.document_element().children()) {
            requireElement(stageNode);
            auto stage = std::make_shared<Tbl_Word_Data_Stage>();
            stage->nStageIndex = indexOf(stageNode);
            for (pugi::xml_node sectionNode : stageNode.children()) {
                requireElement(sectionNode);
                auto section = std::make_shared<Tbl_Word_Data_Section>();
                section->nSectionIndex = indexOf(sectionNode);
                for (pugi::xml_node wordNode : sectionNode.children()) {
                    requireElement(wordNode);
                    auto word = std::make_shared<Tbl_Word_Data>();
                    textOf(wordNode, "alphabet", word->alphabet);
                    textOf(wordNode, "mean", word->mean);
                    if (dropUntranslated && word->alphabet == word->mean) continue;
                    section->listWord->push_back(std::move(word));
                }
                stage->listWordSection.push_back(std::move(section));
            }
            stages.push_back(std::move(stage));
        }
    } catch (const Malformed& m) {
        // Half a table would shift the battle's word positions; none is safer.
        Debug::LogError(path + " load error : " + m.what);
        return;
    }
    listWordStage = std::move(stages);
}

std::shared_ptr<Tbl_Word_Data_Stage> Tbl_Word::GetTblWordDataStage(int nStageIndex) const {
    for (const auto& stage : listWordStage)
        if (stage->nStageIndex == nStageIndex) return stage;
    return nullptr;
}

std::shared_ptr<Tbl_Word_Data_Section> Tbl_Word::GetTblWordDataSection(int nStageIndex, int nSectionIndex) const {
    for (const auto& stage : listWordStage) {
        if (stage->nStageIndex != nStageIndex) continue;
        for (const auto& section : stage->listWordSection)
            if (section->nSectionIndex == nSectionIndex) return section;
    }
    return nullptr;
}

std::shared_ptr<Tbl_Word_Data_List> Tbl_Word::GetTblWordSection(int nStageIndex, int nSectionIndex) const {
    auto section = GetTblWordDataSection(nStageIndex, nSectionIndex);
    return section ? section->listWord : nullptr;
}

Tbl_Word_Data_List Tbl_Word::GetTblWordStage(int nStageIndex) const {
    Tbl_Word_Data_List words;
    for (const auto& stage : listWordStage) {
        if (stage->nStageIndex != nStageIndex) continue;
        for (const auto& section : stage->listWordSection)
            words.insert(words.end(), section->listWord->begin(), section->listWord->end());
    }
    return words;
}

std::shared_ptr<Tbl_Word_Data> Tbl_Word::GetWordData(int nStageIndex, int nSectionIndex, int nWordIndex) const {
    if (nWordIndex < 0) return nullptr;
    for (const auto& stage : listWordStage) {
        if (stage->nStageIndex != nStageIndex) continue;
        for (const auto& section : stage->listWordSection)
            if (section->nSectionIndex == nSectionIndex && nWordIndex < static_cast<int>(section->listWord->size()))
                return (*section->listWord)[nWordIndex];
    }
    return nullptr;
}

void Tbl_Word::GenerateStageSectionInfo() const {
    StageSectionManager* progress = StageSectionManager::Instance();
    if (!progress) {
        Debug::LogError("GenerateStageSectionInfo: StageSectionManager is missing; no progress records made");
        return;
    }
    for (const auto& stage : listWordStage) {
        progress->AddStageNotExist(stage->nStageIndex);
        for (const auto& section : stage->listWordSection) progress->AddSectionNotExist(stage->nStageIndex, section->nSectionIndex);
        progress->AddSectionNotExist(stage->nStageIndex, static_cast<int>(stage->listWordSection.size()));
    }
    progress->Save();
}
