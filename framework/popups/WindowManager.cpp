/*
 * Keeps the open popups both as children of one container and as a list of handles in the order
 * they were added. The Push variants all end in the one that takes an object, which stamps it with
 * the active scene, gives it an ease and lists it. Pop takes a popup off the list and destroys it.
 * Both also schedule a pass at the end of the frame that puts the dimming object in the right
 * place among the children. The back key closes the last popup listed or, with none open, may
 * offer to quit.
 */
#include "framework/popups/WindowManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/app/ExecuteManager.h"
#include "framework/app/SceneControlManager.h"
#include "framework/core/CommonUtility.h"
#include "framework/input/KeyEventManager.h"
#include "framework/logging/Debug.h"
#include "framework/popups/GameModelDialogOk.h"
#include "framework/popups/PanelInstantManager.h"
#include "framework/popups/PopupComponents.h"
#include "framework/resources/PrefabLoader.h"

namespace {

constexpr int kBackKey = 27;

// Every popup id's template; each screen registers the templates it opens when it is built
// (content-check: declared template paths).
const char* const kPopupPaths[] = {
    "Prefabs/Popup/Popup Exchange Gift",  "Prefabs/Popup/Popup Request Charge",   "Prefabs/Popup/Popup Request Exchange",
    "Prefabs/Popup/Popup Faq",            "Prefabs/Popup/Popup Notice",           "Prefabs/Popup/Popup Sound",
    "Prefabs/Popup/Popup Desc",           "Prefabs/Popup/Popup Take Machine",     "Prefabs/Popup/Popup Reserve Machine",
    "Prefabs/Popup/Popup CommingSoon",    "Prefabs/Popup/Popup Screen Setting",   "Prefabs/Popup/Popup Notice Context",
    "Prefabs/Popup/Popup Machine History", "Prefabs/Popup/Popup DialogList",      "Prefabs/Popup/Popup AddWord",
    "Prefabs/Popup/Popup EditWord",       "Prefabs/Popup/Popup Explain",          "Prefabs/GameOption/GameOption",
    "Prefabs/Popup/Popup LanguageList",   "Prefabs/Popup/Popup Quest",            "Prefabs/Popup/Popup SelectCharacter",
    "Prefabs/Popup/Popup SelectStage",    "Prefabs/Popup/Popup SelectStage Battle", "Prefabs/Popup/Popup StudyWord",
    "Prefabs/Popup/Popup StudyExample",   "Prefabs/Popup/Popup BattleWait",       "Prefabs/Popup/Popup DialogOk",
    "Prefabs/Popup/Popup DialogYesNo",
};

engine::SceneObject* container() {
    GameModelPanelInstant* panel = PanelInstantManager::GetInstant();
    return panel ? panel->objPopupContainer.get() : nullptr;
}

void setVisible(const engine::Handle<engine::SceneObject>& h, bool on) {
    if (auto* o = h.get()) o->setActive(on);
}

}  // namespace

// The enum value is the index into kPopupPaths, so the array must keep the order of POPUP. A
// negative value turns into a huge index and is refused like one past the end.
std::optional<std::string> StringEnum::GetStringValue(WindowManager::POPUP value) {
    auto i = static_cast<std::size_t>(value);
    if (i >= std::size(kPopupPaths)) return std::nullopt;
    return kPopupPaths[i];
}

void WindowManager::onCreate() {
    if (!setInstance()) return;
    Init();
}

void WindowManager::Init() {
    if (GameModelPanelInstant* panel = PanelInstantManager::GetInstant()) setVisible(panel->objLoadingContent, false);
    UpdateConcentrate();
}

void WindowManager::start() {
    KeyEventManager* keys = KeyEventManager::Instance();
    keys->addEventKey(kBackKey);
    // The listener holds a handle instead of this, so a key pressed after the manager is gone does
    // nothing.
    engine::Handle<WindowManager> self(this);
    keys->OnKeyDown().add([self](int key) {
        if (auto* w = self.get()) w->OnKeyDown(key);
    });
}

