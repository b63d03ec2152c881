// Sharing and store links: the escaping of share values, the pages built from the settings,
// this build's store link, the schemes that may be opened, and the messenger on the desktop.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Settings.h"
#include "engine/platform/ShareLinks.h"
#include "services/sharing/KakaoLinkManager.h"
#include "services/sharing/MarketManager.h"
#include "services/sharing/SnsManager.h"
#include "ServicesWorld.h"

namespace {

// Checks the share and store managers by the exact addresses they hand to a recording link opener,
// so no browser is needed. Sites puts invented hosts and ids into the process-wide settings, the
// fixture then builds a world and installs a fresh opener, and a test makes the manager it needs
// and calls it. Share addresses are compared as whole strings, so parameter order and escaping
// count as much as the values. The messenger test reads the log instead, because the plug-in calls
// leave their trace there.
const char* const kKeys[] = {"play_store_host", "app_store_host", "app_store_app_id", "onestore_app_id",
                             "twitter_host",    "facebook_host",  "facebook_app_id",  "share_picture_url",
                             "share_redirect_url", "photo_site_url", "messenger_package_id"};

// The settings are one shared object that outlives a test, so the destructor blanks every key in
// kKeys. It writes empty strings and does not bring back values set earlier.
struct Sites {
    Sites() {
        auto& s = engine::Settings::shared();
        s.set("play_store_host", "play.test");
        s.set("app_store_host", "apps.test");
        s.set("app_store_app_id", "123456");
        // Kept as text: the ONE store link is expected to end in 0000777, and a number would lose
        // the leading zeros.
        s.set("onestore_app_id", "0000777");
        s.set("twitter_host", "tweet.test");
        s.set("facebook_host", "feed.test");
        s.set("facebook_app_id", "98765");
        s.set("share_picture_url", "https://img.test/p.png");
        s.set("share_redirect_url", "https://feed.test/");
        s.set("photo_site_url", "https://photo.test/");
    }
    ~Sites() {
        for (const char* key : kKeys) engine::Settings::shared().set(key, "");
    }
};

// Member order matters: sites comes before w, so the settings are filled before the world is
// constructed and blanked after it is destroyed.
struct SharingTest : ::testing::Test {
    Sites sites;
    services_test::World w;
    std::shared_ptr<engine::FakeLinkOpener> opener = std::make_shared<engine::FakeLinkOpener>();

    void SetUp() override { engine::LinkOpener::setShared(opener); }
    static constexpr const char* kPlay = "https://play.test/store/apps/details?id=com.quorvel.lexidash";
    static constexpr const char* kApp = "itms-apps://apps.test/app/id123456";
};

}  // namespace

TEST(ShareEscaping, ValuesAreEscapedForAShareAddress) {
    // Spaces become plus signs, hex digits are lower case, and text is escaped byte by byte: the
    // two Korean letters are six UTF-8 bytes and give six escapes.
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Lexidash 3stage 812m", "Lexidash+3stage+812m"},
        {"a\nb", "a%0ab"},
        {"fish & chips", "fish+%26+chips"},
        {"https://x.test/a?b=c", "https%3a%2f%2fx.test%2fa%3fb%3dc"},
        {"\"`@;<>'\\!#%+$,{}|^[]", "%22%60%40%3b%3c%3e%27%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d"},
        {"단어", "%eb%8b%a8%ec%96%b4"},
        {"-._~*()", "-._~*()"},
        {"\x7f\t", "%7f%09"},
    };
    for (const auto& c : cases) EXPECT_EQ(SnsManager::EscapeURL(c.text), c.escaped) << c.text;
}

TEST_F(SharingTest, TheTweetCarriesTheTextAndBothStoreLinks) {
    auto* sns = w.make<SnsManager>("SnsManager");
    sns->ShareToTwitter("Lexidash 3stage 812m", "en");
    const std::string message = std::string("Lexidash 3stage 812m\n\nGet the game:\n") + kPlay + "\n\n" + kApp + "\n";
    // Comparing with a one-element list also proves that the call opened exactly one address.
    EXPECT_EQ(opener->opened(),
              std::vector<std::string>{"https://tweet.test/intent/tweet?text=" + SnsManager::EscapeURL(message) + "&lang=en"});
}

TEST_F(SharingTest, TheFeedDialogCarriesItsSixValuesInOrder) {
    auto* sns = w.make<SnsManager>("SnsManager");
    sns->PostingFaceBook("testname", "testcaption", "testdesc");
    // Both store links travel as one value: they are joined by a newline first and escaped once,
    // so the break arrives as %0a inside link.
    const std::string e = SnsManager::EscapeURL(std::string(kPlay) + "\n" + kApp);
    EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://feed.test/dialog/feed?app_id=98765&link=" + e +
                                                         "&name=testname&caption=testcaption&description=testdesc"
                                                         "&picture=https%3a%2f%2fimg.test%2fp.png"
                                                         "&redirect_uri=https%3a%2f%2ffeed.test%2f"});
    sns->OpenInstagram();
    // The feed address is still first in the recorder, so only the newest entry is compared.
    EXPECT_EQ(opener->opened().back(), "https://photo.test/");
}

