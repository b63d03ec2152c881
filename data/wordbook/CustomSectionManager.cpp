/*
 * Keeps the table of word book sections and answers which of them can take or already hold a word.
 * The section records come from its own table, while the words come from QVTableManager's word
 * book, and the two are matched by section index within stage 0. Calls made before the table is
 * loaded do nothing or return null, zero or false.
 */
#include "data/wordbook/CustomSectionManager.h"

#include "data/strings/QVTableManager.h"
#include "engine/core/SceneObject.h"
#include "framework/logging/Debug.h"

void CustomSectionManager::onCreate() {
    // A later instance leaves before it loads anything, so the first one keeps the table.
    if (m_instatnce.get()) return;
    Debug::LogWarning("CustomSectionManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    LoadData();
    Debug::LogWarning("m_instatnce == null");
}

void CustomSectionManager::LoadData() { startTask(LoadCustomData()); }

engine::Task CustomSectionManager::LoadCustomData() {
    // Each load builds a new table and releases the old one, so changes not yet saved are lost on
    // a reload.
    m_customSection = std::make_unique<Tbl_CustomSection>(kFileName);
    co_await engine::nextFrame();
}

void CustomSectionManager::AddStageNotExist(int nStageIndex) {
    if (m_customSection) m_customSection->AddStageNotExist(nStageIndex);
}

std::shared_ptr<Tbl_CustomSection_Data> CustomSectionManager::AddSectionNotExist(int nStageIndex, int nSectionIndex) {
    return m_customSection ? m_customSection->AddSectionNotExist(nStageIndex, nSectionIndex) : nullptr;
}

bool CustomSectionManager::BuySection(int nStageIndex, int nSectionIndex) {
    return m_customSection && m_customSection->BuySection(nStageIndex, nSectionIndex);
}

// False also covers the case where no table is loaded and nothing was written.
bool CustomSectionManager::Save() { return m_customSection && m_customSection->Save(); }

std::shared_ptr<Tbl_Section_Custom> CustomSectionManager::GetSection(int nStageIndex, int nSectionIndex) const {
    return m_customSection ? m_customSection->GetSection(nStageIndex, nSectionIndex) : nullptr;
}

std::shared_ptr<Tbl_CustomSection_Data> CustomSectionManager::GetSectionData(int nStageIndex, int nSectionIndex) const {
    return m_customSection ? m_customSection->GetSectionData(nStageIndex, nSectionIndex) : nullptr;
}

int CustomSectionManager::GetSectinoCount(int _stageIndex) const {
    return m_customSection ? m_customSection->GetSectionCount(_stageIndex) : 0;
}

std::shared_ptr<Tbl_Section_Custom> CustomSectionManager::GetSection_ByListIndex(int nStageIndex,
                                                                                 int _listIndex) const {
    return m_customSection ? m_customSection->GetSection_ByListIndex(nStageIndex, _listIndex) : nullptr;
}

// Section 0 needs no purchase, but it still needs a record; any other section needs one marked as
// bought.
bool CustomSectionManager::isUsable(int nSectionIndex, const std::shared_ptr<Tbl_CustomSection_Data>& data) const {
    return data && (nSectionIndex == 0 || data->isBuy);
}

// Returns the first usable section in list order that has room, or -1 when there is none.
int CustomSectionManager::GetEmptySectionIndex() const {
    QVTableManager* tables = QVTableManager::Instance();
    const int count = GetSectinoCount(0);
    for (int p = 0; p < count; ++p) {
        auto section = GetSection_ByListIndex(0, p);
        if (!section) continue;
        // The list position and the section index are separate numbers; the lookups below need the
        // index.
        const int index = section->nSectionIndex;
        // The final section is never offered as a place for new words.
        if (index == kFinalSectionIndex) continue;
        if (!isUsable(index, GetSectionData(0, index))) continue;
        auto words = tables ? tables->GetTblWordSection_Custom(0, index) : nullptr;
        // A section without a word list counts as empty. With the limit of 20, a section of 19
        // words is returned and one of 20 is passed over. Without a QVTableManager the first
        // usable section is returned.
        if (!words || static_cast<int>(words->size()) < QVTableManager::ONE_SECTION_WORD_COUNT) return index;
    }
    return -1;
}

// Compares the spelling exactly, including case, and looks only in usable sections, so a word in a
// section that is not bought does not count as existing.
bool CustomSectionManager::IsExistWord(const std::string& _word) const {
    QVTableManager* tables = QVTableManager::Instance();
    if (!tables) return false;
    const int count = GetSectinoCount(0);
    for (int p = 0; p < count; ++p) {
        auto section = GetSection_ByListIndex(0, p);
        if (!section) continue;
        const int index = section->nSectionIndex;
        if (!isUsable(index, GetSectionData(0, index))) continue;
        auto words = tables->GetTblWordSection_Custom(0, index);
        if (!words) continue;
        for (const auto& word : *words)
            if (word->alphabet == _word) return true;
    }
    return false;
}

// The word goes into QVTableManager's word book, not into the section table here; nothing checks
// that the section is usable or has room, so callers choose it first with GetEmptySectionIndex.
void CustomSectionManager::AddWordToCustomWord(int _sectionIndex, const std::string& _alphabet,
                                               const std::string& _mean) {
    if (QVTableManager* tables = QVTableManager::Instance()) tables->AddWord_Custom(0, _sectionIndex, _alphabet, _mean);
}
