// The catalog view's opening (the handler's walk of the artist index into the list, through
// the dialog builder) and the drawing of one screen of rows at places over the whole list.
// Goals: 100 000 records open in under 1 s, 1 000 000 in under 10 s, and a screen of rows is
// drawn well inside one frame (16 ms) wherever the list stands.

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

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
    CatalogViewContext context{baseName, settings, sound, {}, {}, {}, {}};
    return BuildDialog(kCatalogViewDialog, nullptr, ViewCatalogProc(std::move(context)), {},
                       [](std::string_view) { return QPixmap(16, 16); });
}

QAbstractItemView* List(QDialog& dialog) {
    return dialog.findChild<QAbstractItemView*>("list1000");
}

void BM_OpenCatalogView(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    const std::string& baseName = TheCatalogs().BaseName(records);
    Settings settings;
    SilentSound sound;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<QDialog> dialog = OpenView(baseName, settings, sound);
        dialog->show();
        QApplication::processEvents();  // laid out and drawn once
        rows = List(*dialog)->model()->rowCount();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    if (rows != records) state.SkipWithError("not every record became a row");
    state.counters["rows"] = rows;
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

}  // namespace
}  // namespace tunedex

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