void WindowManager::onSceneLoaded(int buildIndex) {
    // The work runs a frame later, after this call has returned, so buildIndex is captured by
    // value.
    StartCoroutineNextFrame([this, buildIndex] { closeOtherScenes(buildIndex); });
}

void WindowManager::closeOtherScenes(int buildIndex) {
    engine::SceneObject* box = container();
    if (!box) return;
    // Pop destroys children, so they are gathered as handles before the loop, and one that has
    // died meanwhile is skipped. A popup stamped 2 is closed when scene 3 loads; children without
    // a stamp stay.
    std::vector<engine::Handle<engine::SceneObject>> children;
    for (std::size_t i = 0; i < box->childCount(); ++i) children.emplace_back(box->child(i));
    for (auto& h : children) {
        engine::SceneObject* child = h.get();
        if (!child) continue;
        auto* stamp = child->getComponent<GameModelSceneLevelIdentifier>();
        if (stamp && stamp->level != buildIndex) Pop(child);
    }
}

void WindowManager::prune() {
    // Popups can be destroyed without passing through Pop, which leaves dead handles. Methods that
    // read the list as a whole call this first.
    std::erase_if(m_listPopup, [](const engine::Handle<engine::SceneObject>& h) { return !h.get(); });
}

std::vector<engine::SceneObject*> WindowManager::popups() {
    prune();
    std::vector<engine::SceneObject*> out;
    for (auto& h : m_listPopup) out.push_back(h.get());
    return out;
}

engine::SceneObject* WindowManager::Push(POPUP type, bool unique) {
    auto path = StringEnum::GetStringValue(type);
    if (!path) return nullptr;
    if (unique) {
        // "Prefabs/Popup/Popup Faq" gives "Popup Faq". The test below looks for this text anywhere
        // in a child's name, so a copy with something added to its name still counts as open, and
        // the caller then gets null, not the open popup.
        std::string name = path->substr(path->rfind('/') + 1);
        if (engine::SceneObject* box = container()) {
            for (std::size_t i = 0; i < box->childCount(); ++i)
                if (box->child(i)->isAlive() && box->child(i)->name().find(name) != std::string::npos) return nullptr;
        }
    }
    return Push(*path);
}

engine::SceneObject* WindowManager::Push(const std::string& path) {
    engine::SceneObject* box = container();
    if (!box) return nullptr;
    engine::SceneObject* copy = PrefabLoader::load(path, box);
    if (!copy) return nullptr;
    return Push(copy);
}

engine::SceneObject* WindowManager::Push(engine::SceneObject* obj) {
    engine::SceneObject* box = container();
    if (!box || !obj) return nullptr;
    auto* stamp = obj->getComponent<GameModelSceneLevelIdentifier>();
    if (!stamp) stamp = obj->addComponent<GameModelSceneLevelIdentifier>();
    // Without an active scene the stamp keeps its level, -1 when it has just been added, and
    // closeOtherScenes then closes the popup at the next load of a scene with another index.
    if (auto* scene = engine::Runtime::current().scenes().activeScene()) stamp->level = scene->buildIndex();
    if (!obj->getComponent<PopupEaseIgnore>()) {
        auto* ease = obj->getComponent<PopupEase>();
        if (!ease) ease = obj->addComponent<PopupEase>();
        // Replaces the default 0.5, and also the value of a PopupEase the object already had, so
        // the popup starts close to full size.
        ease->scaleFrom = 0.95f;
    }
    // An object handed in from elsewhere has to be moved into the container, because
    // updateConcentrateNow and closeOtherScenes look only at its children.
    if (obj->parent() != box) CommonUtility::OriginalHierachy(box, obj);
    UpdateConcentrate();
    m_listPopup.emplace_back(obj);
    // Logged so that a driver outside the program knows when a popup is up.
    Debug::Log("Popup opened : " + obj->name());
    return obj;
}

