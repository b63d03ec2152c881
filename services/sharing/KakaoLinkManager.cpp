#include "services/sharing/KakaoLinkManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/platform/MainThreadQueue.h"
#include "framework/logging/Debug.h"

namespace {

// The desktop has no messenger: the installed check answers "false" (on the main thread,
// later, as the plug-in would), a share is only logged.
class DesktopKakaoBridge final : public KakaoPluginBridge {
public:
    explicit DesktopKakaoBridge(engine::Handle<KakaoLinkManager> owner) : m_owner(owner) {}
    void call(const std::string& funcName, const std::string& param) override {
        Debug::Log("Kakao plug-in : " + funcName + " (" + param + ")");
        if (funcName != "CheckAppInstalled") return;
        engine::Handle<KakaoLinkManager> owner = m_owner;
        engine::MainThreadQueue::post([owner] {
            if (auto* manager = owner.get()) manager->resultInstalledCheck("false");
        });
    }

private:
    engine::Handle<KakaoLinkManager> m_owner;
};

}  // namespace

std::string KakaoLinkManager::MessengerPackageId() {
    // An empty value counts as unset: the plug-in needs a package to look for.
    const std::string id = engine::Settings::shared().get("messenger_package_id", "");
    return id.empty() ? kDefaultMessengerPackage : id;
}

void KakaoLinkManager::onCreate() {
    if (m_instatnce.get()) return;
    Debug::LogWarning("KakaoLinkManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
    m_isKakaoDisable = false;
}

void KakaoLinkManager::start() {
    if (m_isKakaoDisable) return;
    RequestToAndroid("CheckAppInstalled", MessengerPackageId());
}

void KakaoLinkManager::ShareKakao() { RequestToAndroid("ShareWithKakao", "request share kakao"); }

void KakaoLinkManager::RequestToAndroid(const std::string& funcName, const std::string& param) {
    // Set up once; each request then posts exactly one call.
    if (!ajo) ajo = std::make_shared<DesktopKakaoBridge>(engine::Handle<KakaoLinkManager>(this));
    ajo->call(funcName, param);
}

void KakaoLinkManager::resultInstalledCheck(const std::string& result) {
    if (result == "true") m_isKakaoInstalled = true;
    else if (result == "false") m_isKakaoInstalled = false;
}

void KakaoLinkManager::callFromAndroid(const std::string&) {}
