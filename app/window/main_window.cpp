#include "app/window/main_window.h"

#include "app/window/panel_accessible.h"
#include "app/window/panel_accessibility.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMenuBar>
#include <QSystemTrayIcon>

#include "app/settings/settings_file.h"
#include "app/window/exit_dialog.h"
#include "app/window/led_panel.h"
#include "app/window/panel_accessible.h"
#include "app/window/panel_accessibility.h"
#include "catalog/extra/record_with_extras.h"
#include "catalog/metadata/new_disc_names.h"
#include "catalog/record/current_disc.h"
#include "platform/ansi_text.h"
#include "platform/message_box.h"
#include "platform/mci/mci.h"
#include "player/cd_device.h"
#include "player/display_values.h"
#include "player/resume.h"
#include "player/status_poll.h"
#include "player/transport.h"
#include "resources/string_table.h"

namespace tunedex {

MainWindow::MainWindow(AppState& state)
    : state_(state), fonts_(WindowFonts::Make()), bitmaps_(DisplayBitmaps::Load()) {
    setWindowTitle(LoadString(kProgramCaptionString));
    SetFrame(true);
    setWindowIcon(QIcon(LoadBitmap("ICON_TUNEDEX")));
    setObjectName("TunedexWClass");
    menuBar()->setObjectName("TunedexMenu");
    for (const char* title : {"&File", "&Edit", "&Control", "&Options", "&Help"}) {
        menuBar()->addMenu(title);
    }

    client_ = new QWidget(this);
    client_->setObjectName("client");
    InstallPanelAccessibility();
    setAcceptDrops(true);
    client_->setFixedWidth(kClientWidth);
    client_->setMouseTracking(true);
    client_->setAutoFillBackground(true);
    ApplyFormBackground();
    client_->installEventFilter(this);
    setCentralWidget(client_);
    setFixedWidth(kClientWidth);
    resize(kClientWidth, kDefaultClientHeight + menuBar()->sizeHint().height());
    move(state_.settings.XPosition, state_.settings.YPosition);

    OpenCdDevice(state_.catalogOnly);
    controls_ = CreateRecordControls(client_, fonts_);
    ConnectFieldEdits();
    connect(&pollTimer_, &QTimer::timeout, this, [this] {
        PlayerContext context = Player();
        PollCdStatus(context);
    });
    pollTimer_.start(kPollIntervalMs);
    captionNote_.setSingleShot(true);
    captionNote_.setInterval(kCaptionNoteMs);
    connect(&captionNote_, &QTimer::timeout, this, [this] { EndCaptionNote(); });

    RebuildControlMenu();
    RecordContext record = Record();
    FillCategoryList();
    tunedex::LookUpCurrentDisc(record);
    LayoutTrackRows();
}

MainWindow::~MainWindow() {
    RunShutDown();
}

PlayerContext MainWindow::Player() {
    return PlayerContext{state_.toc, state_.player, state_.settings, state_.catalogOnly, *this};
}

RecordContext MainWindow::Record() {
    const std::string& catalog = state_.catalogBaseName;
    return RecordContext{state_.currentDisc, *this, state_.settings, catalog,
                         [&catalog](const DiscKey& key) { DropExtrasOfNewRecord(catalog, key); }};
}

void MainWindow::ConnectFieldEdits() {
    for (QLineEdit* edit : {controls_.artist, controls_.title, controls_.purchaseDate,
                            static_cast<QLineEdit*>(controls_.codes)}) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit] { emit commandIssued(RecordControls::IdOf(edit)); });
    }
    for (QLineEdit* edit : controls_.names) {
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit] { emit commandIssued(RecordControls::IdOf(edit)); });
    }
    connect(controls_.category, &QComboBox::activated, this,
            [this] { emit commandIssued(kCategoryList); });
    connect(controls_.scrollBar, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub: ScrollTrackGrid(GridScroll::LineUp); break;
            case QAbstractSlider::SliderSingleStepAdd: ScrollTrackGrid(GridScroll::LineDown); break;
            case QAbstractSlider::SliderPageStepSub: ScrollTrackGrid(GridScroll::PageUp); break;
            case QAbstractSlider::SliderPageStepAdd: ScrollTrackGrid(GridScroll::PageDown); break;
            case QAbstractSlider::SliderToMinimum: ScrollTrackGrid(GridScroll::Top); break;
            case QAbstractSlider::SliderToMaximum: ScrollTrackGrid(GridScroll::Bottom); break;
            case QAbstractSlider::SliderMove:
                ScrollTrackGrid(GridScroll::ThumbTrack, controls_.scrollBar->sliderPosition());
                break;
            default: break;
        }
        // The grid decides the position; the bar shows it.
        controls_.scrollBar->setSliderPosition(grid_.scrollRow);
    });
}

