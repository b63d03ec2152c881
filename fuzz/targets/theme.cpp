// A stage theme ("Themes/<name>"): any text is read, and its theme, pieces and obstacle kinds are
// built through the registered templates, without a fault and in bounded time and memory.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "fuzz/FuzzSupport.h"
#include "game/world/StageTheme.h"
#include "game/world/layouts/StageThemes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzz::World::get();
    world.reset();
    const auto text = fuzz::bytesOf(data, size);
    const std::string name = stageThemeNames().front();
    world.putResource("Themes/" + name + ".json", text);

    engine::Runtime& runtime = world.harness().runtime();
    registerStageThemeTemplates(runtime.templates(), runtime.resources());

    std::vector<std::string> paths = {stageThemeTemplate(name)};
    std::vector<std::string> problems;
    if (auto theme = StageTheme::parse(text, problems)) {
        for (std::size_t i = 0; i < theme->pieces.size(); ++i)
            paths.push_back(fmt::format("{}/Piece{}", stageThemeTemplate(name), i));
        for (const ThemeKind& kind : theme->obstacles) paths.push_back(stageThemeTemplate(name) + "/Obstacle/" + kind.kind);
    }
    for (const std::string& path : paths) {
        engine::SceneObject* object = runtime.templates().instantiate(path);
        FUZZ_CHECK(object, "a registered template was not built: " + path);
        object->destroyImmediate();
    }
    // Destroyed objects are released between frame phases.
    world.harness().frame();
    return 0;
}
