#include "tests/window/window_fixture.h"

#include <QApplication>
#include <QTest>
#include <random>

#include "app/window/bitmaps.h"

namespace tunedex::testing {
namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

std::filesystem::path FreshFolder() {
    std::random_device random;
    const auto folder =
        std::filesystem::temp_directory_path() / ("tunedex-window-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder;
}

QImage Comparable(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

WindowFixture::WindowFixture() : folder(FreshFolder()) {
    EnsureApplication();
    state.paths.settingsFile = folder / "tunedex.ini";
    state.paths.dataDirectory = folder;
    state.catalogBaseName = (folder / "cddat").string();
    state.catalogOnly = true;
    previousHandler_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        messages.push_back(request);
        return messageAnswer;
    });
}

WindowFixture::~WindowFixture() {
    window.reset();
    SetMessageBoxHandler(previousHandler_);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void WindowFixture::Open() {
    window = std::make_unique<MainWindow>(state);
    window->KillPollTimer();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
}

void WindowFixture::SetClientHeight(int height) {
    const int extra = window->height() - window->ClientArea()->height();
    window->resize(window->width(), height + extra);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->ClientArea()->height(), height);
}

void WindowFixture::LoadDisc(int tracks) {
    DiscToc& toc = state.toc;
    toc.loaded = true;
    toc.trackCount = static_cast<int16_t>(tracks);
    toc.lastAudioTrack = toc.trackCount;
    int32_t start = 2000;
    for (int t = 1; t <= tracks; ++t) {
        toc.trackStartMs[t] = start;
        toc.trackLengthMs[t] = 180000 + 1000 * t;
        start += toc.trackLengthMs[t];
    }
    toc.trackStartMs[tracks + 1] = start;
    toc.discLengthMs = start - 2000;
    window->Form().FillTrackGrid();
}

QImage WindowFixture::Grab(int x, int y, int width, int height) const {
    return Comparable(window->ClientArea()->grab(QRect(x, y, width, height)).toImage());
}

bool WindowFixture::ShowsBitmap(const char* name, int x, int y) const {
    const QImage expected = Comparable(LoadBitmap(name).toImage());
    if (expected.isNull()) return false;
    return Grab(x, y, expected.width(), expected.height()) == expected;
}

}  // namespace tunedex::testing
