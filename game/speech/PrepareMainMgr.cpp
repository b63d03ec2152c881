#include "game/speech/PrepareMainMgr.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/strings/QVTableManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/app/SceneControlManager.h"
#include "framework/logging/Debug.h"
#include "game/speech/SpeechManager.h"

namespace {

// The manager's own list, read in place at every word: the walk sees it as it is now.
std::vector<std::string>* prepareList() {
    auto* speech = SpeechManager::Instance();
    return speech ? &speech->GetPrepareAlphabetList() : nullptr;
}

std::size_t prepareCount() {
    auto* list = prepareList();
    return list ? list->size() : 0;
}

}  // namespace

void PrepareMainMgr::onCreate() { m_instatnce = this; }

void PrepareMainMgr::start() {
    if (auto* scenes = SceneControlManager::Instance()) scenes->m_nowScene = GAME_SCENE::preparegame;
    if (auto* label = m_textTryRepeatWord.get())
        if (auto* tables = QVTableManager::Instance()) label->setText(tables->GetString("STR_TRY_REPEAT_WORD"));
    startTask(DownLoadAlphabetSound());
}

engine::Task PrepareMainMgr::DownLoadAlphabetSound() {
    m_fNowLength = 0.0f;
    m_fMaxLength = static_cast<float>(prepareCount());
    m_fTargetLength = 0.0f;
    for (std::size_t i = 0;; ++i) {
        if (i >= prepareCount()) {
            engine::Runtime::current().scenes().loadScene("Main");
            co_return;
        }
        std::string word = (*prepareList())[i];
        // A missing clip is made within this call, so this frame waits for its file.
        SpeechManager::Instance()->PlayText(word, true);
        m_fNowLength += 0.5f;
        ApplyLoadingBar(m_fNowLength);
        co_await engine::nextFrame();

        m_fNowLength += 0.5f;
        ApplyLoadingBar(m_fNowLength);
        co_await engine::nextFrame();

        Debug::LogWarning("SpeechManager.Instance.PlayText:" + word);
        co_await engine::nextFrame();
    }
}

void PrepareMainMgr::ApplyLoadingBar(float _fLength) {
    Debug::Log(fmt::format("m_fTargetLength : {}", m_fTargetLength));
    Debug::Log(fmt::format("_fLength : {}      m_fMaxLength : {}", _fLength, m_fMaxLength));
    // The list may have been emptied behind the walk's back; the bar then stays full.
    float value = m_fMaxLength > 0.0f ? _fLength / m_fMaxLength : 1.0f;
    if (auto* slider = m_slider.get()) slider->setValue(value);
}
