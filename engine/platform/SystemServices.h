#pragma once
// What the device offers beyond the window: the clipboard, the host's own addresses, the
// network interfaces' hardware addresses and the user's desktop folder. The real services
// ask the system; tests install the in-memory fake.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct NetworkInterface {
    std::string name;
    std::vector<std::uint8_t> hardwareAddress;  // empty when it has none (or all zero)
};

class SystemServices {
public:
    virtual ~SystemServices() = default;
    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    // The addresses the host's own name resolves to, in resolver order, as text.
    virtual std::vector<std::string> hostAddresses() = 0;
    // In the system's order.
    virtual std::vector<NetworkInterface> interfaces() = 0;
    virtual std::filesystem::path desktopFolder() = 0;

    // The installed services: the real ones unless a test set others.
    static SystemServices& current();
    // Null puts the real ones back.
    static void install(std::unique_ptr<SystemServices> services);
};

// The system's: the clipboard through SDL while a window is open (kept in memory otherwise),
// getaddrinfo, getifaddrs, and the XDG desktop folder (else ~/Desktop).
class RealSystemServices final : public SystemServices {
public:
    std::string clipboardText() override;
    void setClipboardText(const std::string& text) override;
    std::vector<std::string> hostAddresses() override;
    std::vector<NetworkInterface> interfaces() override;
    std::filesystem::path desktopFolder() override;

    // The desktop folder from the user's XDG dirs file text ("XDG_DESKTOP_DIR=\"$HOME/Desk\""),
    // empty when it names none.
    static std::filesystem::path desktopFromUserDirs(const std::string& userDirsText, const std::filesystem::path& home);

private:
    std::string m_clipboard;
};

class FakeSystemServices final : public SystemServices {
public:
    std::string clipboard;
    std::vector<std::string> addresses;
    std::vector<NetworkInterface> networkInterfaces;
    std::filesystem::path desktop;

    std::string clipboardText() override { return clipboard; }
    void setClipboardText(const std::string& text) override { clipboard = text; }
    std::vector<std::string> hostAddresses() override { return addresses; }
    std::vector<NetworkInterface> interfaces() override { return networkInterfaces; }
    std::filesystem::path desktopFolder() override { return desktop; }
};

}  // namespace engine
