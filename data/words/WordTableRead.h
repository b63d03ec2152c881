#pragma once
// The reader of a course word table's text: pugixml, in place, building the records in one walk
// over the nodes and naming what is wrong with a damaged table.

#include <memory>
#include <optional>
#include <string>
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
    void beginSection(int index);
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
    std::size_t m_lastSectionWords = 0;  // room for the next section: they tend to be alike
};

// The table in `xml`, parsed in place from `offset` on; nullopt with `error` set when it does
// not parse or is not a table of stages of sections of words.
std::optional<Stages> readXml(std::string& xml, std::size_t offset, bool dropUntranslated, std::string& error);

}  // namespace wordtable
