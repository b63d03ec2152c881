#pragma once
// The two readers of a course word table's text, both building the same records. The plain one
// reads the form every shipped table has (elements, attributes, text with XML's five named
// escapes) without building a document, and gives up on anything else; the XML one reads any
// document and says what is wrong with a damaged one. Tbl_Word tries them in that order.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/words/Tbl_Word_Data.h"

namespace wordtable {

using Stages = std::vector<std::shared_ptr<Tbl_Word_Data_Stage>>;

// The records as they are read, section by section. A section's words share one allocation;
// each record is handed out through a pointer that keeps that block alive, so identity and
// lifetime hold as for records made one by one.
class StagesBuilder {
public:
    // While `dropUntranslated`, a word spelled the same as its meaning is left out.
    explicit StagesBuilder(bool dropUntranslated) : m_dropUntranslated(dropUntranslated) {}

    void beginStage(int index);
    void beginSection(int index, std::size_t expectedWords);
    Tbl_Word_Data& addWord() { return m_block->emplace_back(); }
    void endWord() {
        if (m_dropUntranslated && m_block->back().alphabet == m_block->back().mean) m_block->pop_back();
    }
    void endSection();
    Stages take() { return std::move(m_stages); }

private:
    bool m_dropUntranslated;
    Stages m_stages;
    std::shared_ptr<Tbl_Word_Data_Section> m_section;
    std::shared_ptr<std::vector<Tbl_Word_Data>> m_block;
};

// The table in the plain form, or nullopt when `xml` holds anything outside it: a comment,
// CDATA, a processing instruction other than a leading declaration, a carriage return, a
// numeric character reference, markup inside a field, text where elements belong, or any
// damage. Whatever it reads, the XML reader reads the same.
std::optional<Stages> readPlain(std::string_view xml, bool dropUntranslated);

// Any XML document, parsed in place in `xml` from `offset` on; nullopt with `error` set when it
// does not parse or is not a table of stages of sections of words.
std::optional<Stages> readXml(std::string& xml, std::size_t offset, bool dropUntranslated, std::string& error);

// Whether two readings hold the same stages, sections and words in the same order.
bool sameRecords(const Stages& a, const Stages& b);

}  // namespace wordtable