void MainWindow::FillCategoryList() {
    const std::string shown = ShownCategory();
    controls_.category->clear();
    for (const std::string& name : state_.settings.Category) {
        if (name.empty()) break;
        controls_.category->addItem(FromAnsi(name));
    }
    ShowCategory(shown);
}

void MainWindow::RenameCategory(const std::string& oldName, const std::string& newName) {
    const std::string shown = ShownCategory();
    const int index = controls_.category->findText(FromAnsi(oldName), Qt::MatchExactly);
    if (index >= 0) controls_.category->setItemText(index, FromAnsi(newName));
    ShowCategory(shown == oldName ? newName : shown);
}

void MainWindow::RemoveCategory(const std::string& name) {
    const std::string shown = ShownCategory();
    const int index = controls_.category->findText(FromAnsi(name), Qt::MatchExactly);
    if (index >= 0) controls_.category->removeItem(index);
    ShowCategory(shown);
}

std::string MainWindow::ShownCategory() const {
    const QComboBox* field = controls_.category;
    return ToAnsi(field->currentIndex() >= 0 ? field->currentText() : field->placeholderText());
}

// --- PlayerView ---------------------------------------------------------------------------

std::string MainWindow::DisplayValue() const {
    const DiscToc& toc = state_.toc;
    const PlayerState& player = state_.player;
    if (!toc.loaded) return DisplayValueText(DisplayedPlay::NoDisc, 0, 0, 0, 0, 0);
    const int track = player.currentTrack;
    if (!player.active || track < 1 || track > toc.trackCount) {
        return DisplayValueText(DisplayedPlay::Stopped, 0, 0, 0, toc.trackCount, toc.discLengthMs);
    }
    const std::int32_t length = toc.trackLengthMs[static_cast<std::size_t>(track)];
    const std::int32_t elapsed = player.lapMode ? player.trackTime : length - player.trackTime;
    return DisplayValueText(player.paused ? DisplayedPlay::Paused : DisplayedPlay::Playing, track,
                            elapsed, length, toc.trackCount, toc.discLengthMs);
}

void MainWindow::RefreshDisplay() {
    if (!isVisible() && !inTray_) return;
    const int32_t position = UpdateTrackValues(state_.toc, state_.player);
    emit displayRefreshed();
    TellDisplayValue(*client_);
    if (isMinimized() || inTray_) {
        UpdateIconCaption();
        return;
    }
    UpdatePanelValues(state_.toc, state_.player, position);
    client_->update(0, 0, kClientWidth, kPanelLowerEdge + 3);
    // Play state and the disc decide how the fields look, as every repaint asked before.
    ApplyFieldColours();
}

void MainWindow::FillTrackGrid() {
    QScrollBar* bar = controls_.scrollBar;
    const int trackCount = state_.toc.trackCount;
    const bool scrolls = trackCount > grid_.visibleFields;
    bar->setEnabled(scrolls);
    if (scrolls) bar->setRange(0, MaxRow(trackCount, grid_.visibleFields));
    FillTrackRows();
}

void MainWindow::LookUpCurrentDisc() {
    StoreDiscKey(state_.currentDisc, MakeDiscKey(state_.toc.discLengthMs, state_.toc.trackCount,
                                                 TrackLengths(state_.toc)));
    RecordContext context = Record();
    if (tunedex::LookUpCurrentDisc(context)) return;
    NameDiscWithoutRecord(context, CurrentDiscText(), state_.toc.trackCount);
}

