/*
 * Converts stored byte strings to and from QString; text recognised as UTF-8 is decoded whole,
 * other text byte by byte as Windows-1252.
 */
#include "platform/ansi_text.h"

#include "platform/utf8_text.h"
#include "platform/windows_1252.h"

namespace tunedex {

QString FromAnsi(const std::string& text) {
    if (IsStoredAsUtf8(text)) return QString::fromStdString(text);
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        result.append(QChar(CodePointOfWindows1252(static_cast<unsigned char>(c))));
    }
    return result;
}

std::string ToAnsi(const QString& text) {
    return StoredTextFromUtf8(text.toStdString());
}

}  // namespace tunedex
