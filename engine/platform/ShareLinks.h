#pragma once
// Opening web and store addresses for sharing, reviews and store pages. Every address goes
// through `openLink`, which refuses schemes other than http, https and the two store schemes;
// what passes goes to the run's `LinkOpener` (the browser on the desktop, a recorder in tests).

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kLinkSchemes[] = {"http", "https", "itms-apps", "onestore"};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const std::string& url) = 0;

    // One per run; the desktop opener unless a test set another.
    static LinkOpener& shared();
    static void setShared(std::shared_ptr<LinkOpener> opener);
};

// The desktop: the browser or the registered handler of the store scheme (engine::openUrl).
class BrowserLinkOpener final : public LinkOpener {
public:
    bool open(const std::string& url) override;
};

// Records the addresses it was asked to open.
class FakeLinkOpener final : public LinkOpener {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_opened;
};

// False (logged) for a scheme outside kLinkSchemes; the opener is not asked then.
bool openLink(const std::string& url);

}  // namespace engine
