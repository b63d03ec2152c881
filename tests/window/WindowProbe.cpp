// A small program on the real engine and framework in a real window, for the window tests.
// By default it shows the stage-screen scene, reports the quit dialog's state on standard output
// and writes a screenshot whenever the dialog opens. With "choices" it shows the question board
// with the widest meanings of each course in turn, prints the rectangles of the buttons and of
// their drawn lines, and holds each course until the file "<DIR>/shot_<n>.done" appears (the
// test captures the window meanwhile).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/app/SceneControlManager.h"
#include "engine/platform/SdlBackend.h"
#include "framework/events/EventManager.h"
#include "framework/popups/WindowManager.h"
#include "data/words/Tbl_Word.h"
#include "engine/core/Scene.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/question/WordControlMgr.h"
#include "game/question/layouts/QuestionBoardLayout.h"

namespace {

// Opens a fixed 450 by 800 window, drives the engine by hand one runtime.frame() at a time, and
// talks to the test through lines on standard output. main sets up the runtime and then follows
// one of two paths: its own loop, which watches the quit dialog, or showChoices, which fills the
// board with texts from widestMeanings and prints its layout through printRect. Nothing is drawn
// or updated between frame() calls, so each wait must keep calling it. Lines the test waits on are
// flushed at once, since piped output would otherwise sit in the buffer.
void printRect(const char* kind, std::size_t index, const engine::Rect& r) {
    std::printf("%s %zu %.2f %.2f %.2f %.2f\n", kind, index, r.x, r.y, r.w, r.h);
}

// The meanings of every word table, the widest first.
std::vector<std::pair<std::string, std::vector<std::string>>> widestMeanings(const std::filesystem::path& resources) {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(resources / "Table"))
        if (entry.path().stem().string().rfind("WordTable_", 0) == 0) names.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order; sorting the names gives each course the same number
    // on every run.
    std::sort(names.begin(), names.end());
    engine::TextStyle style;
    style.fontSize = 28;
    for (const std::string& name : names) {
        std::vector<std::pair<int, std::string>> measured;
        Tbl_Word table("Table/" + name, "non");
        for (const auto& stage : table.GetTblWordDataStage_All())
            for (const auto& section : stage->listWordSection)
                for (const auto& word : *section->listWord)
                    measured.emplace_back(engine::TextRenderer::shared().measure(word->mean, style).width, word->mean);
        // Compares widths alone, so meanings of equal width may come out in either order.
        std::sort(measured.begin(), measured.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> texts;
        for (auto& m : measured) texts.push_back(m.second);
        out.emplace_back(name, texts);
    }
    return out;
}

// Returns 0 once each course shown has been captured and 1 at the first that was not, leaving the
// rest unshown.
int showChoices(engine::Runtime& runtime, const std::filesystem::path& dir) {
    engine::SceneObject* canvas = engine::ui::canvas("Canvas", 0);
    WordControlMgr* board = buildQuestionBoard(*canvas);
    runtime.frame();
    board->MakeAnswerButton();
    std::printf("ready\n");
    std::fflush(stdout);
    const auto courses = widestMeanings(runtime.resources().root());
    std::size_t n = 0;
    for (const auto& [name, meanings] : courses) {
        // Four buttons need four texts. A skipped course does not advance n, so the numbers in the
        // output and in the .done names have no gaps: if the second of three courses is too short,
        // the others are 0 and 1.
        if (meanings.size() < 4) continue;
        for (std::size_t i = 0; i < 4; ++i)
            if (auto* t = board->m_list_btn_answer[i].get()->sceneObject()->find("Text")->getComponent<engine::Text>())
                t->setText(meanings[i]);
        board->m_text_Mean.get()->setText(meanings[0]);
        // The rectangles below are read only after these frames have run with the new texts.
        for (int f = 0; f < 10; ++f) runtime.frame();
        std::printf("course %zu %s\n", n, name.c_str());
        for (std::size_t i = 0; i < 4; ++i) {
            engine::SceneObject* button = board->m_list_btn_answer[i].get()->sceneObject();
            printRect("button", i, runtime.ui().screenRectOf(button));
            for (const auto& line : button->find("Text")->getComponent<engine::Text>()->lineRects()) printRect("line", i, line);
        }
        printRect("prompt", 0, runtime.ui().screenRectOf(board->m_goMean.get()));
        for (const auto& line : board->m_text_Mean.get()->lineRects()) printRect("promptline", 0, line);
        // Printed after the course's rectangles, so a reader that sees this line already has all
        // of them.
        std::printf("showing %zu\n", n);
        std::fflush(stdout);
        // For the first course this is shot_0.done. A file left from an earlier run would end the
        // wait at once, so the directory must start without them.
        const auto done = dir / ("shot_" + std::to_string(n) + ".done");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(done) && std::chrono::steady_clock::now() < until && !runtime.hasQuit()) runtime.frame();
        // The wait also ends after 30 seconds or on quit, so the file itself decides whether the
        // capture happened.
        if (!std::filesystem::exists(done)) {
            std::printf("no capture of course %zu\n", n);
            return 1;
        }
        ++n;
    }
    std::printf("done %zu\n", n);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_probe DATA_DIR SCREENSHOT SECONDS | DATA_DIR DIR SECONDS choices\n");
        return 2;
    }
    engine::RuntimeConfig config;
    config.dataDir = argv[1];
    config.resourcesDir = defaultResourcesDir();
    std::string shot = argv[2];
    // Must be a number in both modes: std::stod throws on text it cannot parse, and nothing here
    // catches it.
    double seconds = std::stod(argv[3]);
    engine::Log::setStderr(false);
    engine::Runtime runtime(std::make_unique<engine::SdlBackend>(450, 800, "Lexidash window probe"), config);
    runtime.open();
    // Asked only after open(). The separate exit code 3 lets a caller tell a missing window from a
    // failed capture (1) or bad arguments (2).
    if (runtime.backend().headless()) {
        std::printf("no window\n");
        return 3;
    }
    registerGameScenes(runtime);
    if (argc > 4 && std::string(argv[4]) == "choices") return showChoices(runtime, argv[2]);
    // The loading scene would have placed it.
    engine::SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
    EventManager::checkInstance();
    WindowManager::Instance()->Ready();
    runtime.scenes().loadScene("StageSection");
    bool wasOpen = false;
    int shots = 0;
    // No frame has run yet on this path; the first comes in the loop below.
    std::printf("ready\n");
    std::fflush(stdout);
    while (!runtime.hasQuit()) {
        if (runtime.realTime() >= seconds) runtime.requestQuit();
        runtime.frame();
        bool open = WindowManager::Instance()->isEscapeOn();
        // Acts on changes only: a dialog open for 50 frames gives one capture and one "open" line,
        // then one "closed" line.
        if (open != wasOpen) {
            // The dialog is drawn from the frame after it opened; capture a few frames later.
            if (open) runtime.backend().captureNextFrame(shot);
            // No frame runs between the capture request and this line, so a reader should wait for
            // the screenshot file rather than expect it on seeing "open".
            std::printf("quit dialog: %s\n", open ? "open" : "closed");
            std::fflush(stdout);
            wasOpen = open;
            ++shots;
        }
    }
    return 0;
}
