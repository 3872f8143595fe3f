#include "app/commands/command_registry.h"

namespace tunedex {

void CommandRegistry::Add(int first, int last, Handler handler) {
    routes_.push_back({first, last, std::move(handler)});
}

void CommandRegistry::Issue(int command, CommandSource source) const {
    if (firstStep_) firstStep_(command);
    for (const Route& route : routes_) {
        if (command >= route.first && command <= route.last) {
            route.handler(command, source);
            return;
        }
    }
}

bool CommandRegistry::IsAvailable(int command) const {
    return !availability_ || availability_(command);
}

}  // namespace tunedex
