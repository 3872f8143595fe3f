#include "app/commands/about_box.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tunedex {
namespace {

// The owner's icon, ICON_TUNEDEX for the main window (a dialog takes its owner's icon).
QLabel* IconLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(parent->windowIcon().pixmap(32, 32));
    return label;
}

// The box is 184 dialog units wide; a dialog unit across is a quarter of the average
// character width of the dialog's font.
constexpr int kWidthInDialogUnits = 184;

QLabel* CentredText(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

void RunAboutBox(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setObjectName("ABOUTBOX");
    dialog.setWindowTitle(QStringLiteral("About Tunedex"));
    dialog.setMinimumWidth(QFontMetrics(dialog.font()).averageCharWidth() * kWidthInDialogUnits /
                           4);
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(IconLabel(&dialog), 0, 0, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(CentredText("Tunedex for Windows", &dialog), 0, 1);
    layout->addWidget(CentredText("Version 2.0", &dialog), 1, 1);
    layout->addWidget(IconLabel(&dialog), 0, 2, 2, 1, Qt::AlignTop | Qt::AlignRight);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->setRowMinimumHeight(2, 24);
    layout->addWidget(ok, 3, 1, Qt::AlignHCenter);
    dialog.exec();
}

}  // namespace tunedex
