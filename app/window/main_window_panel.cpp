// The main window's client area: painting the panel (the form paints its labels), and the
// bitmap buttons' mouse handling.

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include "app/window/form_colours.h"
#include "app/window/led_panel.h"
#include "app/window/main_window.h"
#include "resources/command_numbers.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kDragStripHeight = 12;
constexpr int kResizeStripHeight = 4;

ButtonMouseEvent KindOf(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: return ButtonMouseEvent::Press;
        case QEvent::MouseButtonRelease: return ButtonMouseEvent::Release;
        default: return ButtonMouseEvent::Move;
    }
}

}  // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != client_) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(client_);
            PaintClient(painter);
            if (!storedHeightApplied_) QTimer::singleShot(0, this, [this] { ApplyStoredHeight(); });
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (HandleTitleBarMouse(mouse)) return true;
            const bool leftEvent =
                mouse->button() == Qt::LeftButton || (event->type() == QEvent::MouseMove);
            if (leftEvent) HandleButtonMouse(mouse);
            return true;
        }
        case QEvent::Resize: ClientResized(static_cast<QResizeEvent*>(event)); return false;
        case QEvent::Wheel: {
            // The wheel over the record form (and the fields, which pass it on) scrolls the
            // grid as the scroll bar's own wheel does.
            const auto* wheel = static_cast<QWheelEvent*>(event);
            QWidget* bar = form_->Control(kGridScrollBar);
            if (wheel->position().y() < kPanelLowerEdge || !bar->isEnabled()) return false;
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A track's number plays it, as its track key does.
            const int track = mouse->button() == Qt::LeftButton
                                  ? form_->TrackAtRowNumber(mouse->position().toPoint())
                                  : 0;
            if (track > 0) {
                emit commandIssued(kCmdTrackKeyZero + track);
                return true;
            }
            // The buttons ignore the second click; it only serves the title-bar mode.
            if (state_.settings.titlebar == 1 && mouse->button() == Qt::LeftButton) {
                state_.settings.titlebar = 0;
                ApplyTitleBarMode();
            }
            return true;
        }
        default: return QMainWindow::eventFilter(watched, event);
    }
}

// The client's height changes with the window's and when the menu bar comes or goes.
void MainWindow::ClientResized(const QResizeEvent* event) {
    if (!isMinimized() && event->size().height() != event->oldSize().height()) {
        form_->LayoutTrackRows();
    }
}

void MainWindow::PaintClient(QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    PaintPanelFixedParts(painter, bitmaps_, fonts_.key, fonts_.panelText);
    if (buttonMouse_.pressedButton >= 0) {
        DrawButton(painter, PanelButtons()[buttonMouse_.pressedButton], true);
    }
    PaintDisplayValues(painter, bitmaps_, state_.player.trackTime, state_.player.panel);
    form_->PaintLabels(painter);
}

void MainWindow::ApplyFormBackground() {
    QPalette background = client_->palette();
    background.setColor(QPalette::Window, FormColoursFor(QApplication::palette()).background);
    client_->setPalette(background);
}

void MainWindow::HandleButtonMouse(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const bool leftDown = event->buttons() & Qt::LeftButton;
    const ButtonMouseOutcome outcome = tunedex::HandleButtonMouse(
        buttonMouse_, KindOf(event), point.x(), point.y(), leftDown, PanelButtons());
    for (const ButtonFace& face : outcome.faces) {
        const PanelButton& button = PanelButtons()[face.button];
        client_->update(button.x, button.y, button.width + 1, button.height + 1);
    }
    // The mouse stays with the client while a button is held, as Qt grabs it on a press.
    if (outcome.command) emit commandIssued(*outcome.command);
}

// Without a title bar the top strip moves the window and the bottom strip sizes it.
bool MainWindow::HandleTitleBarMouse(QMouseEvent* event) {
    if (state_.settings.titlebar != 1) return false;
    const int y = event->position().toPoint().y();
    const bool inResizeStrip = y >= client_->height() - kResizeStripHeight;
    if (event->type() == QEvent::MouseMove && !(event->buttons() & Qt::LeftButton)) {
        client_->setCursor(inResizeStrip ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress || event->button() != Qt::LeftButton) {
        return false;
    }
    QWindow* handle = windowHandle();
    if (!handle) return false;
    if (y < kDragStripHeight) return handle->startSystemMove();
    if (inResizeStrip) return handle->startSystemResize(Qt::BottomEdge);
    return false;
}

}  // namespace tunedex
