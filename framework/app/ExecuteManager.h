#pragma once
// The quit controller: every quit of the application, through the quit dialog or from the
// platform, becomes one newly built EVENT_APPLICATION_EXIT.

#include <string>

#include "framework/core/UniqueComponent.h"
#include "framework/events/HandlerTable.h"

class ExecuteManager : public UniqueComponent<ExecuteManager> {
public:
    static constexpr const char* kMutexName = "609CE030-BA05-4feb-9042-761CBCE308C7";
    static inline bool gameWillBeShutdown = false;

    static void initalize(EventBase* eventBase);
    static const HandlerTable& handlerTable();
    // The quit dialog's Yes.
    static void exitGame();
    static void setAllowTacitExit(bool tf);

    void onCreate() override { setInstance(); }
    void onApplicationQuit() override;
    void onDestroy() override { release(); }

    // The system-wide single-instance lock; true when this process holds it.
    bool init();
    void release();

    bool allowTacitExit = true;
    bool licitExit = false;
    int duplicate = -1;  // the lock file, when held
    bool successExecute = false;
};
