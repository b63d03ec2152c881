#pragma once
// The word records shared by the course word tables and the word book. Records are handed out
// by reference and compared by identity (the question boards do), so every level is held by a
// shared pointer: a caller that keeps a list keeps it alive after "Loading" replaces the table.

#include <memory>
#include <string>
#include <vector>

struct Tbl_Word_Data {
    std::string alphabet;  // the English word as written
    std::string mean;      // its meaning in the content language
};

using Tbl_Word_Data_List = std::vector<std::shared_ptr<Tbl_Word_Data>>;

struct Tbl_Word_Data_Section {
    int nSectionIndex = 0;
    // Never null: a section owns its list from construction; lookups hand out this very list.
    std::shared_ptr<Tbl_Word_Data_List> listWord = std::make_shared<Tbl_Word_Data_List>();
};

struct Tbl_Word_Data_Stage {
    int nStageIndex = 0;
    std::vector<std::shared_ptr<Tbl_Word_Data_Section>> listWordSection;
};

// A record without fields; kept for the table family's completeness, unused.
struct Tbl_Word_Record {};
