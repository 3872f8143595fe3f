#include "platform/dialogs/progress_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPainter>
#include <QWidget>

#include "platform/dialogs/dialog_builder.h"
#include "platform/dialogs/widget_dialog_controls.h"

namespace tunedex {
namespace {

// A picture that has changed is painted this long after the last paint at the soonest, so a
// fast walk is not slowed by paints nobody can see; any picture at least this often.
constexpr qint64 kChangedRepaintMs = 20;
constexpr qint64 kLongestWithoutRepaintMs = 100;

QColor ToQColor(const ProgressColour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QRect ToQRect(const PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// One-pixel lines: shadow on the top and left, light on the bottom and right.
void DrawEdge(QPainter& painter, const PixelRect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    const int right = r.x + r.width - 1;
    const int bottom = r.y + r.height - 1;
    painter.setPen(ToQColor(kProgressShadow));
    painter.drawLine(r.x, r.y, right, r.y);
    painter.drawLine(r.x, r.y, r.x, bottom);
    painter.setPen(ToQColor(kProgressLight));
    painter.drawLine(r.x, bottom, right, bottom);
    painter.drawLine(right, r.y, right, bottom);
}

}  // namespace

// Covers the progress frame and paints the picture in the client's coordinates.
class ProgressCanvas : public QWidget {
public:
    ProgressCanvas(QWidget& client)
        : QWidget(&client), picture_(ProgressPictureFor(client.width(), client.height(), 0, 0)) {
        setObjectName(QStringLiteral("progressArea"));
        setGeometry(ToQRect(picture_.frame));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    ProgressPicture PictureAt(int64_t count, int64_t total) const {
        return ProgressPictureFor(parentWidget()->width(), parentWidget()->height(), count, total);
    }
    const ProgressPicture& Picture() const { return picture_; }
    void SetPicture(const ProgressPicture& picture) { picture_ = picture; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.translate(-picture_.frame.x, -picture_.frame.y);
        const PixelRect& frame = picture_.frame;
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.x, frame.y, frame.width - 1, frame.height - 1);
        DrawEdge(painter, picture_.edge);
        if (picture_.bar.width > 0) {
            painter.fillRect(ToQRect(picture_.bar), ToQColor(kProgressFace));
            DrawEdge(painter, picture_.bar);
        }
        if (picture_.percent >= 0) {
            const PixelRect area{frame.x + 1, frame.y + 1, frame.width - 2, frame.height - 2};
            // Solid black, as the old display drew text; smoothed edges would leave grey.
            QFont font = painter.font();
            font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.setBackgroundMode(Qt::TransparentMode);
            painter.drawText(ToQRect(area), Qt::AlignCenter,
                             QStringLiteral("%1%").arg(picture_.percent));
        }
    }

private:
    ProgressPicture picture_;
};

ProgressWindow::ProgressWindow(const DialogTemplate& dialogTemplate, QWidget* owner)
    : dialog_(BuildDialog(dialogTemplate, owner)) {
    // The walk cannot be cancelled, so the window offers no close box.
    dialog_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_->setModal(false);
    canvas_ = new ProgressCanvas(*dialog_);
    dialog_->show();
    Repaint();
}

ProgressWindow::~ProgressWindow() = default;

QWidget* ProgressWindow::Window() const {
    return dialog_.get();
}

void ProgressWindow::SetText(int id, const std::string& text) {
    WidgetDialogControls controls(*dialog_);
    controls.SetText(id, text);
    Repaint();
}

void ProgressWindow::Advance(int64_t count, int64_t total) {
    canvas_->SetPicture(canvas_->PictureAt(count, total));
    const bool unpainted = !(canvas_->Picture() == painted_);
    const qint64 elapsed = sinceRepaint_.elapsed();
    // The last record's picture is painted at once: closing the catalog can take a while.
    const bool last = count >= total;
    if ((unpainted && (elapsed >= kChangedRepaintMs || last)) ||
        elapsed >= kLongestWithoutRepaintMs) {
        Repaint();
    }
}

void ProgressWindow::Repaint() {
    painted_ = canvas_->Picture();
    canvas_->update();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceRepaint_.restart();
}

}  // namespace tunedex
