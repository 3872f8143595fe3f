#include "resources/result.h"

#include <cstring>

#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr const char* kFlagsAndWidth = "-+ #0123456789.";
constexpr const char* kLengthModifiers = "hlLqjzt";
constexpr const char* kIntegerConversions = "diouxXc";

// One conversion of the text, written out with its argument. The length modifier is the
// argument's own, whatever the text says, so no argument is read as another type.
std::string Convert(std::string spec, char conversion, const MessageArgument* argument) {
    if (argument == nullptr) return {};
    if (const auto* number = std::get_if<long long>(argument)) {
        if (std::strchr(kIntegerConversions, conversion) == nullptr) return std::to_string(*number);
        if (conversion == 'c') return FormatText((spec + 'c').c_str(), static_cast<int>(*number));
        return FormatText((spec + "ll" + conversion).c_str(), *number);
    }
    const std::string& text = std::get<std::string>(*argument);
    if (conversion != 's') return text;
    return FormatText((spec + 's').c_str(), text.c_str());
}

}  // namespace

std::string MessageText(const Message& message) {
    const std::string format = LoadString(message.text);
    std::string text;
    size_t next = 0;
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%') {
            text += format[at];
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '%') {
            text += '%';
            ++at;
            continue;
        }
        const size_t specEnd = format.find_first_not_of(kFlagsAndWidth, at + 1);
        const size_t conversionAt = format.find_first_not_of(kLengthModifiers, specEnd);
        if (conversionAt == std::string::npos) break;
        const MessageArgument* argument =
            next < message.arguments.size() ? &message.arguments[next] : nullptr;
        ++next;
        text += Convert(format.substr(at, specEnd - at), format[conversionAt], argument);
        at = conversionAt;
    }
    return text;
}

std::string MessageCaption(const Message& message) {
    return LoadString(message.caption);
}

}  // namespace tunedex
