// What playing a disc costs: the share of one core the program uses while a disc plays
// through the real path (read-ahead worker, sound output or silent sink, the device's pump
// timer and a once-a-second status poll), and the cost of one status command.
//
// TUNEDEX_BENCH_PLAY_SECONDS sets how long the play is measured (30 by default).

#include <benchmark/benchmark.h>
#include <time.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "platform/mci/mci.h"
#include "platform/mci/qt/mci_qt.h"
#include "platform/mci/testing/disc_image_writer.h"
#include "platform/mci/testing/manual_device.h"

namespace tunedex {
namespace {

// Adds up the CPU time of all threads of the process, so work done off the main thread is counted
// too.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// atoi gives 0 for text that does not start with a number, so an unset, non-numeric, zero or
// negative setting ends up as 30.
int PlaySeconds() {
    const char* text = std::getenv("TUNEDEX_BENCH_PLAY_SECONDS");
    const int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 30;
}

std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / "tunedex-mci-bench";
}

// Divides the CPU time spent during the play by the wall time that passed: 0.6 s of CPU over 30 s
// gives 2 percent. Threads busy on several cores at once can take the figure above 100.
void BM_CpuWhilePlaying(benchmark::State& state) {
    const int seconds = PlaySeconds();
    // CD audio runs at 75 frames a second, so the first track is five seconds longer than the
    // measurement and playback does not run out during it: 30 s gives 35 * 75 = 2625 frames.
    const auto sheet = testing::WriteDiscImage(BenchFolder(), "disc", {{(seconds + 5) * 75}, {75}});
    InstallQtMciOutput();
    SelectDrive(sheet.string(), {});
    mciSendString("open cdaudio shareable alias cdrom", nullptr, 0);
    mciSendString("set cdrom time format ms", nullptr, 0);

    QTimer poll;  // as the status poll asks, once a second
    QObject::connect(&poll, &QTimer::timeout, [] {
        char reply[100];
        mciSendString("status cdrom ready", reply, sizeof reply);
        mciSendString("status cdrom position", reply, sizeof reply);
    });
    for (auto _ : state) {
        if (mciSendString("play cdrom", nullptr, 0) != 0) {
            state.SkipWithError("play failed");
            break;
        }
        poll.start(1000);
        const double cpuBefore = ProcessCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        // Ends the exec call below. Qt's coarse timers may be off by 5 percent, which is 1.5 s in
        // 30, hence the precise one.
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, QCoreApplication::instance(),
                           &QCoreApplication::quit);
        // Qt timers on this thread, the poll among them, fire only while the event loop runs, so a
        // plain sleep here would leave them out of the measurement.
        QCoreApplication::exec();
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        poll.stop();
        char reply[20];
        mciSendString("status cdrom position", reply, sizeof reply);
        mciSendString("stop cdrom", nullptr, 0);
        state.SetIterationTime(elapsed);
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / elapsed;
        state.counters["played_seconds"] = (std::atof(reply) - 2001) / 1000.0;
    }
    state.counters["sound_output"] = QMediaDevices::defaultAudioOutput().isNull() ? 0 : 1;
    ShutdownMciDevice();
}
// One iteration already lasts the whole play time, so the count is fixed to keep the library from
// repeating it. Manual time makes it report the value given to SetIterationTime.
BENCHMARK(BM_CpuWhilePlaying)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The disc is opened and set playing before the timed loop, so an iteration holds the status
// command alone. 750 frames are ten seconds of sound.
void BM_StatusPosition(benchmark::State& state) {
    testing::ManualMciDevice device;
    device.InsertImage(testing::WriteDiscImage(BenchFolder(), "short", {{750}}));
    mciSendString("open cdaudio shareable alias cdrom", nullptr, 0);
    mciSendString("play cdrom", nullptr, 0);
    char reply[20];
    for (auto _ : state) {
        mciSendString("status cdrom position", reply, sizeof reply);
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_StatusPosition);

}  // namespace
}  // namespace tunedex

// The application object comes first because a benchmark enters its event loop. Both benchmarks
// write their images to the same folder, so it is removed only after the last one.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(tunedex::BenchFolder());
    return 0;
}
