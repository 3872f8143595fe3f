// The catalog view's opening (the handler's walk of the artist index's keys into the list,
// through the dialog builder, and the first screen of rows read and drawn), with the memory
// the open view holds per row; the drawing of one screen of rows at places over the whole
// list; then what the user does in the open view: a search typed (artist and title at once),
// one step of the walk over the track names, a sort by a column.
// Goals: 1 000 000 records open in under 1 s and hold at most about 16 bytes a row, a screen
// of rows is drawn well inside one frame (16 ms) wherever the list stands, a search over
// 1 000 000 records shows its rows in under 1 s, and a step of the track-name walk takes well
// under the 100 ms a user would feel.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>

#include "bench/catalog_view/generated_catalog.h"
#include "catalog/view/catalog_view_dialog.h"
#include "platform/dialogs/dialog_builder.h"
#include "resources/dialogs/dialog_templates.h"

namespace tunedex {
namespace {

class SilentSound : public SoundPlayer {
public:
    bool Play(const std::filesystem::path&) override { return true; }
    void Stop() override {}
    bool Playing() const override { return false; }
};

// One catalog per size for the whole run, written on first use in a scratch folder.
class Catalogs {
public:
    ~Catalogs() { std::filesystem::remove_all(folder_); }

    const std::string& BaseName(int records) {
        auto found = names_.find(records);
        if (found != names_.end()) return found->second;
        if (folder_.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "view-bench-XXXXXX").string();
            folder_ = ::mkdtemp(pattern.data());
            std::filesystem::current_path(folder_);  // the library's process-number file
        }
        const std::string base = (folder_ / ("catalog" + std::to_string(records))).string();
        if (!WriteGeneratedCatalog(base, {records, 1000})) std::abort();
        return names_.emplace(records, base).first->second;
    }

private:
    std::filesystem::path folder_;
    std::map<int, std::string> names_;
};

Catalogs& TheCatalogs() {
    static Catalogs catalogs;
    return catalogs;
}

std::unique_ptr<QDialog> OpenView(const std::string& baseName, const Settings& settings,
                                  SoundPlayer& sound) {
    CatalogViewContext context{baseName, settings, sound, {}, {}, {}, {}, {}};
    return BuildDialog(kCatalogViewDialog, nullptr, ViewCatalogProc(std::move(context)), {},
                       [](std::string_view) { return QPixmap(16, 16); });
}

QAbstractItemView* List(QDialog& dialog) {
    return dialog.findChild<QAbstractItemView*>("list1000");
}

// The bytes the program's heap holds in use.
double HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// The program's resident memory, in bytes.
double Resident() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void BM_OpenCatalogView(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string& baseName = TheCatalogs().BaseName(records);
    Settings settings;
    SilentSound sound;
    int rows = 0;
    double heldBytes = 0;
    double residentBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double heapBefore = HeapInUse();
        const double residentBefore = Resident();
        state.ResumeTiming();
        std::unique_ptr<QDialog> dialog = OpenView(baseName, settings, sound);
        dialog->show();
        QApplication::processEvents();  // laid out and drawn once
        rows = List(*dialog)->model()->rowCount();
        state.PauseTiming();
        // What the open view holds, the last repetition's (the first may set up Qt's own).
        heldBytes = HeapInUse() - heapBefore;
        residentBytes = std::max(residentBytes, Resident() - residentBefore);
        dialog.reset();
        state.ResumeTiming();
    }
    if (rows != records) state.SkipWithError("not every record became a row");
    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] = heldBytes / rows;
    // The most the resident memory grew in one repetition.
    state.counters["resident_MiB"] = residentBytes / (1024.0 * 1024.0);
}

// One screen of rows drawn at 20 places spread over the list, as a scroll would show them.
void BM_DrawScreenOfRows(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    Settings settings;
    SilentSound sound;
    std::unique_ptr<QDialog> dialog = OpenView(TheCatalogs().BaseName(records), settings, sound);
    dialog->show();
    QApplication::processEvents();
    QAbstractItemView* list = List(*dialog);
    QScrollBar* bar = list->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(bar->maximum() / 20 * (step++ % 20));
        list->viewport()->repaint();
    }
    state.counters["frames"] = step;
}

// One view open for the benchmarks that work in it.
struct OpenViewFixture {
    explicit OpenViewFixture(int records)
        : dialog(OpenView(TheCatalogs().BaseName(records), settings, sound)) {
        dialog->show();
        QApplication::processEvents();
        search = dialog->findChild<QLineEdit*>("edit1080");
        heading = dialog->findChild<QHeaderView*>("heading1081");
    }
    int Rows() const { return List(*dialog)->model()->rowCount(); }

    Settings settings;
    SilentSound sound;
    std::unique_ptr<QDialog> dialog;
    QLineEdit* search = nullptr;
    QHeaderView* heading = nullptr;
};

// Typing alternates a search that finds one artist in 26 and one that finds none; each is
// timed from the edit's change until the list holds its rows.
void BM_SearchArtistAndTitle(benchmark::State& state) {
    OpenViewFixture view(static_cast<int>(state.range(0)));
    const QString searches[] = {QStringLiteral("beatles"), QStringLiteral("no such disc")};
    int step = 0;
    for (auto _ : state) {
        const QString& text = searches[step++ % 2];
        view.search->setText(text);
        emit view.search->textEdited(text);
    }
    state.counters["rows_of_last"] = view.Rows();
}

// One timer tick of the walk that reads records for their track names.
void BM_TrackNameSearchStep(benchmark::State& state) {
    OpenViewFixture view(static_cast<int>(state.range(0)));
    const QString text = QStringLiteral("no such track");
    for (auto _ : state) {
        state.PauseTiming();
        view.search->setText(text);
        emit view.search->textEdited(text);  // the walk starts again from the first record
        state.ResumeTiming();
        QApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

// Letters typed into the list: the first row from the top whose text begins with them ("m"
// about half way down in artist order, "zz" at the end), from a walk of the artist index's
// keys and the texts of the rows it lets through.
void BM_TypedLetters(benchmark::State& state) {
    OpenViewFixture view(static_cast<int>(state.range(0)));
    auto* list = static_cast<QListView*>(List(*view.dialog));
    const QString typed[] = {QStringLiteral("m"), QStringLiteral("zz")};
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Letters typed after a pause start a new search.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(QApplication::keyboardInputInterval() + 10));
        state.ResumeTiming();
        list->keyboardSearch(typed[step++ % 2]);
    }
    state.counters["row_found"] = list->currentIndex().row();
}

// A click on the Tracks heading walks the records for their counts; on Artist, the index's
// keys.
void BM_SortByColumn(benchmark::State& state) {
    OpenViewFixture view(static_cast<int>(state.range(0)));
    const int column = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        emit view.heading->sectionClicked(column == 0 ? 5 : 0);  // from the other order
        state.ResumeTiming();
        emit view.heading->sectionClicked(column);
    }
    state.counters["rows"] = view.Rows();
}

BENCHMARK(BM_OpenCatalogView)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DrawScreenOfRows)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);
BENCHMARK(BM_SearchArtistAndTitle)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK(BM_TrackNameSearchStep)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TypedLetters)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_SortByColumn)
    ->Args({1000000, 5})
    ->Args({1000000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace tunedex

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
