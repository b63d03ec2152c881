// The texts of the question board stay inside their boxes for the widest words and meanings of
// every shipped course, at the window's size and at the design size: every drawn line lies
// inside the border of its button or panel and clear of the button's highlight stripe.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/words/Tbl_Word.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "framework/widgets/ButtonPointerDown.h"
#include "game/question/WordControlMgr.h"
#include "game/question/layouts/QuestionBoardLayout.h"

namespace {

using engine::Rect;
using engine::SceneObject;

// A part of a sprite in its own pixels (x right, y down), as drawn in its SVG.
struct SpriteBox {
    float x0, y0, x1, y1;
};
// The choice button (540 x 84): inside its border, and its highlight stripe.
constexpr SpriteBox kChoiceInside{6.5f, 6.5f, 533.5f, 69.5f};
constexpr SpriteBox kChoiceStripe{20, 11, 80, 19};
// The prompt panel (540 x 130): inside its border.
constexpr SpriteBox kPromptInside{6.5f, 6.5f, 533.5f, 115.5f};

// `box` of a sprite drawn over the screen rectangle `r` of its `w` x `h` sprite.
Rect onScreen(const Rect& r, float w, float h, SpriteBox box) {
    const float sx = r.w / w, sy = r.h / h;
    return Rect{r.x + box.x0 * sx, r.y + box.y0 * sy, (box.x1 - box.x0) * sx, (box.y1 - box.y0) * sy};
}
bool inside(const Rect& line, const Rect& box) {
    return line.x >= box.x - 0.5f && line.y >= box.y - 0.5f && line.x + line.w <= box.x + box.w + 0.5f &&
           line.y + line.h <= box.y + box.h + 0.5f;
}
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
std::string describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

struct Course {
    std::string table;                  // resource path without the extension
    std::vector<std::string> meanings;  // the widest first
    std::vector<std::string> words;
};

// Every shipped word table, with its texts ordered by their width on one line at `fontSize`.
std::vector<Course> courses(int fontSize) {
    std::vector<Course> out;
    const std::filesystem::path folder = std::filesystem::path(LEXI_RESOURCES) / "Table";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("WordTable_", 0) != 0) continue;
        Course course{"Table/" + name, {}, {}};
        Tbl_Word table(course.table, "non");
        for (const auto& stage : table.GetTblWordDataStage_All())
            for (const auto& section : stage->listWordSection)
                for (const auto& word : *section->listWord) {
                    course.meanings.push_back(word->mean);
                    course.words.push_back(word->alphabet);
                }
        engine::TextStyle style;
        style.fontSize = fontSize;
        auto& text = engine::Runtime::current().text();
        for (auto* list : {&course.meanings, &course.words}) {
            std::vector<std::pair<int, std::string>> measured;
            for (auto& s : *list) measured.emplace_back(text.measure(s, style).width, s);
            std::sort(measured.begin(), measured.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            list->clear();
            for (auto& [w, s] : measured) list->push_back(s);
        }
        out.push_back(std::move(course));
    }
    std::sort(out.begin(), out.end(), [](const Course& a, const Course& b) { return a.table < b.table; });
    return out;
}

class BoardTextFitTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (engine::TextRenderer::findFont().empty()) GTEST_SKIP() << "no font installed";
        h.backend().setScreenSize(GetParam().first, GetParam().second);
        registerQuestionTemplates(h.runtime().templates());
        canvas = engine::ui::canvas("Canvas", 0);
        mgr = buildQuestionBoard(*canvas);
        h.frame();
        mgr->MakeAnswerButton();
        ASSERT_EQ(mgr->m_list_btn_answer.size(), 4u);
    }

    engine::Text* labelOf(engine::Handle<ButtonPointerDown>& button) {
        return button.get()->sceneObject()->find("Text")->getComponent<engine::Text>();
    }

    // Every line of `label` inside `box` and clear of `avoid`; the text is drawn and readable.
    void expectInside(engine::Text* label, const Rect& box, const Rect* avoid, const std::string& text) {
        SCOPED_TRACE(text);
        const auto lines = label->lineRects();
        ASSERT_FALSE(lines.empty());
        for (const Rect& line : lines) {
            EXPECT_TRUE(inside(line, box)) << describe(line) << " outside " << describe(box);
            if (avoid) {
                EXPECT_FALSE(overlaps(line, *avoid)) << describe(line) << " over " << describe(*avoid);
            }
        }
        EXPECT_GE(label->renderedFontSize(), label->minFontSize - 0.5f);
    }

    engine::testing::Harness h{[] {
        engine::testing::HarnessOptions o;
        o.resources = LEXI_RESOURCES;
        return o;
    }()};
    SceneObject* canvas = nullptr;
    WordControlMgr* mgr = nullptr;
};

}  // namespace

TEST_P(BoardTextFitTest, ChoiceLabelsStayInsideTheirButtons) {
    auto& ui = h.runtime().ui();
    const auto all = courses(28);
    ASSERT_GE(all.size(), 10u);
    for (const Course& course : all) {
        SCOPED_TRACE(course.table);
        ASSERT_GE(course.meanings.size(), 4u);
        for (const auto* list : {&course.meanings, &course.words}) {
            for (std::size_t i = 0; i < 4; ++i) labelOf(mgr->m_list_btn_answer[i])->setText((*list)[i]);
            h.frame();
            for (std::size_t i = 0; i < 4; ++i) {
                const Rect button = ui.screenRectOf(mgr->m_list_btn_answer[i].get()->sceneObject());
                const Rect face = onScreen(button, 540, 84, kChoiceInside);
                const Rect stripe = onScreen(button, 540, 84, kChoiceStripe);
                expectInside(labelOf(mgr->m_list_btn_answer[i]), face, &stripe, (*list)[i]);
            }
        }
    }
}

TEST_P(BoardTextFitTest, ThePromptStaysInsideItsPanel) {
    auto* prompt = mgr->m_text_Mean.get();
    ASSERT_NE(prompt, nullptr);
    for (const Course& course : courses(40)) {
        SCOPED_TRACE(course.table);
        for (const std::string& text : {course.meanings[0], course.meanings[1], course.words[0]}) {
            prompt->setText(text);
            h.frame();
            const Rect panel = h.runtime().ui().screenRectOf(mgr->m_goMean.get());
            expectInside(prompt, onScreen(panel, 540, 130, kPromptInside), nullptr, text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, BoardTextFitTest,
                         ::testing::Values(std::pair{450, 800}, std::pair{720, 1280}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
