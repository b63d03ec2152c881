/*
 * Prints a dump event's gathered text with each newline replaced by the caller's line ending.
 */
#include "framework/events/CommonEvents.h"

std::string Event_DumpInfo::print(const std::string& lineEnd) const {
    std::string out;
    for (char c : sb) {
        if (c == '\n') out += lineEnd;
        else out += c;
    }
    return out;
}
