#pragma once

// The main window of the window tests with the commands installed: either recording every
// command that reaches the dispatch, or with the real dispatch.

#include <QKeySequence>
#include <utility>
#include <vector>

#include "app/commands/command_registry.h"
#include "app/commands/program_session.h"
#include "resources/command_numbers.h"
#include "tests/window/window_fixture.h"

class QAction;
class QMenu;

namespace tunedex::testing {

struct ReceivedCommand {
    int command;
    CommandSource source;
    bool operator==(const ReceivedCommand&) const = default;
};

class CommandsFixture : public WindowFixture {
protected:
    ~CommandsFixture() override;

    // Opens the window with its commands recorded in `received` instead of run.
    void OpenRecordingCommands();
    // Opens the window with the program's own dispatch.
    void OpenWithDispatch();

    // A disc of `tracks` tracks in the drive, read as the status poll reads one (grid, record
    // look-up, Control menu); with `playing` the player is active at `track`.
    void InsertDisc(int tracks, bool playing, int track = 1);
    // The grid shows `rows` rows.
    void ShowGridRows(int rows);

    // Presses `keys` (e.g. "Ctrl+Shift+P") on the widget that has the focus, then lets posted
    // commands arrive.
    void Press(const QKeySequence& keys);
    QWidget* Focused() const;
    int FocusedId() const;
    // The menu bar's pull-down menu with that title, and an item of a menu by its text.
    QMenu* Menu(const char* title) const;
    QAction* Item(QMenu* menu, const char* text) const;

    std::vector<ReceivedCommand> received;
    CommandRegistry* commands = nullptr;  // the installed commands' registry
    ProgramSession* session = nullptr;    // and the session over the window
};

// Lets queued events (posted commands, menus opening) run.
void LetEventsRun();

}  // namespace tunedex::testing
