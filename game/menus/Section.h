#pragma once
// A section tile: one section of a stage (a numbered word section or the stage's final one)
// or of the word book. It shows a caption, the best distance, up to three stars and, on the
// stage screen, a lock; a word-book section not bought yet shows its buy face instead. A tap
// stores the challenge and opens the word list. The owning screen makes the tiles from the
// template, fills them and listens to the three tile events.

#include <memory>
#include <string>

#include "data/progress/Tbl_StageSection.h"
#include "data/words/WORD_TYPE.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"
#include "game/menus/SectionStarControl.h"

class Section : public ComponentBase {
public:
    // Each listener receives the tile's scene object.
    using OnClickEvent = engine::Listeners<engine::SceneObject*>;

    void onCreate() override;
    void start() override;

    // Resets the faces and fills the tile: lock, record (empty for 0 or less), indices.
    void ApplyInfo(bool isLock, float fFinalRecord, int nStageIndex, int nSectionIndex, bool isAllSection,
                   WORD_TYPE wordType);
    void SetMainText(const std::string& text);
    void SetStarInfo(int nStarCount);

    // Exactly one of the main, menu and buy faces shows; once the buy face shows, only
    // Convert_Buy or ApplyInfo changes the face.
    void Convert_Main();
    void Convert_Menu();
    void Convert_Buy();

    // The tile's tap (with a sound) and the menu face's view button (without one).
    void BtnClick_Section();
    void BtnClick_View();
    // The menu face's direct challenge: a medal, then "Main", without the word-list checks.
    void BtnClick_Challenge();
    // Buys a word-book section for m_nCustomSectionCost medals.
    void BtnClick_Buy();

    void ViewWordList();
    void GoToChallenge();
    void Process_NoMedal();

    int GetSectionIndex() const { return m_nSectionIndex; }
    int GetStageIndex() const { return m_nStageIndex; }
    bool IsAllSection() const { return m_isAllSection; }
    WORD_TYPE GetWordType() const { return m_wordType; }
    void SetSectionData(std::shared_ptr<Tbl_StageSection_Data> data) { m_section_data = std::move(data); }
    void SetWordType(WORD_TYPE type) { m_wordType = type; }
    // The record text ApplyInfo writes: whole metres followed by "m", empty for no record.
    static std::string RecordText(float fFinalRecord);

    engine::Handle<engine::SceneObject> m_goMain;
    engine::Handle<engine::SceneObject> m_goMenu;
    engine::Handle<engine::SceneObject> m_goLock;
    engine::Handle<engine::SceneObject> m_goBuy;
    engine::Handle<engine::Text> m_textMain;
    engine::Handle<engine::Text> m_textMainBack;
    engine::Handle<engine::Text> m_textRecord;
    engine::Handle<engine::Text> m_textChallenge;
    engine::Handle<engine::Text> m_textView;
    engine::Handle<engine::Text> m_textBuy;
    engine::Handle<engine::Text> m_textBuyCost;
    engine::Handle<SectionStarControl> m_starControl;
    OnClickEvent m_eventOnClick_Main;
    OnClickEvent m_eventOnClick_Challenge;
    OnClickEvent m_eventOnClick_View;
    int m_nStageIndex = 0;
    int m_nSectionIndex = 0;
    bool m_isAllSection = false;
    std::shared_ptr<Tbl_StageSection_Data> m_section_data;
    WORD_TYPE m_wordType = WORD_TYPE::StageSection;
    int m_nChallengeCost = 1;
    int m_nCustomSectionCost = 200;

    // The template's look of a word section and of a final section (each optional): the face
    // picture, the lock picture and where the caption sits, since the final tile keeps its
    // caption in the well under its crown.
    struct Look {
        std::string mainSprite;
        std::string lockSprite;
        glm::vec2 captionPosition{0.0f, 0.0f};
    };
    engine::Handle<engine::Image> m_imageMain;
    engine::Handle<engine::Image> m_imageLock;
    engine::Handle<engine::RectTransform> m_rtCaption;
    // Hidden while the lock shows (optional): the parts that stand outside the lock's picture.
    engine::Handle<engine::SceneObject> m_goHiddenWhileLocked;
    Look m_lookSection;
    Look m_lookFinal;

private:
    bool buyShowing() const;
    void applyLook();
};
