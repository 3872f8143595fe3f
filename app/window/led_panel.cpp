#include "app/window/led_panel.h"

#include <QFontMetrics>

#include "app/window/format_time.h"
#include "resources/string_table.h"

namespace tunedex {
namespace {

const QColor kLightGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);

// The fine print a hi-fi front panel carries, a line each; an empty line is a half-height gap.
constexpr int kDecorativeLinesText = 999;

void DrawTrackKeyLabels(QPainter& painter, const QFont& keyFont) {
    painter.setFont(keyFont);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(keyFont);
    int position = 0;
    for (const PanelButton& button : PanelButtons()) {
        if (button.kind != kTrackKey) continue;
        const QString label = QString::fromStdString(TrackKeyLabel(position++));
        const int x = button.x + button.width / 2 - metrics.horizontalAdvance(label) / 2;
        painter.drawText(QRect(x, button.y - 13, metrics.horizontalAdvance(label) + 1, 13),
                         Qt::AlignLeft | Qt::AlignTop, label);
    }
}

void DrawDecorativeText(QPainter& painter, const QFont& panelTextFont) {
    painter.setFont(panelTextFont);
    painter.setPen(Qt::white);
    int y = 40;
    for (const QString& text : QString::fromUtf8(LoadString(kDecorativeLinesText)).split('\n')) {
        if (!text.isEmpty())
            painter.drawText(QRect(5, y, 120, 10), Qt::AlignLeft | Qt::AlignTop, text);
        y += text.isEmpty() ? 5 : 10;
    }
}

const QPixmap& Lamp(bool lit, const QPixmap& on, const QPixmap& off) {
    return lit ? on : off;
}

}  // namespace

void DrawBitmap(QPainter& painter, const QPixmap& bitmap, int x, int y) {
    if (bitmap.isNull()) return;
    painter.drawPixmap(QRect(x, y, bitmap.width(), bitmap.height()), bitmap);
}

void DrawDigits(QPainter& painter, const DisplayBitmaps& bitmaps, int x, int y,
                const std::string& text) {
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            DrawBitmap(painter, bitmaps.digit[c - '0'], x, y);
            x += 17;
        } else if (c == ':') {
            DrawBitmap(painter, bitmaps.colon, x, y);
            x += 8;
        } else if (c == '-') {
            DrawBitmap(painter, bitmaps.minus, x, y);
            x += 8;
        } else if (c == ' ') {
            DrawBitmap(painter, bitmaps.blank, x, y);
            x += 8;
        }
    }
}

void DrawButton(QPainter& painter, const PanelButton& button, bool pressed) {
    const std::string name = std::string(button.prefix) + (pressed ? "DOWN" : "UP");
    DrawBitmap(painter, LoadBitmap(name.c_str()), button.x, button.y);
}

void PaintPanelFixedParts(QPainter& painter, const DisplayBitmaps& bitmaps, const QFont& keyFont,
                          const QFont& panelTextFont) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setBrush(Qt::black);
    painter.setPen(QPen(kLightGrey, 4));
    painter.drawRect(0, 0, kPanelWidth, kPanelHeight);
    painter.setPen(QPen(kLightGrey, 0));
    painter.drawRect(83, 13, 419 - 83 - 1, 89 - 13 - 1);  // right and bottom edges excluded

    DrawBitmap(painter, bitmaps.trackLabel, 95, 20);
    DrawBitmap(painter, bitmaps.singleLabel, 185, 20);
    DrawBitmap(painter, bitmaps.totalLabel, 305, 20);
    DrawBitmap(painter, bitmaps.lapOn, 185, 31);
    DrawBitmap(painter, bitmaps.lapOn, 305, 31);
    DrawBitmap(painter, bitmaps.remainOff, 185, 39);
    DrawBitmap(painter, bitmaps.remainOff, 305, 39);

    painter.setPen(QPen(Qt::white, 0));
    painter.drawLine(2, kPanelLowerEdge, 598, kPanelLowerEdge);
    painter.drawLine(598, kPanelLowerEdge, 598, 2);
    painter.setPen(QPen(kDarkGrey, 0));
    painter.drawLine(597, 2, 2, 2);
    painter.drawLine(2, 2, 2, kPanelLowerEdge);

    for (int i = 0; i <= 16; ++i) {
        DrawBitmap(painter, bitmaps.separator, 95 + 19 * i, 50);
        DrawBitmap(painter, bitmaps.separator, 95 + 19 * i, 64);
    }

    for (const PanelButton& button : PanelButtons()) DrawButton(painter, button, false);
    DrawTrackKeyLabels(painter, keyFont);
    DrawDecorativeText(painter, panelTextFont);
    painter.restore();
}

void PaintDisplayValues(QPainter& painter, const DisplayBitmaps& bitmaps, int32_t trackTimeMs,
                        const PanelValues& values) {
    DrawDigits(painter, bitmaps, 340, 20, FormatTime(values.totalTimeMs));
    DrawDigits(painter, bitmaps, 220, 20, FormatTime(trackTimeMs));
    DrawDigits(painter, bitmaps, 130, 20, values.trackField);

    const Indicators& lamp = values.indicators;
    for (const int x : {185, 305}) {
        DrawBitmap(painter, Lamp(lamp.lap, bitmaps.lapOn, bitmaps.lapOff), x, 31);
        DrawBitmap(painter, Lamp(!lamp.lap, bitmaps.remainOn, bitmaps.remainOff), x, 39);
    }
    DrawBitmap(painter, Lamp(lamp.shuffle, bitmaps.shuffleOn, bitmaps.shuffleOff), 375, 54);
    DrawBitmap(painter, Lamp(lamp.program, bitmaps.programOn, bitmaps.programOff), 325, 54);
    DrawBitmap(painter, Lamp(lamp.repeat, bitmaps.repeatOn, bitmaps.repeatOff), 282, 54);
    DrawBitmap(painter, Lamp(lamp.pause, bitmaps.pauseOn, bitmaps.pauseOff), 240, 54);
    DrawBitmap(painter, Lamp(lamp.intro, bitmaps.introOn, bitmaps.introOff), 200, 54);

    for (int k = 0; k < kUpcomingTracks; ++k) {
        const int x = 92 + 33 * k;
        const int shown = values.upcomingTracks[k];
        const int n = shown >= 0 && shown <= 99 ? shown : 0;
        DrawBitmap(painter, n < 10 ? bitmaps.smallBlank : bitmaps.smallDigit[n / 10], x, 70);
        DrawBitmap(painter, n == 0 ? bitmaps.smallBlank : bitmaps.smallDigit[n % 10], x + 11, 70);
    }
}

}  // namespace tunedex
