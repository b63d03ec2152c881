#pragma once
// The process's signals. SIGPIPE and SIGXFSZ are ignored, so a closed pipe or socket and a
// file-size limit become failed writes that the writer logs. SIGINT and SIGTERM only raise a
// flag the frame loop turns into the normal quit; their handler does not restart system calls,
// so a blocking call on the main thread returns early (EINTR) instead of holding the quit up,
// and HTTP transfers give up once the flag is raised.

namespace engine {

// Call once, early in main.
void installProcessSignals();
// True once SIGINT or SIGTERM has arrived. Safe from any thread.
bool quitSignalled();
// Forgets an arrived quit signal (for tests).
void clearQuitSignal();

}  // namespace engine
