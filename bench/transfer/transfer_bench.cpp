// Whole catalogs at 100 000 records of about 450 bytes: importing them into an empty catalog,
// importing them again into a catalog that holds every one of them (each record asks to be
// overwritten and the answer is Yes), and converting a catalog of as many version-100 records,
// with and without the progress window. Every iteration starts from fresh copies of catalogs
// built once; the time is that of the command alone (manual time).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalog/conversion/catalog_conversion.h"
#include "catalog/record/catalog_record.h"
#include "catalog/storage/catalog_storage.h"
#include "catalog/transfer/catalog_import.h"
#include "catalog/transfer/insert_catalog_dialog.h"
#include "platform/dialogs/progress_window.h"
#include "platform/message_box.h"
#include "resources/dialogs/dialog_templates.h"
#include "tests/catalog_record/fake_record_fields.h"
#include "tests/isam/numbered_catalog.h"
#include "tests/isam/sample_records.h"

namespace {

using namespace tunedex;
using tunedex::testing::FakeRecordFields;
using tunedex::testing::MakeRecord;
using tunedex::testing::NumberedDisc;
using tunedex::testing::ScratchFolder;
using tunedex::testing::WriteCatalogOfRecords;

constexpr int kRecords = 100000;

ScratchFolder& Folder() {
    static ScratchFolder folder;
    return folder;
}

// 168 fixed bytes and 150 to 413 bytes of track names, 450 on average.
std::string RecordNumber(int i) {
    return MakeRecord(NumberedDisc(i, 150 + i % 264));
}

// The same disc in the previous format: no fields between the title and the names.
std::string OldRecordNumber(int i) {
    std::string record = RecordNumber(i);
    record.erase(kWaveFolderOffset, kTrackNamesOffset - kWaveFolderOffset);
    WriteFormatVersion(record.data(), 100);
    return record;
}

std::string Build(const std::string& name, std::string (*record)(int)) {
    const std::string base = Folder().BaseName(name);
    WriteCatalogOfRecords(base, kRecords, record);
    return base;
}

const std::string& Imported() {
    static const std::string base = Build("imported", RecordNumber);
    return base;
}
const std::string& Old() {
    static const std::string base = Build("old", OldRecordNumber);
    return base;
}

// A fresh copy of `from` as `to`, or an empty catalog `to` when `from` is empty.
std::string FreshCopy(const std::string& from, const std::string& to) {
    const std::string base = Folder().BaseName(to);
    bt3Unlink(base.c_str());
    if (from.empty()) {
        if (CreateCatalog(base) != 0) std::abort();
        return base;
    }
    for (const char* extension : {".st", ".nx", ".mp"}) {
        std::filesystem::copy_file(from + extension, base + extension);
    }
    return base;
}

int32_t Count(const std::string& base) {
    Bt3Handle handle = bt3Open(base.c_str(), kCatalogReadOnlyMode);
    const int32_t count = bt3Count(handle);
    bt3Close(handle);
    return count;
}

void Import(benchmark::State& state, bool intoFull) {
    int64_t questions = 0;
    SetMessageBoxHandler([&questions](const MessageBoxRequest&) {
        ++questions;
        return static_cast<int>(IDYES);
    });
    for (auto _ : state) {
        std::string target = FreshCopy(intoFull ? Imported() : std::string(), "in_use");
        CurrentDisc disc;
        FakeRecordFields fields;
        Settings settings;
        bool recordFailed = false;
        CatalogTransferContext context{
            target,
            RecordContext{disc, fields, settings, target},
            false,
            {},
            [](const std::string&) { return static_cast<int>(kInsertAll); },
            {},
            [&recordFailed](const Result&) { recordFailed = true; }};
        const auto start = std::chrono::steady_clock::now();
        const Result result = ImportCatalogFile(context, Imported() + ".st");
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(seconds.count());
        if (result.Failed() || recordFailed || Count(target) != kRecords) {
            state.SkipWithError("the import failed or the catalog does not hold every record");
            break;
        }
    }
    SetMessageBoxHandler({});
    state.counters["questions"] =
        static_cast<double>(questions) / static_cast<double>(state.iterations());
    state.counters["records_per_s"] = benchmark::Counter(
        kRecords * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Convert(benchmark::State& state, bool withWindow) {
    for (auto _ : state) {
        const std::string base = FreshCopy(Old(), "converted");
        ConversionContext context{base, "20261224", {}};
        if (withWindow) {
            context.openProgress = [] {
                return std::unique_ptr<ProgressMeter>(
                    std::make_unique<ProgressWindow>(kConvRecordDialog, nullptr));
            };
        }
        const auto start = std::chrono::steady_clock::now();
        const Result result = ConvertCatalog(context);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(seconds.count());
        if (result.Failed() || Count(base) != kRecords) {
            state.SkipWithError("the conversion did not complete");
            break;
        }
    }
    state.counters["records_per_s"] = benchmark::Counter(
        kRecords * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Register() {
    const auto each = [](benchmark::internal::Benchmark* row) {
        row->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
    };
    each(benchmark::RegisterBenchmark("import/into_empty", Import, false));
    each(benchmark::RegisterBenchmark("import/into_full", Import, true));
    each(benchmark::RegisterBenchmark("convert", Convert, false));
    each(benchmark::RegisterBenchmark("convert/window", Convert, true));
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The library keeps its process-number file in the current folder.
    std::filesystem::current_path(Folder().Path());
    Register();
    Imported();
    Old();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
