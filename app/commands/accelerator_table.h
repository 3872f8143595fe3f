#pragma once

#include <QKeyCombination>
#include <optional>
#include <span>

class QKeyEvent;

namespace tunedex {

struct Accelerator {
    QKeyCombination key;
    int command;
};

// TUNEDEX_ACC: the keys that send a command to the main window whatever field has the focus.
std::span<const Accelerator> TunedexAccelerators();

// The key of a key press as the table knows it. X reports Ctrl+Pause as the key symbol Break,
// for which Qt has no key code; that is the table's Ctrl+Break.
QKeyCombination AcceleratorKey(const QKeyEvent& event);

// The command of a key with exactly these modifiers (the keypad flag aside), if it has one.
std::optional<int> AcceleratorCommand(QKeyCombination key);

}  // namespace tunedex
