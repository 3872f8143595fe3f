// The list print of a 10 000-record catalog into a PDF file, short and long, with the
// progress window shown and redrawn as it goes. Goals: short list under 5 s, long under 15 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <filesystem>
#include <memory>

#include "catalog/printing/qt/print_jobs.h"
#include "tests/catalog_record/scripted_message_boxes.h"
#include "tests/printing/print_catalog.h"

namespace tunedex::testing {
namespace {

constexpr int kRecords = 10000;

// One catalog for every run, written on first use.
const PrintCatalog& Catalog() {
    static const std::unique_ptr<PrintCatalog> catalog = [] {
        auto made = std::make_unique<PrintCatalog>();
        std::vector<PrintDisc> discs;
        for (int i = 0; i < kRecords; ++i) discs.push_back(NumberedPrintDisc(i));
        if (!made->Write(discs)) std::abort();
        return made;
    }();
    return *catalog;
}

void PrintList(benchmark::State& state, bool longList) {
    const PrintCatalog& catalog = Catalog();
    ScriptedMessageBoxes boxes;
    CodeNames codeNames;
    codeNames[0] = "Favourite";
    PrintSelection selection;
    selection.longList = longList ? 1 : 0;
    const std::filesystem::path pdf = catalog.Folder() / "list.pdf";
    ListPrintCount count;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        count = PrintSelectedRecordsOn(printer, nullptr, selection, catalog.BaseName(), codeNames);
    }
    if (count.printed != kRecords) state.SkipWithError("not every record was printed");
    state.counters["records"] = count.printed;
    state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1e6;
}

void BM_ShortListToPdf(benchmark::State& state) {
    PrintList(state, false);
}
void BM_LongListToPdf(benchmark::State& state) {
    PrintList(state, true);
}

BENCHMARK(BM_ShortListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongListToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tunedex::testing

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
