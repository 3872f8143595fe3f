#include "tests/commands/commands_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/commands/install_commands.h"
#include "app/help/help_context.h"
#include "app/window/record_controls.h"
#include "catalog/record/record_buffer.h"
#include "catalog/storage/catalog_storage.h"

namespace tunedex::testing {

void LetEventsRun() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

CommandsFixture::~CommandsFixture() {
    SetHelpContext(0);
    // Help windows belong to the window or to a test's dialog; neither outlives the test.
    window.reset();
}

void CommandsFixture::OpenRecordingCommands() {
    Open();
    const InstalledCommands installed =
        InstallCommandRouting(*window, state, [this](int command, CommandSource source) {
            received.push_back({command, source});
        });
    commands = &installed.registry;
    session = &installed.session;
    window->activateWindow();
    LetEventsRun();
}

void CommandsFixture::OpenWithDispatch() {
    // Start-up takes the current record's buffer from the catalog before the window exists.
    CatalogStorage storage;
    ASSERT_EQ(OpenCatalog(storage, state.catalogBaseName), 0);
    state.currentDisc.currentRecordBuffer = TakeRecordBuffer(storage.catalogHandle);
    CloseCatalog(storage);
    Open();
    const InstalledCommands installed = InstallCommands(*window, state);
    commands = &installed.registry;
    session = &installed.session;
    window->activateWindow();
    LetEventsRun();
}

void CommandsFixture::InsertDisc(int tracks, bool playing, int track) {
    LoadDisc(tracks);
    session->LookUpCurrentDisc();
    state.player.active = playing;
    state.player.currentTrack = static_cast<int16_t>(track);
    state.player.displayedTrack = static_cast<int16_t>(playing ? track : 0);
    session->RebuildControlMenu();
    LetEventsRun();
}

void CommandsFixture::ShowGridRows(int rows) {
    // Row j fits while its bottom, kGridTop + kRowPitch * j + 24, lies above the client's
    // bottom edge.
    SetClientHeight(kGridTop + kRowPitch * (rows - 1) + 24 + kRowPitch / 2);
    ASSERT_EQ(window->Form().Grid().visibleFields, 2 * rows);
}

void CommandsFixture::Press(const QKeySequence& keys) {
    ASSERT_EQ(keys.count(), 1);
    const QKeyCombination key = keys[0];
    QWidget* target = Focused() ? Focused() : window.get();
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    LetEventsRun();
}

QWidget* CommandsFixture::Focused() const {
    return QApplication::focusWidget();
}

int CommandsFixture::FocusedId() const {
    return RecordControls::IdOf(Focused());
}

QMenu* CommandsFixture::Menu(const char* title) const {
    for (QAction* entry : window->menuBar()->actions()) {
        if (entry->menu() && entry->text() == QLatin1String(title)) return entry->menu();
    }
    ADD_FAILURE() << "no menu " << title;
    return nullptr;
}

QAction* CommandsFixture::Item(QMenu* menu, const char* text) const {
    for (QAction* item : menu->actions()) {
        if (item->text() == QLatin1String(text)) return item;
    }
    ADD_FAILURE() << "no item " << text;
    return nullptr;
}

}  // namespace tunedex::testing