TEST(SharingLinks, TheGameLinkFollowsTheStoreOfTheBuild) {
    // Made by hand because the fixture is not used: each case needs a world of its own, and the
    // last one a world without a MarketManager.
    Sites sites;
    const std::string play = "https://play.test/store/apps/details?id=com.quorvel.lexidash";
    struct Case {
        const char* name;
        bool market;
        marketType type;
        const char* link;
    } cases[] = {
        {"Android", true, marketType::Android_IOS, play.c_str()},
        {"one store", true, marketType::ONE_STORE, "onestore://common/product/0000777"},
        {"no market manager", false, marketType::Android_IOS, play.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services_test::World fresh;
        auto opener = std::make_shared<engine::FakeLinkOpener>();
        engine::LinkOpener::setShared(opener);
        if (c.market) {
            auto* object = engine::SceneObject::create("MarketManager");
            // Set on the component in its scene, before it registers.
            engine::Runtime::CreationBatch batch(fresh.h.runtime());
            object->addComponent<MarketManager>()->m_marketType = c.type;
        }
        auto* sns = fresh.make<SnsManager>("SnsManager");
        EXPECT_EQ(sns->gameLink(), c.link);
        // The tweet still carries the Android and second-platform links.
        sns->ShareToTwitter("x", "en");
        // Stops the test before back() is called on an empty list.
        ASSERT_EQ(opener->opened().size(), 1u);
        EXPECT_NE(opener->opened().back().find(SnsManager::EscapeURL(play)), std::string::npos);
    }
}

TEST_F(SharingTest, OnlyWebAndStoreSchemesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://a.test/", true},
        {"http://a.test/", true},
        {"itms-apps://apps.test/app/id1", true},
        {"ONESTORE://common/product/1", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://x", false},
        {"", false},
        {"no scheme", false},
    };
    for (const auto& c : cases) {
        // The recorder keeps its list across the cases, so each is judged by growth: one more
        // entry for an opened address, none for a refused one.
        const std::size_t before = opener->opened().size();
        EXPECT_EQ(engine::openLink(c.url), c.opened) << c.url;
        EXPECT_EQ(opener->opened().size(), before + (c.opened ? 1 : 0)) << c.url;
    }
}

TEST_F(SharingTest, AnUnconfiguredSiteOpensNothing) {
    // Replaces what Sites has set; an empty value counts as a site that is not configured.
    engine::Settings::shared().set("twitter_host", "");
    engine::Settings::shared().set("photo_site_url", "");
    auto* sns = w.make<SnsManager>("SnsManager");
    sns->ShareToTwitter("x", "en");
    sns->OpenInstagram();
    EXPECT_TRUE(opener->opened().empty());
    EXPECT_TRUE(w.h.logged("share address not configured; nothing opened"));
}

TEST_F(SharingTest, OnTheDesktopTheMessengerIsNotInstalled) {
    auto* kakao = w.make<KakaoLinkManager>("KakaoLinkManager");
    kakao->m_isKakaoInstalled = true;  // as if an earlier answer had said so
    w.h.frame(2);
    EXPECT_FALSE(kakao->isKakaoInstalled()) << "the installed check answered false";
    EXPECT_TRUE(w.h.logged("Kakao plug-in : CheckAppInstalled (com.kakao.talk)"));

    struct Case {
        const char* answer;
        bool installedAfter;
    } cases[] = {{"true", true}, {"TRUE", true}, {"yes", true}, {"false", false}, {"yes", false}};
    // The cases share one component and their order matters: "yes" leaves the flag as it was, so
    // it reads true after "TRUE" and false after "false".
    for (const auto& c : cases) {
        kakao->resultInstalledCheck(c.answer);
        EXPECT_EQ(kakao->isKakaoInstalled(), c.installedAfter) << c.answer;
    }

    // The last case left the flag false, yet both calls still log a request: ShareKakao does not
    // depend on the installed answer.
    kakao->ShareKakao();
    kakao->ShareKakao();
    EXPECT_EQ(w.h.countLogged("Kakao plug-in : ShareWithKakao (request share kakao)"), 2u);

    // A later copy never asks the plug-in.
    w.h.clearLog();
    auto* copy = w.make<KakaoLinkManager>("KakaoLinkManager (copy)");
    w.h.frame(2);
    EXPECT_TRUE(copy->m_isKakaoDisable);
    EXPECT_FALSE(w.h.logged("Kakao plug-in : CheckAppInstalled (com.kakao.talk)"));
}
