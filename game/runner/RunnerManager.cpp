/*
 * Creates runner models from templates and keeps the list of template names to choose from. The
 * first manager becomes the shared instance and survives scene changes. Creating by selection or
 * at random also records the result as the current runner, while creating by type only returns it.
 */
#include "game/runner/RunnerManager.h"

#include <fmt/format.h>

#include "data/characters/CharacterDataManager.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "framework/logging/Debug.h"
#include "game/runner/layouts/RunnerModels.h"

namespace {

engine::SceneObject* instantiate(const std::string& path) {
    return engine::Runtime::current().templates().instantiate(path);
}

bool templateExists(const std::string& path) { return engine::Runtime::current().templates().has(path); }

}  // namespace

void RunnerManager::onCreate() {
    // A later manager leaves the first one in place and skips the rest of the setup.
    if (m_instatnce.get()) return;
    Debug::LogWarning("RunnerManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
    // A list that was filled beforehand is kept.
    if (m_arrayRunner.empty()) m_arrayRunner = runnerModelTemplates();
}

engine::SceneObject* RunnerManager::CreateRunner() { return CreateRunner_BySelect(); }

// Tries the selected character's model and falls back to the first template in the list. Returns
// null if no template is available or the instantiation gives nothing.
engine::SceneObject* RunnerManager::CreateRunner_BySelect() {
    auto* characters = CharacterDataManager::Instance();
    auto selected = characters ? characters->m_SelectCharacterData : nullptr;
    std::string path;
    if (!selected) {
        Debug::LogError("CreateRunner_BySelect : no character is selected");
    } else {
        // The resolved path is stored in the character data, so the template check is skipped next
        // time. If the template is missing the field stays empty, which leads to the fallback
        // below.
        if (selected->characterModel.empty()) {
            std::string wanted = kRunnerFolder + selected->modelpath;
            if (templateExists(wanted))
                selected->characterModel = wanted;
            else
                Debug::LogError(fmt::format("resource file not exist : {}", wanted));
        }
        path = selected->characterModel;
    }
    if (path.empty()) {
        if (m_arrayRunner.empty()) {
            Debug::LogError("CreateRunner_BySelect : no runner template to fall back to");
            return nullptr;
        }
        path = m_arrayRunner.front();
        Debug::LogWarning(fmt::format("CreateRunner_BySelect : using {}", path));
    }
    m_nowRunner = instantiate(path);
    if (!m_nowRunner.get()) Debug::LogError(fmt::format("resource file not exist : {}", path));
    // Comes after the model path may have been filled in above; it also runs when the fallback was
    // used.
    if (characters && selected) characters->SaveCharacterData();
    return m_nowRunner.get();
}

// Has no fallback: an unknown type gives null, and the current runner is not changed.
engine::SceneObject* RunnerManager::CreateRunnerByType(int nType) {
    auto* characters = CharacterDataManager::Instance();
    auto data = characters ? characters->GetCharacterDataByType(nType) : nullptr;
    if (!data) return nullptr;
    std::string path = kRunnerFolder + data->modelpath;
    engine::SceneObject* runner = instantiate(path);
    if (!runner) Debug::LogError(fmt::format("resource file not exist : {}", path));
    return runner;
}

std::string RunnerManager::GetRandomRunner() const {
    if (m_arrayRunner.empty()) return {};
    // The index must stay below the size, so the upper bound has to be exclusive: three templates
    // give 0, 1 or 2.
    int index = engine::Random::shared().range(0, static_cast<int>(m_arrayRunner.size()));
    return m_arrayRunner[static_cast<std::size_t>(index)];
}

engine::SceneObject* RunnerManager::CreateRunner_ByRandom() {
    // Checked first because GetRandomRunner returns an empty name for an empty list, which is no
    // template to instantiate.
    if (m_arrayRunner.empty()) return nullptr;
    m_nowRunner = instantiate(GetRandomRunner());
    return m_nowRunner.get();
}
