/*
 * Installs the process's signal handling and keeps the quit flag. The handler does a single
 * lock-free store, because little else is allowed inside a signal handler, and readers poll the
 * flag through quitSignalled.
 */
#include "engine/core/ProcessSignals.h"

#include <signal.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> g_quitSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

void onQuitSignal(int) { g_quitSignal.store(true); }

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: see the header
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void installProcessSignals() {
    // With these ignored, the write itself fails, with EPIPE or EFBIG, instead of the signal
    // ending the process.
    setHandler(SIGPIPE, SIG_IGN);
    setHandler(SIGXFSZ, SIG_IGN);
    setHandler(SIGINT, &onQuitSignal);
    setHandler(SIGTERM, &onQuitSignal);
}

bool quitSignalled() { return g_quitSignal.load(); }

void clearQuitSignal() { g_quitSignal.store(false); }

}  // namespace engine