// Lists the object and nothing more: it gets no stamp, ease or new parent, but the back key can
// now close it.
void WindowManager::AddPopupList(engine::SceneObject* obj) { m_listPopup.emplace_back(obj); }

void WindowManager::Pop(engine::SceneObject* obj) {
    if (!obj) return;
    // The entry leaves the list before the object is destroyed, so the list is right whenever the
    // destruction takes effect, and two back presses in a row reach two different popups.
    PopByButton(obj);
    obj->destroy();
    UpdateConcentrate();
}

// Only takes the object off the list; the object itself is left alone. One that isn't listed
// changes nothing.
void WindowManager::PopByButton(engine::SceneObject* obj) {
    auto it = std::find_if(m_listPopup.begin(), m_listPopup.end(),
                           [obj](const engine::Handle<engine::SceneObject>& h) { return h.get() == obj; });
    if (it != m_listPopup.end()) m_listPopup.erase(it);
}

bool WindowManager::PopByBackButton() {
    // After pruning, the last entry is a live popup. Returning false for an empty list lets
    // OnKeyDown go on to the exit dialog.
    prune();
    if (m_listPopup.empty()) return false;
    Pop(m_listPopup.back().get());
    return true;
}

void WindowManager::PopAll() {
    GameModelPanelInstant* panel = PanelInstantManager::GetInstant();
    // Without a panel nothing is touched, and the list stays as it was.
    if (!panel) return;
    if (auto* dlg = dlgEscape.get()) dlg->destroyImmediate();
    dlgEscape.reset();
    if (engine::SceneObject* box = panel->objPopupContainer.get()) {
        // The dimming and loading objects live among the popups and are spared by name; they must
        // survive because updateConcentrateNow needs both. The children are copied to handles
        // first, since destroying them changes the container during the loop.
        std::string dim = panel->objConcentrate.get() ? panel->objConcentrate.get()->name() : "";
        std::string loading = panel->objLoading.get() ? panel->objLoading.get()->name() : "";
        std::vector<engine::Handle<engine::SceneObject>> children;
        for (std::size_t i = 0; i < box->childCount(); ++i) children.emplace_back(box->child(i));
        for (auto& h : children)
            if (auto* c = h.get(); c && c->name() != dim && c->name() != loading) c->destroyImmediate();
    }
    m_listPopup.clear();
    HideLoading();
}

bool WindowManager::IsTherePopup() {
    prune();
    return !m_listPopup.empty();
}

bool WindowManager::IsTop(const engine::SceneObject* t) {
    // The last child counts as the top one. Null, or an object without a parent, is never on top.
    const engine::SceneObject* parent = t ? t->parent() : nullptr;
    return parent && parent->childCount() > 0 && parent->child(parent->childCount() - 1) == t;
}

void WindowManager::ShowLoading() { ShowLoadingText(""); }

void WindowManager::ShowLoadingText(const std::string& s) {
    GameModelPanelInstant* panel = PanelInstantManager::GetInstant();
    if (!panel) return;
    setLoadingTextOn(panel, s);
    setVisible(panel->objLoadingContent, true);
    UpdateConcentrate();
}

void WindowManager::ShowLoadingTextTemplate(const std::string&) {
    GameModelPanelInstant* panel = PanelInstantManager::GetInstant();
    if (!panel) return;
    setVisible(panel->objLoadingContent, true);
    UpdateConcentrate();
}

void WindowManager::SetLoadingText(const std::string& s) {
    if (GameModelPanelInstant* panel = PanelInstantManager::GetInstant()) setLoadingTextOn(panel, s);
}

void WindowManager::HideLoading() {
    GameModelPanelInstant* panel = PanelInstantManager::GetInstant();
    if (!panel) return;
    hideLoadingOn(panel);
    UpdateConcentrate();
}

void WindowManager::setLoadingTextOn(GameModelPanelInstant* panel, const std::string& s) {
    if (!panel) return;
    if (auto* t = panel->txtLoadingText.get()) t->setText(s);
}

