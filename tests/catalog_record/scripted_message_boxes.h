#pragma once

// Answers message boxes from a script and keeps what they said.

#include <deque>
#include <functional>
#include <vector>

#include "platform/message_box.h"

namespace tunedex::testing {

class ScriptedMessageBoxes {
public:
    explicit ScriptedMessageBoxes(std::deque<int> answers = {}) : answers_(std::move(answers)) {
        previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            shown.push_back(request);
            if (onShow) onShow();
            if (answers_.empty()) return static_cast<int>(IDOK);
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    ~ScriptedMessageBoxes() { SetMessageBoxHandler(previous_); }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void Answer(int answer) { answers_.push_back(answer); }

    std::vector<MessageBoxRequest> shown;
    // Runs as each box comes up, to see what the window showed behind it.
    std::function<void()> onShow;

private:
    std::deque<int> answers_;
    MessageBoxHandler previous_;
};

}  // namespace tunedex::testing
