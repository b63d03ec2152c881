/*
 * Runs one section tile: which face it shows, and what its buttons do. The owner fills it through
 * ApplyInfo, which stores the stage, section, final flag and word type that the buttons later hand
 * to QVTableManager as the challenge. Actions that cost medals check the balance first, then ask
 * in a yes/no dialog, and the work happens in the dialog's callback. A purchase ends by raising
 * the update event, so that the word book redraws its tiles.
 */
#include "game/menus/Section.h"

#include <cmath>

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "data/wordbook/CustomSectionManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"
#include "framework/popups/WindowManager.h"
#include "framework/sound/GameSoundManager.h"

namespace {

std::string uiString(const std::string& key) {
    if (auto* table = QVTableManager::Instance()) return table->GetString(key);
    // Without the string table the key itself becomes the text.
    return key;
}

void playSound(GAME_SOUND sound) {
    if (auto* sounds = GameSoundManager::Instance()) sounds->PlaySound_ByDefine(sound, false);
}

void setActive(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

void setText(const engine::Handle<engine::Text>& label, std::string value) {
    if (auto* t = label.get()) t->setText(std::move(value));
}

int medalBalance() {
    auto* money = QVMoneyManager::Instance();
    // No money manager reads as an empty purse, so a positive cost leads to the no-medal dialog.
    return money ? money->medal() : 0;
}

}  // namespace

void Section::onCreate() {
    setActive(m_goLock, false);
    // The buy face has to be hidden before Convert_Main, which does nothing while that face shows.
    setActive(m_goBuy, false);
    Convert_Main();
}

void Section::start() {
    if (m_textChallenge.get()) setText(m_textChallenge, uiString("STR_CHALLENGE"));
    if (m_textView.get()) setText(m_textView, uiString("STR_VIEW"));
    if (m_textBuy.get()) setText(m_textBuy, uiString("STR_BUY"));
    if (m_textBuyCost.get()) setText(m_textBuyCost, std::to_string(m_nCustomSectionCost) + uiString("STR_MEDAL"));
}

std::string Section::RecordText(float fFinalRecord) {
    // Not a number or no record: nothing to show.
    if (!(fFinalRecord > 0.0f)) return {};
    // The fraction is cut, not rounded: 1234.9 gives "1234m" and 0.5 gives "0m".
    return std::to_string(static_cast<long long>(std::trunc(static_cast<double>(fFinalRecord)))) + "m";
}

// Switches the faces directly instead of calling Convert_Main, which would return early on a tile
// showing its buy face. The lock lies over the main face, so both are active on a locked tile.
void Section::ApplyInfo(bool isLock, float fFinalRecord, int nStageIndex, int nSectionIndex, bool isAllSection,
                        WORD_TYPE wordType) {
    setActive(m_goMain, true);
    setActive(m_goMenu, false);
    setActive(m_goLock, false);
    setActive(m_goBuy, false);
    if (isLock) setActive(m_goLock, true);
    setActive(m_goHiddenWhileLocked, !isLock);
    setText(m_textRecord, RecordText(fFinalRecord));
    m_nStageIndex = nStageIndex;
    m_nSectionIndex = nSectionIndex;
    m_isAllSection = isAllSection;
    m_wordType = wordType;
    // Must follow the assignment of m_isAllSection, which selects the look.
    applyLook();
}

void Section::applyLook() {
    const Look& look = m_isAllSection ? m_lookFinal : m_lookSection;
    // An empty sprite name keeps the current picture, while the caption position is applied for
    // either look.
    if (auto* image = m_imageMain.get(); image && !look.mainSprite.empty()) image->setSprite(look.mainSprite);
    if (auto* image = m_imageLock.get(); image && !look.lockSprite.empty()) image->setSprite(look.lockSprite);
    if (auto* rt = m_rtCaption.get()) rt->anchoredPosition = look.captionPosition;
}

void Section::SetMainText(const std::string& text) {
    setText(m_textMain, text);
    setText(m_textMainBack, text);
}

void Section::SetStarInfo(int nStarCount) {
    if (auto* stars = m_starControl.get()) stars->SetStar(nStarCount);
}

bool Section::buyShowing() const {
    auto* buy = m_goBuy.get();
    return buy && buy->activeSelf();
}

void Section::Convert_Main() {
    // Keeps a click on another tile from uncovering a section that is not bought yet.
    if (buyShowing()) return;
    setActive(m_goMain, true);
    setActive(m_goMenu, false);
    setActive(m_goBuy, false);
}

void Section::Convert_Menu() {
    if (buyShowing()) return;
    setActive(m_goMenu, true);
    setActive(m_goMain, false);
    setActive(m_goBuy, false);
}

void Section::Convert_Buy() {
    setActive(m_goMain, false);
    setActive(m_goMenu, false);
    setActive(m_goBuy, true);
}

void Section::BtnClick_Section() {
    playSound(GAME_SOUND::button_popup);
    ViewWordList();
}

void Section::BtnClick_View() { ViewWordList(); }

void Section::ViewWordList() {
    // The challenge is stored before the listeners run and before the dialog opens, so both find
    // this tile's section already set.
    if (auto* table = QVTableManager::Instance())
        table->SetChallengeInfo(m_nStageIndex, m_nSectionIndex, m_isAllSection, m_wordType);
    m_eventOnClick_View.invoke(sceneObject());
    if (auto* windows = WindowManager::Instance()) windows->Push(WindowManager::POPUP::DIALOG_WORDLIST, false);
}

void Section::BtnClick_Challenge() {
    // A balance equal to the cost is enough: with a cost of 1, one medal passes and zero goes to
    // the shop prompt.
    if (medalBalance() < m_nChallengeCost) {
        Process_NoMedal();
        return;
    }
    auto* windows = WindowManager::Instance();
    if (!windows) return;
    // The dialog may outlive the tile, so the callback holds a handle and does nothing if the tile
    // is gone.
    engine::Handle<Section> self(this);
    windows->PushYesNo(
        uiString("STR_NOTICE"), uiString("STR_USEMEDAL_CHALLENGE"),
        [self] {
            if (auto* tile = self.get()) tile->GoToChallenge();
        },
        [] {});
}

// Runs after the player agrees. Payment, challenge and listeners all come before the scene change,
// since loading "Main" leaves this screen.
void Section::GoToChallenge() {
    if (auto* money = QVMoneyManager::Instance()) money->UseMedal(m_nChallengeCost);
    if (auto* table = QVTableManager::Instance())
        table->SetChallengeInfo(m_nStageIndex, m_nSectionIndex, m_isAllSection, m_wordType);
    m_eventOnClick_Challenge.invoke(sceneObject());
    engine::Runtime::current().scenes().loadScene("Main");
}

// Shared by the challenge and buy buttons; agreeing opens the shop, declining changes nothing.
void Section::Process_NoMedal() {
    Debug::Log("process no medal");
    auto* windows = WindowManager::Instance();
    if (!windows) return;
    windows->PushYesNo(
        uiString("STR_NOTICE"), uiString("STR_NOMEDAL_GOSHOP"),
        [] { engine::Runtime::current().scenes().loadScene("Shop"); }, [] {});
}

void Section::BtnClick_Buy() {
    playSound(GAME_SOUND::button);
    if (medalBalance() < m_nCustomSectionCost) {
        Process_NoMedal();
        return;
    }
    Debug::Log("click buy");
    auto* windows = WindowManager::Instance();
    if (!windows) return;
    // The callback takes copies of these values and never touches the tile, so it works even if
    // the tile is destroyed or refilled while the dialog is open.
    const int stage = m_nStageIndex;
    const int section = m_nSectionIndex;
    const int cost = m_nCustomSectionCost;
    windows->PushYesNo(
        uiString("STR_NOTICE"), uiString("STR_NOTICE_BUY_SECTION"),
        [stage, section, cost] {
            auto* sections = CustomSectionManager::Instance();
            // The section is bought first and medals are taken only if that succeeds, so a refused
            // purchase costs nothing. A missing section manager counts as a refusal.
            const bool bought = sections && sections->BuySection(stage, section);
            if (auto* w = WindowManager::Instance()) {
                if (bought) {
                    if (auto* money = QVMoneyManager::Instance()) money->UseMedal(cost);
                    w->PushOk(uiString("STR_NOTICE"), uiString("STR_NOTICE_BUY_SUCCESS"), [] {});
                } else {
                    w->PushOk(uiString("STR_NOTICE"), uiString("STR_NOTICE_BUY_FAIL"), [] {});
                }
            }
            // The word book redraws its tiles whatever the outcome.
            EventManager::Instance()->performNewCommonEventArg(GAME_EVENT::TRY_EVENT_UPDATE_CUSTOM_INFO, "",
                                                               GAME_ACCESS{});
        },
        [] {});
}
