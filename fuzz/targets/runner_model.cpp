// A runner model ("Prefabs/Runner/<name>"): any text is read, and the runner is built through its
// registered template without a fault.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "fuzz/FuzzSupport.h"
#include "game/runner/layouts/RunnerModels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    world.putResource("Prefabs/Runner/fuzz.json", fuzz::bytesOf(data, size));

    engine::Runtime& runtime = world.harness().runtime();
    registerRunnerModelTemplates(runtime.templates(), runtime.resources());
    const auto templates = runnerModelTemplates();
    FUZZ_CHECK(templates.size() == 1, "the model file was not registered");
    engine::SceneObject* runner = runtime.templates().instantiate(templates.front());
    FUZZ_CHECK(runner, "the runner was not built");
    runner->destroyImmediate();
    // Destroyed objects are released between frame phases.
    world.harness().frame();
    return 0;
}
