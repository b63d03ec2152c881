#include "framework/legacy/GameHandler.h"

#include "engine/core/Time.h"

void GameHandler::onCreate() { setInstance(); }

float GameHandler::TimeFactor() {
    GameHandler* h = Instance();
    return h->freezeCount <= 0 ? h->timeFactor : 0.0f;
}

float GameHandler::DeltaTime() { return engine::Time::deltaTime() * TimeFactor(); }

void GameHandler::FreezeTime(bool b) {
    GameHandler* h = Instance();
    // Wrapping is out of reach in practice; the count stays defined all the same.
    h->freezeCount = static_cast<int>(static_cast<unsigned>(h->freezeCount) + (b ? 1u : ~0u));
}

void GameHandler::PauseGame(bool pause) {
    Instance()->pauseGame = pause;
    FreezeTime(pause);
}

void GameHandler::SetPlayer(engine::SceneObject* obj) {
    GameHandler* h = Instance();
    engine::SceneObject* stored = h->playerObject.get();
    // Setting the player it already holds must not destroy that player.
    if (stored && stored != obj) stored->destroyImmediate();
    h->playerObject = obj;
}

std::optional<std::string> GameHandler::GetVariable(const std::string& key) {
    auto& table = Instance()->variables;
    auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

void GameHandler::SetVariable(const std::string& key, const std::string& value) {
    Instance()->variables.insert_or_assign(key, value);
}

bool GameHandler::CheckVariable(const std::string& key, const std::string& value) {
    auto stored = GetVariable(key);
    return stored && *stored == value;
}

float GameHandler::GetNumberVariable(const std::string& key) {
    auto& table = Instance()->numberVariables;
    auto found = table.find(key);
    return found == table.end() ? 0.0f : found->second;
}

void GameHandler::SetNumberVariable(const std::string& key, float value) {
    Instance()->numberVariables.insert_or_assign(key, value);
}

bool GameHandler::CheckNumberVariable(const std::string& key, float value, ValueCheck type) {
    auto& table = Instance()->numberVariables;
    auto found = table.find(key);
    if (found == table.end()) return false;
    switch (type) {
    case ValueCheck::EQUALS: return found->second == value;
    case ValueCheck::LESS: return found->second < value;
    case ValueCheck::GREATER: return found->second > value;
    }
    return false;
}

int GameHandler::GetValue(int id, const IntTable& table) {
    auto found = table.find(id);
    return found == table.end() ? 0 : found->second;
}
