// The log facade: text forms and the kept call stacks.

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "framework/app/GameScene.h"
#include "framework/logging/Debug.h"

using engine::testing::Harness;

// Visible in stack texts: not inlined, not file-local.
[[gnu::noinline]] void debugTestWarnFromAHelper() { Debug::LogWarning("second"); }

// Sends values through the Debug facade and reads them back from the Harness's log as text and
// level. The kept stacks are statics with one slot per level, so a warning replaces the last
// warning's stack and leaves the error's alone.
TEST(DebugFacade, WritesTextFormsAtTheirLevels) {
    Harness h;
    Debug::Log(42);
    Debug::Log(GAME_SCENE::prologue);
    Debug::Log(true);
    Debug::Log(std::string("text"));
    Debug::LogWarning("warn");
    Debug::LogError("err");
    auto log = h.log();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].text, "42");
    EXPECT_EQ(log[1].text, "prologue");
    EXPECT_EQ(log[2].text, "True");
    EXPECT_EQ(log[3].text, "text");
    EXPECT_EQ(log[4].level, engine::LogLevel::Warning);
    EXPECT_EQ(log[5].level, engine::LogLevel::Error);
}

TEST(DebugFacade, WarningsAndErrorsKeepTheirOwnStacks) {
    Harness h;
    Debug::LogWarning("first");
    // Copied, because the next warning overwrites the static and the two stacks could no longer be
    // compared.
    std::string first = Debug::lastWarningStacktrace;
    debugTestWarnFromAHelper();
    std::string second = Debug::lastWarningStacktrace;
    EXPECT_FALSE(second.empty());
    EXPECT_NE(first, second);
    // rfind with position 0 can match only at the very start, so this tests that the text begins
    // with the helper's name.
    EXPECT_EQ(second.rfind("debugTestWarnFromAHelper", 0), 0u) << second;  // innermost first
    Debug::LogError("an error");
    EXPECT_EQ(Debug::lastWarningStacktrace, second);
    EXPECT_FALSE(Debug::lastErrorStacktrace.empty());
    // Innermost first: this test's body appears in the stack text.
    EXPECT_NE(Debug::lastErrorStacktrace.find("TestBody"), std::string::npos) << Debug::lastErrorStacktrace;
}

TEST(DebugFacade, ANullMessageLogsNull) {
    Harness h;
    Debug::Log(static_cast<const char*>(nullptr));
    char* none = nullptr;
    Debug::LogWarning(none);
    // The four calls pass a const char*, a char*, a bare nullptr and a const int*. These types can
    // pick different overloads, and each must end in the same text without the pointer being read.
    Debug::LogError(nullptr);
    Debug::Log(static_cast<const int*>(nullptr));
    auto log = h.log();
    ASSERT_EQ(log.size(), 4u);
    for (const auto& line : log) EXPECT_EQ(line.text, "Null");
}
