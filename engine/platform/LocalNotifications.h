#pragma once
// Local notifications: a text shown by the system after a delay, also while the game is not
// running, and a way to cancel all of the app's pending ones. Reached through
// `LocalNotificationService::shared()` (one per run, replaceable for tests).
//
// The desktop stand-in keeps the pending notifications in a file of the data folder and logs
// them; nothing delivers them while the game is closed.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class DataFolder;
class WallClock;

enum class NotificationIcon { Bell, Clock, Event, Heart, Message, Star };
const char* notificationIconName(NotificationIcon icon);

struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point due;
    Color smallIconColor;
    NotificationIcon smallIcon = NotificationIcon::Bell;
};

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;
    virtual void sendAfter(std::chrono::milliseconds delay, const std::string& title, const std::string& text,
                           Color smallIconColor, NotificationIcon smallIcon) = 0;
    virtual void cancelAll() = 0;

    static LocalNotificationService& shared();
    static void setShared(std::shared_ptr<LocalNotificationService> service);
};

// Pending notifications as a JSON array in `fileName`, replaced atomically on every change;
// cancelling removes the file.
class FileLocalNotifications final : public LocalNotificationService {
public:
    static constexpr const char* kDefaultFileName = "reminders.json";

    // `folder` and `clock` must outlive the service (the run's own do).
    FileLocalNotifications(const DataFolder& folder, const WallClock& clock, std::string fileName = kDefaultFileName);

    void sendAfter(std::chrono::milliseconds delay, const std::string& title, const std::string& text,
                   Color smallIconColor, NotificationIcon smallIcon) override;
    void cancelAll() override;

    const std::vector<LocalNotification>& pending() const { return m_pending; }
    const std::string& fileName() const { return m_fileName; }

private:
    void write() const;

    const DataFolder& m_folder;
    const WallClock& m_clock;
    std::string m_fileName;
    std::vector<LocalNotification> m_pending;
};

// Records the calls; `pending` is what a device would still show later.
class FakeLocalNotifications final : public LocalNotificationService {
public:
    struct Sent {
        std::chrono::milliseconds delay;
        std::string title;
        std::string text;
        Color smallIconColor;
        NotificationIcon smallIcon;
    };

    void sendAfter(std::chrono::milliseconds delay, const std::string& title, const std::string& text,
                   Color smallIconColor, NotificationIcon smallIcon) override {
        pending.push_back(Sent{delay, title, text, smallIconColor, smallIcon});
        ++sends;
    }
    void cancelAll() override {
        pending.clear();
        ++cancels;
    }

    std::vector<Sent> pending;
    int sends = 0;
    int cancels = 0;
};

}  // namespace engine
