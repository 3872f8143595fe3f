#pragma once

// The command strings of the CD-audio device, run against the player.

#include <optional>
#include <string>
#include <string_view>

#include "platform/mci/cd_player.h"

namespace tunedex {

class CommandInterpreter {
public:
    explicit CommandInterpreter(CdPlayer& player) : player_(player) {}

    // Returns 0 or an MciError; reply is the text to give back (empty for most commands).
    unsigned Execute(std::string_view command, std::string& reply, MciCallback callback);

    // A drive has come where there was none: an "open" that failed for want of one counts.
    void DriveArrived();

private:
    unsigned Open();
    unsigned Status(std::string& reply);
    unsigned Set();
    unsigned Play(MciCallback& callback);

    // Token access over the split command.
    bool More() const { return at_ < words_.size(); }
    bool Take(std::string_view word);
    unsigned TakeNumber(std::optional<std::int32_t>& value);
    unsigned End() const { return More() ? MCIERR_UNRECOGNIZED_KEYWORD : 0u; }

    CdPlayer& player_;
    std::optional<std::string> alias_;   // the open device's name
    std::optional<std::string> wanted_;  // asked to open while there was no drive
    std::vector<std::string> words_;
    std::size_t at_ = 0;
};

}  // namespace tunedex