void WindowManager::hideLoadingOn(GameModelPanelInstant* panel) {
    if (panel) setVisible(panel->objLoadingContent, false);
}

void WindowManager::UpdateConcentrate() {
    // Waiting for the end of the frame lets several pushes and pops settle before the children are
    // counted. The manager may be gone by then, so it is looked up again instead of captured.
    CommonUtility::executeCoroutineEndOfFrame([] {
        if (WindowManager* w = WindowManager::existing()) w->updateConcentrateNow();
    });
}

void WindowManager::updateConcentrateNow() {
    GameModelPanelInstant* panel = PanelInstantManager::GetInstant();
    if (!panel) return;
    engine::SceneObject* box = panel->objPopupContainer.get();
    engine::SceneObject* dim = panel->objConcentrate.get();
    engine::SceneObject* loading = panel->objLoading.get();
    if (!box || !dim || !loading) return;
    std::size_t n = box->childCount();
    // The dimming and loading objects account for two children, so a third means a popup is open.
    // The dimming object goes just below the last child: with popups A and B, n is 4 and it takes
    // index 2, between A and B, so that only B stays above it.
    if (n > 2) {
        dim->setSiblingIndex(n - 2);
        setVisible(panel->objConcentrateContent, true);
    } else {
        // With no popup, moving loading to the front and then the dimming object leaves the order
        // dim, loading. The order of these two calls matters, as the dimming object has to end up
        // behind the loading content. It shows only while that content is active.
        loading->setSiblingIndex(0);
        dim->setSiblingIndex(0);
        engine::SceneObject* loadingContent = panel->objLoadingContent.get();
        setVisible(panel->objConcentrateContent, loadingContent && loadingContent->activeSelf());
    }
}

void WindowManager::OnKeyDown(int key) {
    if (key != kBackKey) return;
    if (PopByBackButton()) return;
    SceneControlManager* scenes = SceneControlManager::Instance();
    // Without a scene manager the scene counts as loading, so the back key does nothing. In the
    // scenes listed below it still closes popups but never offers to quit.
    GAME_SCENE now = scenes ? scenes->m_nowScene : GAME_SCENE::loading;
    switch (now) {
        case GAME_SCENE::loading:
        case GAME_SCENE::preparegame:
        case GAME_SCENE::game:
        case GAME_SCENE::game_battle: return;
        default: PushExitGame(); return;
    }
}

// ---- dialogs ---------------------------------------------------------------------------------

engine::SceneObject* WindowManager::PushOk(const std::string& title, const std::string& desc, Action actionOk) {
    engine::SceneObject* dlg = Push(POPUP::DIALOG_OK, false);
    if (!dlg) return nullptr;
    auto* model = dlg->getComponent<GameModelDialogOk>();
    // A template without the component still yields an open dialog, only without texts or click
    // handlers.
    if (!model) return dlg;
    if (auto* t = model->txtTitle.get()) t->setText(title);
    if (auto* t = model->txtDesc.get()) t->setText(desc);
    if (auto* ok = model->btnOk.get()) {
        // The caller's action is added ahead of the closing one. The closing one holds a handle,
        // so it does nothing if the dialog is already gone by the time it runs.
        ok->onClick.add(std::move(actionOk));
        engine::Handle<GameModelDialogOk> m(model);
        ok->onClick.add([m] {
            if (auto* d = m.get()) d->OnClickOk();
        });
    }
    return dlg;
}

