#include "platform/ansi_text.h"

#include "platform/windows_1252.h"

namespace tunedex {

QString FromAnsi(const std::string& text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        result.append(QChar(CodePointOfWindows1252(static_cast<unsigned char>(c))));
    }
    return result;
}

std::string ToAnsi(const QString& text) {
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (const QChar ch : text) {
        const int byte = Windows1252ByteOf(ch.unicode());
        result.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return result;
}

}  // namespace tunedex
