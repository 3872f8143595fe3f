#include "player/mci_reply.h"

#include <cstring>

namespace tunedex {

bool ReplyIsTrue(const char* reply) {
    return std::strcmp(reply, "true") == 0;
}

bool ReplyIsFalse(const char* reply) {
    return std::strcmp(reply, "false") == 0;
}

std::int32_t ParseReplyNumber(const char* reply) {
    const char* c = reply;
    while (*c == ' ' || *c == '\t') ++c;
    bool negative = false;
    if (*c == '+' || *c == '-') negative = *c++ == '-';
    std::uint32_t value = 0;
    for (; *c >= '0' && *c <= '9'; ++c) value = value * 10u + static_cast<std::uint32_t>(*c - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

}  // namespace tunedex