namespace {
// Gives each button its answer's action first and the closing step second. A button missing from
// the template is skipped, and the other one still works.
void wireYesNo(GameModelDialogYesNo* model, WindowManager::Action yes, WindowManager::Action no) {
    engine::Handle<GameModelDialogYesNo> m(model);
    auto* btnYes = model->btnYes.get();
    auto* btnNo = model->btnNo.get();
    if (btnYes) btnYes->onClick.add(std::move(yes));
    if (btnNo) btnNo->onClick.add(std::move(no));
    if (btnYes) btnYes->onClick.add([m] {
        if (auto* d = m.get()) d->OnClickYes();
    });
    if (btnNo) btnNo->onClick.add([m] {
        if (auto* d = m.get()) d->OnClickNo();
    });
}

void setTexts(GameModelDialogYesNo* model, const std::string& title, const std::string& desc) {
    if (auto* t = model->txtTitle.get()) t->setText(title);
    if (auto* t = model->txtDesc.get()) t->setText(desc);
}
}  // namespace

engine::SceneObject* WindowManager::PushYesNo(const std::string& title, const std::string& desc, Action actionYes,
                                              Action actionNo) {
    engine::SceneObject* dlg = Push(POPUP::DIALOG_YES_NO, false);
    if (!dlg) return nullptr;
    if (auto* model = dlg->getComponent<GameModelDialogYesNo>()) {
        setTexts(model, title, desc);
        wireYesNo(model, std::move(actionYes), std::move(actionNo));
    }
    return dlg;
}

engine::SceneObject* WindowManager::PushYesNo(const std::string& title, const std::string& desc,
                                              const std::string& textYes, const std::string& textNo, Action actionYes,
                                              Action actionNo) {
    // The dialog is built in full with its usual captions, which are then replaced.
    engine::SceneObject* dlg = PushYesNo(title, desc, std::move(actionYes), std::move(actionNo));
    if (!dlg) return nullptr;
    if (auto* model = dlg->getComponent<GameModelDialogYesNo>()) {
        auto* yes = model->btnYes.get() ? model->btnYes.get()->sceneObject()->getComponentInChildren<engine::Text>() : nullptr;
        auto* no = model->btnNo.get() ? model->btnNo.get()->sceneObject()->getComponentInChildren<engine::Text>() : nullptr;
        // Both captions change or neither does, so custom and standard texts aren't mixed.
        if (yes && no) {
            yes->setText(textYes);
            no->setText(textNo);
        }
    }
    return dlg;
}

engine::SceneObject* WindowManager::PushExitGame() {
    // One exit dialog at a time: while it lives, further requests return it. It is also on the
    // popup list, so a second back press closes it through PopByBackButton and doesn't get here.
    if (auto* open = dlgEscape.get()) return open;
    engine::SceneObject* dlg = Push(POPUP::DIALOG_YES_NO, false);
    // Stored before the null check, so a failed Push leaves the handle empty and the next request
    // tries again.
    dlgEscape = dlg;
    if (!dlg) return nullptr;
    if (auto* model = dlg->getComponent<GameModelDialogYesNo>()) {
        setTexts(model, "알림", "게임을 종료하시겠습니까?");
        engine::Handle<WindowManager> self(this);
        wireYesNo(
            model,
            [self] {
                if (auto* w = self.get()) w->OnClickDlgEscapeYes();
            },
            [self] {
                if (auto* w = self.get()) w->OnClickDlgEscapeNo();
            });
    }
    return dlg;
}

void WindowManager::OnClickDlgEscapeYes() {
    // Forgets the dialog before asking for the exit; the closing handler from wireYesNo is what
    // pops it.
    dlgEscape.reset();
    ExecuteManager::exitGame();
}

// Only the handle is cleared here. The dialog itself is closed by the second handler that
// wireYesNo put on the button.
void WindowManager::OnClickDlgEscapeNo() { dlgEscape.reset(); }

// These notices need no answer, but PushOk adds its action to the button unchecked, so they pass
// one that does nothing; OK still closes the dialog.
engine::SceneObject* WindowManager::PushUnderConstruct() { return PushOk("알림", "준비중 입니다.", [] {}); }
engine::SceneObject* WindowManager::PushNotAvailable() { return PushOk("알림", "지금은 이용하실 수 없습니다.", [] {}); }
engine::SceneObject* WindowManager::DebugWindow(const std::string& desc) { return PushOk("debug", desc, [] {}); }
