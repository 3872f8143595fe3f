#pragma once

// What an operation that can fail gives back: done, or the messages that say why not, each a
// string-table number with its arguments. The operation shows nothing; the place where the
// user's action started shows them, in order (ShowResult in resources/show_result.h).

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/message_box.h"
#include "resources/string_table.h"

namespace tunedex {

using MessageArgument = std::variant<long long, std::string>;

// The caption numbers a message box of a failure takes.
inline constexpr int kErrorCaptionNumber = 1;                        // "Error!"
inline constexpr int kProgramCaptionNumber = kProgramCaptionString;  // "Tunedex 2.0"

// A text shown as it stands: the record library's or a device's own words.
inline constexpr int kTextAsGivenString = 903;  // "%s"

struct Message {
    int text;                                // string-table number of a printf-style text
    std::vector<MessageArgument> arguments;  // one per conversion, in order
    int caption = kErrorCaptionNumber;
    unsigned icon = MB_ICONSTOP;  // MB_ICON*, or 0 for none
};

class [[nodiscard]] Result {
public:
    Result() = default;  // done
    // Not explicit: `return Message{...};` reads as the failure it is.
    Result(Message failure) { messages_.push_back(std::move(failure)); }

    bool Failed() const { return !messages_.empty(); }
    const std::vector<Message>& Messages() const { return messages_; }

    // `later`'s messages follow these.
    void Append(Result later) {
        for (Message& message : later.messages_) messages_.push_back(std::move(message));
    }

private:
    std::vector<Message> messages_;
};

// The message's text: its string-table text with the arguments put in.
std::string MessageText(const Message& message);
std::string MessageCaption(const Message& message);

}  // namespace tunedex
