// Renaming a category used by every record of a 100 000-record catalog, and replacing a code
// in all of them, each as the program runs it: one opening, one walk in artist order, one
// rewrite per record, with the progress window repainting (on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise) or without it. The walk that rewrites nothing is the
// baseline the window's cost is measured against. Each iteration works on a fresh copy of one
// catalog built at the start (records of 318 to 581 bytes); copying is not timed.
//
// Counters: repaints of the progress area, the longest time between two of them (from the
// window's opening to the last one), the time from the last one to the end (the catalog's close,
// which syncs its files), and records per second.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <string>

#include "catalog/categories/category_rewrite.h"
#include "catalog/codes/code_change.h"
#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"
#include "platform/dialogs/progress_window.h"
#include "resources/dialogs/dialog_templates.h"
#include "tests/isam/numbered_catalog.h"
#include "tests/isam/sample_records.h"

namespace {

using namespace tunedex;
using tunedex::testing::MakeRecord;
using tunedex::testing::NumberedDisc;
using tunedex::testing::ScratchFolder;
using tunedex::testing::WriteCatalogOfRecords;

constexpr int kRecords = 100000;

ScratchFolder& Folder() {
    static ScratchFolder folder;
    return folder;
}

// Every record in category "Rock" with the codes "CAD".
const std::string& Catalog() {
    static const std::string base = [] {
        const std::string name = Folder().BaseName("built");
        WriteCatalogOfRecords(name, kRecords, [](int i) {
            std::string record = MakeRecord(NumberedDisc(i, 150 + i % 264));
            WriteTextField(record.data(), kCodesOffset, kCodesSize, "CAD");
            return record;
        });
        return name;
    }();
    return base;
}

std::string FreshCopy() {
    const std::string copy = Folder().BaseName("work");
    for (const char* extension : {".nx", ".mp", ".st"}) {
        std::filesystem::copy_file(Catalog() + extension, copy + extension,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return copy;
}

// Counts the progress area's paints and the longest stretch without one.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* area) {
        area->installEventFilter(this);
        since_.start();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            longestGapMs = std::max(longestGapMs, since_.restart());
        }
        return false;
    }
    // After the walk the catalog is closed (its files synced) before the window goes.
    void End() { tailMs = since_.elapsed(); }

    int64_t paints = 0;
    qint64 longestGapMs = 0;
    qint64 tailMs = 0;

private:
    QElapsedTimer since_;
};

enum class Work { kWalkOnly, kRenameCategory, kReplaceCode };

CatalogRewriteResult Run(Work work, const std::string& base, ProgressMeter* progress) {
    switch (work) {
        case Work::kWalkOnly:
            return RewriteCatalog(
                base, kArtistIndex, [](char*, int) { return false; }, progress);
        case Work::kRenameCategory: return RenameCategoryInCatalog(base, "Rock", "Jazz", progress);
        case Work::kReplaceCode: return ChangeCodeInCatalog(base, 'A', 'B', progress);
    }
    return {};
}

void Rewrite(benchmark::State& state, Work work, bool withWindow) {
    int64_t paints = 0;
    qint64 longestGapMs = 0;
    qint64 tailMs = 0;
    for (auto _ : state) {
        const std::string base = FreshCopy();
        const auto start = std::chrono::steady_clock::now();
        CatalogRewriteResult result;
        if (withWindow) {
            ProgressWindow window(kBrowseDialog, nullptr);
            PaintWatch watch(window.Window()->findChild<QWidget*>("progressArea"));
            result = Run(work, base, &window);
            watch.End();
            paints += watch.paints;
            longestGapMs = std::max(longestGapMs, watch.longestGapMs);
            tailMs = std::max(tailMs, watch.tailMs);
        } else {
            result = Run(work, base, nullptr);
        }
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(seconds.count());
        const int64_t expected = work == Work::kWalkOnly ? 0 : kRecords;
        if (result.outcome != CatalogRewriteResult::Outcome::Completed ||
            result.changed != expected) {
            state.SkipWithError("the walk did not change every record");
            break;
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["repaints"] = static_cast<double>(paints) / iterations;
    state.counters["longest_gap_ms"] = static_cast<double>(longestGapMs);
    state.counters["close_ms"] = static_cast<double>(tailMs);
    state.counters["records_per_s"] =
        benchmark::Counter(kRecords * iterations, benchmark::Counter::kIsRate);
}

void Register() {
    const struct {
        const char* name;
        Work work;
        bool window;
    } rows[] = {
        {"walk_only", Work::kWalkOnly, false},
        {"walk_only/window", Work::kWalkOnly, true},
        {"rename_category", Work::kRenameCategory, false},
        {"rename_category/window", Work::kRenameCategory, true},
        {"replace_code", Work::kReplaceCode, false},
        {"replace_code/window", Work::kReplaceCode, true},
    };
    for (const auto& row : rows) {
        benchmark::RegisterBenchmark(row.name, Rewrite, row.work, row.window)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Register();
    Catalog();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
