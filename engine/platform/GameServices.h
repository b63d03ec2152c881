#pragma once
// The game-services platform: sign-in, leaderboard scores and achievement progress. Reached
// through `GameServicesPlatform::shared()` (one per run, replaceable for tests). On the desktop
// the sign-in succeeds locally and the scores and progress are kept in a file of the data
// folder ("game_services.txt", replaced atomically), so the boards can be shown.
// Completions arrive later, on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder;

class GameServicesPlatform {
public:
    virtual ~GameServicesPlatform() = default;
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    // Ignored (completion false) while signed out.
    virtual void reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) = 0;
    virtual void reportProgress(const std::string& achievementId, double progress) = 0;
    virtual void signOut() = 0;
    // Best score per board and progress per achievement, by id.
    virtual std::map<std::string, std::int64_t> leaderboards() const = 0;
    virtual std::map<std::string, double> achievements() const = 0;

    static GameServicesPlatform& shared();
    static void setShared(std::shared_ptr<GameServicesPlatform> platform);
};

// Ids are one word of printable text; a board keeps its best score, an achievement its highest
// progress (at most 100). Lines of the file: "score <id> <value>", "achievement <id> <value>".
class LocalGameServices final : public GameServicesPlatform {
public:
    static constexpr const char* kFileName = "game_services.txt";

    explicit LocalGameServices(const DataFolder& folder);

    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return m_signedIn; }
    void reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) override;
    void reportProgress(const std::string& achievementId, double progress) override;
    void signOut() override { m_signedIn = false; }
    std::map<std::string, std::int64_t> leaderboards() const override { return m_scores; }
    std::map<std::string, double> achievements() const override { return m_progress; }

    static bool validId(std::string_view id);

private:
    void load();
    bool save() const;

    const DataFolder& m_folder;
    bool m_signedIn = false;
    std::map<std::string, std::int64_t> m_scores;
    std::map<std::string, double> m_progress;
};

// Records what it was asked; the sign-in answers `signInSucceeds`.
class FakeGameServices final : public GameServicesPlatform {
public:
    struct Score {
        std::string id;
        std::int64_t value;
        bool operator==(const Score&) const = default;
    };

    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return signedIn; }
    void reportScore(const std::string& leaderboardId, std::int64_t score, std::function<void(bool)> done) override;
    void reportProgress(const std::string& achievementId, double progress) override;
    void signOut() override { signedIn = false; }
    std::map<std::string, std::int64_t> leaderboards() const override;
    std::map<std::string, double> achievements() const override;

    bool signInSucceeds = true;
    bool signedIn = false;
    int signIns = 0;
    std::vector<Score> scores;
    std::vector<std::pair<std::string, double>> progress;
};

}  // namespace engine
