#include "data/words/Tbl_Word.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <cstring>
#include <optional>

#include "data/progress/StageSectionManager.h"
#include "data/storage/RecordFile.h"
#include "data/storage/XmlText.h"
#include "data/strings/QVTableManager.h"
#include "data/strings/Tbl_String.h"
#include "data/words/WordTableRead.h"
#include "framework/logging/Debug.h"

namespace {

// Why a table is not in the four-level form; caught inside the reader.
struct Malformed {
    std::string what;
};

// The table is read with its text embedded: an element's first text is its own value rather
// than a node of its own, which halves the nodes to parse and walk. A structural level holds
// elements only, so text there, embedded or not, is damage; text beside a word's fields is
// ignored, as it always was. Beyond that only what the fields' text needs: references decoded,
// CDATA kept, line ends made LF. Blanks in attribute values are left as they are: an index
// with one is no number either way.
constexpr unsigned kParseOptions =
    pugi::parse_escapes | pugi::parse_cdata | pugi::parse_eol | pugi::parse_embed_pcdata;

void requireNoText(const pugi::xml_node& node) {
    if (*node.value()) throw Malformed{fmt::format("text \"{}\" where an element belongs", node.value())};
}

void requireElement(const pugi::xml_node& node) {
    if (node.type() != pugi::node_element) throw Malformed{fmt::format("text \"{}\" where an element belongs", node.value())};
}

int indexOf(const pugi::xml_node& node) {
    pugi::xml_attribute a = node.attribute("index");
    std::optional<int> v = a ? record::parseInt(a.value()) : std::nullopt;
    if (!v) throw Malformed{fmt::format("<{}> without a decimal \"index\"", node.name())};
    return *v;
}

// The whole text content of a word's field `name`, which `field` holds.
void textOf(const pugi::xml_node& field, const char* name, std::string& out) {
    if (!field) throw Malformed{fmt::format("a word without \"{}\"", name)};
    out = field.value();  // the usual case: nothing but the text
    if (field.first_child() && !record::appendInnerText(field, out))
        throw Malformed{fmt::format("<{}> nested more than {} deep", name, record::kMaxXmlDepth)};
}

// Both fields of a word in one pass over its children; the first of each name counts.
void readFields(const pugi::xml_node& wordNode, Tbl_Word_Data& word) {
    pugi::xml_node alphabet, mean;
    for (pugi::xml_node c = wordNode.first_child(); c && !(alphabet && mean); c = c.next_sibling()) {
        const char* name = c.name();
        if (!alphabet && std::strcmp(name, "alphabet") == 0)
            alphabet = c;
        else if (!mean && std::strcmp(name, "mean") == 0)
            mean = c;
    }
    textOf(alphabet, "alphabet", word.alphabet);
    textOf(mean, "mean", word.mean);
}

std::string currentLanguageCode() {
    QVTableManager* tables = QVTableManager::Instance();
    return tables ? tables->m_strTwoLetterLanguageCode : "non";
}

}  // namespace

namespace wordtable {

void StagesBuilder::beginStage(int index) {
    auto stage = std::make_shared<Tbl_Word_Data_Stage>();
    stage->nStageIndex = index;
    m_stages.push_back(std::move(stage));
}

void StagesBuilder::beginSection(int index) {
    m_section = std::make_shared<Tbl_Word_Data_Section>();
    m_section->nSectionIndex = index;
    m_block = std::make_shared<std::vector<Tbl_Word_Data>>();
    m_block->reserve(m_lastSectionWords);
}

void StagesBuilder::endSection() {
    // Only now are the records' addresses final.
    m_section->listWord->reserve(m_block->size());
    for (Tbl_Word_Data& word : *m_block) m_section->listWord->emplace_back(m_block, &word);
    m_lastSectionWords = m_block->size();
    m_stages.back()->listWordSection.push_back(std::move(m_section));
    m_block.reset();
}

std::optional<Stages> readXml(std::string& xml, std::size_t offset, bool dropUntranslated, std::string& error) {
    pugi::xml_document doc;  // its strings point into `xml`
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(xml.data() + offset, xml.size() - offset, kParseOptions, pugi::encoding_utf8);
    if (!parsed) {
        error = parsed.description();
        return std::nullopt;
    }
    StagesBuilder out(dropUntranslated);
    try {
        const pugi::xml_node root = doc.document_element();
        requireNoText(root);
        // Sibling steps rather than range loops: every pugixml accessor is a library call.
        for (pugi::xml_node stageNode = root.first_child(); stageNode; stageNode = stageNode.next_sibling()) {
            requireElement(stageNode);
            out.beginStage(indexOf(stageNode));
            requireNoText(stageNode);
            for (pugi::xml_node sectionNode = stageNode.first_child(); sectionNode;
                 sectionNode = sectionNode.next_sibling()) {
                requireElement(sectionNode);
                out.beginSection(indexOf(sectionNode));
                requireNoText(sectionNode);
                for (pugi::xml_node wordNode = sectionNode.first_child(); wordNode; wordNode = wordNode.next_sibling()) {
                    requireElement(wordNode);
                    readFields(wordNode, out.addWord());
                    out.endWord();
                }
                out.endSection();
            }
        }
    } catch (const Malformed& m) {
        error = m.what;
        return std::nullopt;
    }
    return out.take();
}

}  // namespace wordtable

Tbl_Word::Tbl_Word(const std::string& path) : Tbl_Word(path, currentLanguageCode()) {}

Tbl_Word::Tbl_Word(const std::string& path, const std::string& languageCode) {
    std::size_t bom = 0;
    std::optional<std::string> text = readResourceXmlText(path, bom);
    if (!text) return;
    // Untranslated words would give away the answer in a language other than English.
    const bool dropUntranslated = languageCode != "non" && languageCode != "en";
    std::string error;
    if (auto stages = wordtable::readXml(*text, bom, dropUntranslated, error))
        listWordStage = std::move(*stages);
    else
        // Half a table would shift the battle's word positions; none is safer.
        Debug::LogError(path + " load error : " + error);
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
