#pragma once

// The parts of a page of the selected-records list: the page header, the page number and one
// record as a line of the short list or a block of the long list.

#include <array>

#include "catalog/printing/print_measures.h"
#include "catalog/printing/print_selection.h"
#include "catalog/printing/printed_record.h"
#include "catalog/printing/record_lines.h"

namespace tunedex {

struct ListLayout {
    PrintMeasures measures;
    const PrintSelection& selection;
    const CodeNames& codeNames;
    int lineHeight = 0;              // of the list font, which is selected between headers
    std::array<int, 4> shortTabs{};  // 40, 72, 80 and 87 % of the width
    int longTab = 0;                 // 22 % of the width
};

ListLayout MakeListLayout(const PrintMeasures& measures, const PrintSelection& selection,
                          const CodeNames& codeNames);

// The caption, the list's name, the sort order, the selection when a filter applies and, for
// the short list, the column heading with a rule under it, from `y` down; `y` ends below it.
// The font selected before is selected again at the end.
void PrintPageHeader(PageDevice& device, const ListLayout& layout, int& y);

// "Page n" at the top right, on the title line; the selected font stays selected.
void PrintPageNumber(PageDevice& device, const ListLayout& layout, int page);

// One line of the short list at `y`, in the selected font; `y` moves down one line.
void PrintShortListLine(PageDevice& device, const ListLayout& layout, const PrintedRecord& record,
                        int& y);

// One block of the long list from `y` down, in the selected font; `y` ends below it.
void PrintLongListEntry(PageDevice& device, const ListLayout& layout, const PrintedRecord& record,
                        int& y);

}  // namespace tunedex
