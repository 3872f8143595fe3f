#include "app/window/bitmaps.h"

#include <QString>
#include <string>

// The resource file's initialiser lives in this static library; naming it here keeps the
// linker from dropping it.
static void InitialiseBitmapResources() {
    Q_INIT_RESOURCE(tunedex);
}

namespace tunedex {

QPixmap LoadBitmap(const char* name) {
    static const bool initialised = (InitialiseBitmapResources(), true);
    (void)initialised;
    return QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(QLatin1String(name)));
}

QPixmap LoadIcon(std::string_view name) {
    return LoadBitmap(std::string(name).c_str())
        .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

DisplayBitmaps DisplayBitmaps::Load() {
    DisplayBitmaps b;
    for (int i = 0; i < 10; ++i) {
        b.digit[i] = LoadBitmap(("ZAHL" + std::to_string(i)).c_str());
        b.smallDigit[i] = LoadBitmap(("MZAHL" + std::to_string(i)).c_str());
    }
    b.colon = LoadBitmap("ZAHLDOPPEL");
    b.minus = LoadBitmap("ZAHLMINUS");
    b.blank = LoadBitmap("ZAHLLEER");
    b.smallBlank = LoadBitmap("MLEER");
    b.trackLabel = LoadBitmap("TRACK");
    b.singleLabel = LoadBitmap("SINGLE");
    b.totalLabel = LoadBitmap("TOTAL");
    b.lapOn = LoadBitmap("LAP_AN");
    b.lapOff = LoadBitmap("LAP_AUS");
    b.remainOn = LoadBitmap("REM_AN");
    b.remainOff = LoadBitmap("REM_AUS");
    b.introOn = LoadBitmap("INTRO_AN");
    b.introOff = LoadBitmap("INTRO_AUS");
    b.pauseOn = LoadBitmap("PAUSE_AN");
    b.pauseOff = LoadBitmap("PAUSE_AUS");
    b.repeatOn = LoadBitmap("REPE_AN");
    b.repeatOff = LoadBitmap("REPE_AUS");
    b.programOn = LoadBitmap("PROG_AN");
    b.programOff = LoadBitmap("PROG_AUS");
    b.shuffleOn = LoadBitmap("SHUF_AN");
    b.shuffleOff = LoadBitmap("SHUF_AUS");
    b.separator = LoadBitmap("TRENNZEICHEN");
    return b;
}

}  // namespace tunedex
