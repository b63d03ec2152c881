#pragma once
// The messenger's share plug-in. Only the registered instance talks to it: at start it asks
// whether the messenger is installed, and the answer ("true" or "false") comes back later on
// the main thread. On the desktop there is no messenger: the plug-in always answers "false",
// so the callers take their other branch, and a share request is only logged.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "framework/core/ComponentBase.h"

// The bridge to the plug-in object; `call` runs the plug-in method by name.
class KakaoPluginBridge {
public:
    virtual ~KakaoPluginBridge() = default;
    virtual void call(const std::string& funcName, const std::string& param) = 0;
};

class KakaoLinkManager : public ComponentBase {
public:
    static constexpr const char* kDefaultMessengerPackage = "com.kakao.talk";

    static KakaoLinkManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    bool isKakaoInstalled() const { return m_isKakaoInstalled; }
    void ShareKakao();
    void RequestToAndroid(const std::string& funcName, const std::string& param);

    // Answers from the plug-in, delivered on the main thread.
    void resultInstalledCheck(const std::string& result);
    void callFromAndroid(const std::string& msg);

    // The messenger package id: the "messenger_package_id" setting.
    static std::string MessengerPackageId();

    static inline engine::Handle<KakaoLinkManager> m_instatnce;
    bool m_isKakaoInstalled = false;
    bool m_isKakaoDisable = true;
    // Made at the first request.
    std::shared_ptr<KakaoPluginBridge> ajo;
};
