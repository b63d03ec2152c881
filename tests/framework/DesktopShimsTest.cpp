// The desktop window shims answer "not supported" and start nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/core/CommonUtility.h"
#include "framework/desktop/DesktopShims.h"

using engine::testing::Harness;

TEST(DesktopShims, EveryCallAnswersNotSupported) {
    Harness h;
    VelkinGameHook::setWindowScale(640, 480);
    VelkinGameHook::minimizeWindow();
    EXPECT_EQ(WindowHandleManager::getHandle(), 0);

    const std::vector<std::uint8_t> bytes{'a', 0};
    EXPECT_EQ(VelkinIWebBrowser::executeIWebBrowser(bytes, 10, 10), 0);
    EXPECT_EQ(VelkinIWebBrowser::executeIWebBrowser(std::nullopt, 10, 10), 0);
    VelkinIWebBrowser::setForegroundWindow(42);
    EXPECT_EQ(VelkinIWebBrowser::executeInternetExplorer("https://example.invalid/한", 800, 600), 0);
    // Logged once per run, however often it is called.
    EXPECT_EQ(h.countLogged("VelkinIWebBrowser: not supported"), 1u);
    h.frame(10);  // no delayed bring-to-front for a window that does not exist
    EXPECT_EQ(h.countLogged("VelkinIWebBrowser: not supported"), 1u);

    EXPECT_FALSE(CommonUtility::openURL_IE("https://example.invalid/"));
    EXPECT_TRUE(h.logged("openURL_IE: not supported"));
}