void MainWindow::OfferToSaveChanges() {
    RecordContext context = Record();
    // Called as the disc leaves: its fields are cleared whatever the user answers.
    tunedex::OfferToSaveChanges(context, AfterFailedSave::Lost);
}

void MainWindow::ClearCurrentDisc() {
    tunedex::ClearCurrentDisc(state_.currentDisc);
    for (int k = 0; k < kGridFields; ++k) {
        controls_.names[k]->clear();
        controls_.times[k]->setText(" ");
    }
    for (QLineEdit* edit : {static_cast<QLineEdit*>(controls_.codes), controls_.title,
                            controls_.artist, controls_.purchaseDate}) {
        edit->clear();
    }
    ScrollTrackGrid(GridScroll::Top);
    userScrolled_.invalidate();  // that was no scroll of the user's
    ShowCategory(state_.currentDisc.category);
    controls_.scrollBar->setEnabled(false);
    ApplyFieldColours();
    update();
    client_->update();
}

void MainWindow::RepaintTrackGrid() {
    FollowPlayingTrack();
    ApplyFieldColours();
    client_->repaint(0, 210, kClientWidth, client_->height() - 210);
}

void MainWindow::KillPollTimer() {
    pollTimer_.stop();
}
void MainWindow::RestartPollTimer() {
    pollTimer_.start(kPollIntervalMs);
}

void MainWindow::SetBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void MainWindow::RunProgramDialog() {
    emit programDialogWanted();
}

// Beside the settings file, never among the catalog's files.
void MainWindow::RememberResumePoint(const ResumePoint& point) {
    ResumeFile(state_.paths.settingsFile.parent_path() / kResumeFileName).Remember(point);
}

std::optional<ResumePoint> MainWindow::TakeResumePoint(const std::string& discKey) {
    return ResumeFile(state_.paths.settingsFile.parent_path() / kResumeFileName).Take(discKey);
}

// --- RecordFieldsView ---------------------------------------------------------------------

std::string MainWindow::FieldText(int controlId) const {
    if (const auto* edit = qobject_cast<const QLineEdit*>(controls_.ById(controlId))) {
        return ToAnsi(edit->text());
    }
    return {};
}

void MainWindow::SetFieldText(int controlId, const std::string& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(controls_.ById(controlId))) {
        edit->setText(FromAnsi(text));
        edit->setCursorPosition(0);
    }
}

int MainWindow::TrackShownInField(int controlId) const {
    const int k = controlId - kFirstNameField;
    if (k < 0 || k >= grid_.visibleFields) return 0;
    const int track = TrackOfField(grid_, k);
    return track <= state_.toc.trackCount && track <= kMaxTracks ? track : 0;
}

void MainWindow::ShowTrackRows() {
    FillTrackRows();
}

std::string MainWindow::SelectedCategory() const {
    return ToAnsi(controls_.category->currentText());
}

// A category the list does not hold is shown as the field's placeholder, so the field shows
// the record's category exactly without adding an entry for it.
void MainWindow::ShowCategory(const std::string& name) {
    QComboBox* field = controls_.category;
    const int index = field->findText(FromAnsi(name), Qt::MatchExactly);
    field->setCurrentIndex(index);
    field->setPlaceholderText(index >= 0 ? QString() : FromAnsi(name));
}

// A list that was empty selects the first entry added to it by itself.
void MainWindow::AppendCategory(const std::string& name) {
    const std::string shown = ShownCategory();
    controls_.category->addItem(FromAnsi(name));
    ShowCategory(shown);
}

void MainWindow::ShowCaptionNote(const std::string& note) {
    if (isMinimized()) return;
    setWindowTitle(savedCaption_ + QStringLiteral(" - ") + FromAnsi(note));
    captionNote_.start();
}

void MainWindow::EndCaptionNote() {
    captionNote_.stop();
    setWindowTitle(savedCaption_);
}

void MainWindow::SetCaptions(const std::string& caption) {
    captionNote_.stop();
    savedCaption_ = FromAnsi(caption);
    setWindowTitle(savedCaption_);
}

// --- shut-down ----------------------------------------------------------------------------

