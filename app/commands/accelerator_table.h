#pragma once

#include <QKeyCombination>
#include <optional>
#include <span>

namespace tunedex {

struct Accelerator {
    QKeyCombination key;
    int command;
};

// TUNEDEX_ACC: the keys that send a command to the main window whatever field has the focus.
std::span<const Accelerator> TunedexAccelerators();

// The command of a key with exactly these modifiers (the keypad flag aside), if it has one.
std::optional<int> AcceleratorCommand(QKeyCombination key);

}  // namespace tunedex
