#include "app/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include "app/settings/settings_file.h"
#include "app/window/led_panel.h"
#include "app/window/panel_accessibility.h"
#include "app/window/panel_accessible.h"
#include "platform/ansi_text.h"
#include "player/display_values.h"
#include "resources/string_table.h"

namespace tunedex {

MainWindow::MainWindow(AppState& state)
    : state_(state), fonts_(WindowFonts::Make()), bitmaps_(DisplayBitmaps::Load()) {
    setWindowTitle(LoadString(kProgramCaptionString));
    SetFrame(true);
    setWindowIcon(QIcon(LoadBitmap("ICON_TUNEDEX")));
    setObjectName("TunedexWClass");
    menuBar()->setObjectName("TunedexMenu");
    // "&File", "&Edit", "&Control", "&Options", "&Help"
    for (const int title : {740, 753, 763, 779, 784}) {
        menuBar()->addMenu(LoadString(title));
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

    form_ = std::make_unique<RecordForm>(
        client_, fonts_, state_, [this](int command) { emit commandIssued(command); },
        [this](const std::string& caption) { SetCaption(caption); });
    connect(&pollTimer_, &QTimer::timeout, this, &MainWindow::pollDue);
    pollTimer_.start(kPollIntervalMs);
    captionNote_.setSingleShot(true);
    captionNote_.setInterval(kCaptionNoteMs);
    connect(&captionNote_, &QTimer::timeout, this, [this] { EndCaptionNote(); });

    form_->ApplyFieldColours();
    form_->FillCategoryList();
    form_->LayoutTrackRows();
}

MainWindow::~MainWindow() {
    emit ending();
    tray_.HideIcon();
}

// --- what the player's state shows -------------------------------------------------------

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
    if (!isVisible() && !tray_.Holds()) return;
    const int32_t position = UpdateTrackValues(state_.toc, state_.player);
    emit displayRefreshed();
    TellDisplayValue(*client_);
    if (isMinimized() || tray_.Holds()) {
        UpdateIconCaption();
        return;
    }
    UpdatePanelValues(state_.toc, state_.player, position);
    client_->update(0, 0, kClientWidth, kPanelLowerEdge + 3);
    // Play state and the disc decide how the fields look, as every repaint asked before.
    form_->ApplyFieldColours();
}

void MainWindow::SetBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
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

void MainWindow::SetCaption(const std::string& caption) {
    captionNote_.stop();
    savedCaption_ = FromAnsi(caption);
    setWindowTitle(savedCaption_);
}

// --- drops and the close ------------------------------------------------------------------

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
    if (mayClose_ && !mayClose_()) {
        event->ignore();
        return;
    }
    // The application ends its loop when its last window has closed; from the tray (Exit in
    // its menu, or a media control's Quit) it was told not to, so it is told to end here.
    event->accept();
    tray_.HideIcon();
    if (tray_.Holds()) QCoreApplication::quit();
}

void MainWindow::SaveSettingsFile() {
    std::optional<WindowPlacement> placement;
    if (!isMinimized() && !tray_.Holds()) {
        const QRect frame = frameGeometry();
        placement = WindowPlacement{frame.left(), frame.top(), frame.height()};
    }
    SaveSettings(state_.settings, state_.paths.settingsFile, placement);
}

}  // namespace tunedex
