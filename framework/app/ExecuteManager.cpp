#include "framework/app/ExecuteManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "framework/events/EventEnums.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"

void ExecuteManager::initalize(EventBase*) { checkInstance(); }

const HandlerTable& ExecuteManager::handlerTable() {
    static const HandlerTable table{
        "ExecuteManager",
        {handlerMethod<&ExecuteManager::initalize>(
            "initalize", {EventHandlerAttribute(EVENT_SYSTEM::EVENT_APPLICATION_INITALIZE, 0)})},
    };
    return table;
}

void ExecuteManager::exitGame() {
    Instance()->licitExit = true;
    engine::Runtime::current().requestQuit();
}

void ExecuteManager::setAllowTacitExit(bool tf) { Instance()->allowTacitExit = tf; }

void ExecuteManager::onApplicationQuit() {
    if (licitExit || allowTacitExit) {
        if (successExecute) release();
        EventManager::Instance()->performEvent(std::make_shared<Event_CommonEvent>(EVENT_SYSTEM::EVENT_APPLICATION_EXIT));
        return;
    }
    engine::Runtime::current().cancelQuit();
    Debug::Log("User Try Forced Exit");
    EventManager::Instance()->performEvent(
        std::make_shared<Event_CommonEvent>(EVENT_SYSTEM::EVENT_APPLICATION_EXIT_CANCELED));
}

bool ExecuteManager::init() {
    successExecute = false;
    // A lock file in the user's runtime folder stands for the system-wide named mutex.
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path folder = runtimeDir && *runtimeDir ? runtimeDir : std::filesystem::temp_directory_path();
    std::filesystem::path lockPath = folder / (std::string(kMutexName) + ".lock");
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    duplicate = fd;
    successExecute = true;
    return true;
}

void ExecuteManager::release() {
    if (duplicate >= 0) {
        ::flock(duplicate, LOCK_UN);
        ::close(duplicate);
    }
    duplicate = -1;
    successExecute = false;
}
