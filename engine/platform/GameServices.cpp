/*
 * Keeps best scores and achievement progress by id, in memory and in a small text file, and
 * supplies a recording version for tests. The local service loads the file when constructed, takes
 * reports only while signed in, and rewrites the whole file on each accepted report. Completions
 * are posted to the main-thread queue instead of being called directly.
 */
#include "engine/platform/GameServices.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace {

RunScoped<std::shared_ptr<GameServicesPlatform>> g_platform;

// An empty `done` is dropped here, so callers may pass none.
void later(std::function<void(bool)> done, bool result) {
    if (!done) return;
    MainThreadQueue::post([done = std::move(done), result] { done(result); });
}

}  // namespace

// Built on first use: with a service set beforehand, the local one is not created and its file not
// read.
GameServicesPlatform& GameServicesPlatform::shared() {
    auto& platform = g_platform.get();
    if (!platform) platform = std::make_shared<LocalGameServices>(Runtime::current().dataFolder());
    return *platform;
}

void GameServicesPlatform::setShared(std::shared_ptr<GameServicesPlatform> platform) { g_platform.get() = std::move(platform); }

LocalGameServices::LocalGameServices(const DataFolder& folder) : m_folder(folder) { load(); }

// The file parts fields by spaces and records by line breaks, so an id holding either could not be
// read back. Bytes outside ASCII fail too, whether char is signed or not.
bool LocalGameServices::validId(std::string_view id) {
    if (id.empty() || id.size() > 200) return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

void LocalGameServices::load() {
    if (!m_folder.exists(kFileName)) return;
    auto text = m_folder.readFile(kFileName);
    if (!text) {
        // The next save would replace it: keep it for a look instead.
        auto aside = m_folder.setAside(kFileName);
        Log::error(fmt::format("{} is unreadable; set aside as {}", kFileName, aside.value_or("(could not move it)")));
        return;
    }
    std::istringstream in(*text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string kind, id, value, rest;
        fields >> kind >> id >> value;
        // A further word spoils the line: "score easy 120" passes, "score easy 120 5" does not.
        bool ok = validId(id) && !value.empty() && !(fields >> rest);
        if (ok && kind == "score") {
            std::int64_t score = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), score);
            // The number must use up the whole word, so "12x" is refused. If an id is repeated,
            // the later line wins.
            ok = ec == std::errc() && end == value.data() + value.size();
            if (ok) m_scores[id] = score;
        } else if (ok && kind == "achievement") {
            double progress = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), progress);
            // Out-of-range progress is skipped here, whereas reportProgress clamps it.
            ok = ec == std::errc() && end == value.data() + value.size() && progress >= 0 && progress <= 100;
            if (ok) m_progress[id] = progress;
        } else {
            ok = false;
        }
        if (!ok) Log::error(fmt::format("{} line {} is not a score or an achievement; skipped", kFileName, lineNumber));
    }
}

bool LocalGameServices::save() const {
    std::string text;
    for (const auto& [id, score] : m_scores) text += fmt::format("score {} {}\n", id, score);
    for (const auto& [id, progress] : m_progress) text += fmt::format("achievement {} {}\n", id, progress);
    return m_folder.writeFileAtomic(kFileName, text);
}

void LocalGameServices::authenticate(std::function<void(bool)> done) {
    m_signedIn = true;
    later(std::move(done), true);
}

// While signed out it answers false without a log line; only a bad id is logged.
void LocalGameServices::reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) {
    if (!m_signedIn || !validId(leaderboardId)) {
        if (m_signedIn) Log::error("score not kept: the leaderboard id is not a plain word");
        return later(std::move(done), false);
    }
    auto it = m_scores.find(leaderboardId);
    if (it == m_scores.end() || it->second < score) m_scores[leaderboardId] = score;
    // `done` tells whether the file was written, not whether the score was a new best: 80 after
    // 100 leaves 100 and still saves.
    later(std::move(done), save());
}

void LocalGameServices::reportProgress(const std::string& achievementId, double progress) {
    if (!m_signedIn) return;
    if (!validId(achievementId)) {
        Log::error("progress not kept: the achievement id is not a plain word");
        return;
    }
    // Clamped before comparing, so 130 is kept as 100 and a later 60 changes nothing.
    progress = std::clamp(progress, 0.0, 100.0);
    auto it = m_progress.find(achievementId);
    if (it == m_progress.end() || it->second < progress) m_progress[achievementId] = progress;
    save();
}

// A sign-in set to fail also makes later score reports complete with false.
void FakeGameServices::authenticate(std::function<void(bool)> done) {
    ++signIns;
    signedIn = signInSucceeds;
    later(std::move(done), signInSucceeds);
}

// Recorded even while signed out; only the completion depends on the sign-in.
void FakeGameServices::reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) {
    scores.push_back({leaderboardId, score});
    later(std::move(done), signedIn);
}

void FakeGameServices::reportProgress(const std::string& achievementId, double value) {
    progress.emplace_back(achievementId, value);
}

// Folds the recorded calls into the best per board: 30, 50 and 40 give 50.
std::map<std::string, std::int64_t> FakeGameServices::leaderboards() const {
    std::map<std::string, std::int64_t> out;
    for (const auto& s : scores) out[s.id] = std::max(out[s.id], s.value);
    return out;
}

std::map<std::string, double> FakeGameServices::achievements() const {
    std::map<std::string, double> out;
    for (const auto& [id, value] : progress) out[id] = std::max(out[id], value);
    return out;
}

}  // namespace engine
