#include "app/window/exit_dialog.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "app/window/bitmaps.h"

namespace tunedex {
namespace {

// Dialog units of an 8-point sans-serif dialog font: a quarter of the average character
// width across, an eighth of the line height down.
struct DialogUnits {
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics metrics(font);
        charWidth = metrics.averageCharWidth();
        lineHeight = metrics.height();
    }
    QRect Rect(int x, int y, int w, int h) const {
        return {x * charWidth / 4, y * lineHeight / 8, w * charWidth / 4, h * lineHeight / 8};
    }
    int charWidth;
    int lineHeight;
};

QFont DialogFont() {
    QFont font;
    font.setFamilies({"Liberation Sans", "Arial", "DejaVu Sans"});
    font.setPointSize(8);
    return font;
}

}  // namespace

int RunExitDialog(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setObjectName("EXIT_TUNEDEX");
    dialog.setWindowTitle("Tunedex for Windows");
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFont(DialogFont());
    const DialogUnits du(dialog.font());
    const QRect frame = du.Rect(10, 20, 235, 64);
    dialog.setFixedSize(frame.size());

    auto* icon = new QLabel(&dialog);
    icon->setPixmap(
        LoadBitmap("ICON_TUNEDEX").scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setGeometry(QRect(du.Rect(7, 11, 0, 0).topLeft(), QSize(32, 32)));
    auto* text = new QLabel("Confirm to leave Tunedex for Windows.", &dialog);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setGeometry(du.Rect(0, 17, 235, 10));

    struct ButtonPlace {
        int id;
        const char* text;
        int x;
        int width;
    };
    constexpr ButtonPlace kButtons[] = {{kExitButton, "E&xit", 8, 35},
                                        {kStopAndExitButton, "&Stop CD && exit", 50, 63},
                                        {kEjectAndExitButton, "&Eject CD && exit", 120, 60},
                                        {kCancelExitButton, "&Cancel", 187, 40}};
    for (const ButtonPlace& place : kButtons) {
        auto* button = new QPushButton(place.text, &dialog);
        button->setObjectName(QStringLiteral("button%1").arg(place.id));
        button->setGeometry(du.Rect(place.x, 44, place.width, 14));
        button->setDefault(place.id == kExitButton);
        button->setAutoDefault(place.id == kExitButton);
        QObject::connect(button, &QPushButton::clicked, &dialog,
                         [&dialog, id = place.id] { dialog.done(id); });
    }
    const int result = dialog.exec();
    // Esc and the close box end the dialog with 0 (rejected): that is Cancel.
    return result == QDialog::Rejected ? kCancelExitButton : result;
}

int ExitActionOfButton(int button) {
    switch (button) {
        case kExitButton: return 0;
        case kStopAndExitButton: return 2;
        case kEjectAndExitButton: return 3;
        default: return -1;
    }
}

}  // namespace tunedex