namespace {

// The first local file of a drag that the program takes.
DroppedFile DroppedFileOf(const QMimeData* data) {
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const DroppedFile dropped =
            WhatWasDropped(std::filesystem::path(url.toLocalFile().toStdString()));
        if (dropped.kind != DroppedKind::Nothing) return dropped;
    }
    return {};
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFileOf(event->mimeData()).kind != DroppedKind::Nothing) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const DroppedFile dropped = DroppedFileOf(event->mimeData());
    if (dropped.kind == DroppedKind::Nothing) return;
    event->acceptProposedAction();
    emit fileDropped(dropped);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (Recording()) {
        // The recording's files are closed and its folder stored before the close goes on.
        afterRecording_ = AfterRecording::Close;
        stopRecording_();
        event->ignore();
        return;
    }
    RecordContext record = Record();
    if (tunedex::OfferToSaveChanges(record) != 0) {
        event->ignore();
        return;
    }
    int exitAction = state_.settings.onexit;
    if (exitAction == 1) exitAction = ExitActionOfButton(RunExitDialog(this));
    if (exitAction < 0) {
        event->ignore();
        return;
    }
    ApplyExitAction(exitAction);
    RunShutDown();
    // The application ends its loop when its last window has closed; from the tray (Exit in
    // its menu, or a media control's Quit) it was told not to, so it is told to end here.
    event->accept();
    if (inTray_) QCoreApplication::quit();
}

// 0 leaves the CD as it is, 2 stops it, 3 ejects it. A disc that plays cannot play on without
// us: its next insertion goes on from here.
void MainWindow::ApplyExitAction(int exitAction) {
    PlayerContext player = Player();
    if (state_.toc.loaded && state_.player.active) RememberWherePlaying(player, QueryPosition());
    if (exitAction == 2) StopPlayer(player, StopRefresh::No);
    if (exitAction == 3) Eject(player);
}

void MainWindow::RecordingStarted(std::function<void()> stop) {
    stopRecording_ = std::move(stop);
    emit displayRefreshed();  // the media controls grey their controls
}

void MainWindow::RecordingEnded() {
    stopRecording_ = nullptr;
    const AfterRecording next = std::exchange(afterRecording_, AfterRecording::Nothing);
    if (next == AfterRecording::Nothing) return;
    // Queued: the Record command that ran the recording returns first.
    QMetaObject::invokeMethod(
        this,
        [this, next] {
            if (next == AfterRecording::Close) close();
            if (next == AfterRecording::ShutDown) ShutDownUnattended();
        },
        Qt::QueuedConnection);
}

void MainWindow::ShutDownUnattended() {
    if (shutDownDone_) return;
    if (Recording()) {
        afterRecording_ = AfterRecording::ShutDown;
        stopRecording_();
        return;
    }
    const MessagesToStandardError unattended;
    RecordContext record = Record();
    SaveWithoutAsking(record);
    // Confirming (1) would ask: the program leaves as "Exit" in that dialog leaves.
    if (state_.settings.onexit != 1) ApplyExitAction(state_.settings.onexit);
    RunShutDown();
    QCoreApplication::exit(0);
}

// A recording goes on: the session may be only taking a checkpoint, and a real end comes with
// a signal, which ends the recording cleanly.
void MainWindow::CommitSessionData() {
    if (shutDownDone_) return;
    const MessagesToStandardError unattended;
    RecordContext record = Record();
    SaveWithoutAsking(record);
    SaveSettingsFile();
}

// The destruction steps: the poll stops, the device closes (a playing disc plays on), the
// settings are written and the record buffer goes back.
void MainWindow::RunShutDown() {
    if (shutDownDone_) return;
    shutDownDone_ = true;
    pollTimer_.stop();
    CloseCdDevice();
    SaveSettingsFile();
    state_.currentDisc.currentRecordBuffer.reset();
    if (trayIcon_) trayIcon_->hide();
}

void MainWindow::SaveSettingsFile() {
    std::optional<WindowPlacement> placement;
    if (!isMinimized() && !inTray_) {
        const QRect frame = frameGeometry();
        placement = WindowPlacement{frame.left(), frame.top(), frame.height()};
    }
    SaveSettings(state_.settings, state_.paths.settingsFile, placement);
}

}  // namespace tunedex
