#pragma once

#include <functional>
#include <vector>

#include "resources/command_numbers.h"

namespace tunedex {

// The one place a command number becomes work: every source (menu, accelerator, panel button,
// field, tray icon, media control, F1) hands its number to Issue(). A number
// maps to the handler of the first range holding it; numbers without one do nothing.
// IsAvailable() answers as the menu greys: a source that a greyed command must not reach asks
// it first.
class CommandRegistry {
public:
    using Handler = std::function<void(int command, CommandSource source)>;
    using Availability = std::function<bool(int command)>;

    void Add(int first, int last, Handler handler);
    void Add(int command, Handler handler) { Add(command, command, std::move(handler)); }
    // Runs before the handler of every command issued (and for numbers without one).
    void SetFirstStep(std::function<void(int command)> step) { firstStep_ = std::move(step); }
    void SetAvailability(Availability availability) { availability_ = std::move(availability); }

    void Issue(int command, CommandSource source) const;
    // True for every command until an availability rule is set.
    bool IsAvailable(int command) const;

private:
    struct Route {
        int first;
        int last;
        Handler handler;
    };
    std::vector<Route> routes_;
    std::function<void(int command)> firstStep_;
    Availability availability_;
};

}  // namespace tunedex
