// The local game-services file (LocalGameServices): any bytes load without a fault, the file is
// kept (in place or set aside), and a save reads back as the scores and progress that were saved.
#include <cstdint>
#include <limits>

#include "engine/platform/GameServices.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    const auto input = fuzz::bytesOf(data, size);
    const std::string name = engine::LocalGameServices::kFileName;
    world.putData(name, input);
    const engine::DataFolder& folder = world.harness().runtime().dataFolder();

    engine::LocalGameServices first(folder);
    FUZZ_CHECK(world.keeps(name, input), "the file is neither in place nor set aside after a read");
    const auto scores = first.leaderboards();
    const auto progress = first.achievements();
    for (const auto& [id, value] : scores) FUZZ_CHECK(engine::LocalGameServices::validId(id), "a board id is not a word");
    for (const auto& [id, value] : progress) {
        FUZZ_CHECK(engine::LocalGameServices::validId(id), "an achievement id is not a word");
        FUZZ_CHECK(value >= 0.0 && value <= 100.0, "an achievement's progress is outside 0 to 100");
    }

    // A report that changes nothing still rewrites the file.
    first.authenticate({});
    if (!progress.empty())
        first.reportProgress(progress.begin()->first, 0.0);
    else if (!scores.empty())
        first.reportScore(scores.begin()->first, std::numeric_limits<std::int64_t>::min(), {});
    else
        return 0;
    FUZZ_CHECK(first.leaderboards() == scores && first.achievements() == progress, "a report that changes nothing changed the values");

    engine::LocalGameServices second(folder);
    FUZZ_CHECK(second.leaderboards() == scores, "the saved scores read back different");
    FUZZ_CHECK(second.achievements() == progress, "the saved progress reads back different");
    return 0;
}
