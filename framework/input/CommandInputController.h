#pragma once
// Recognises a sequence of commands entered within a time limit (real time).

#include <vector>

class CommandInputController {
public:
    CommandInputController(float limitTime, std::vector<int> sequence)
        : commandLimitTime(limitTime), commands(std::move(sequence)), startCheckTime(-limitTime) {}

    // True when `command` completes the sequence. A wrong command restarts it and does not
    // count as a new first command.
    bool input(int command);

    float commandLimitTime;
    std::vector<int> commands;
    float startCheckTime;
    int n = 0;
};
