#pragma once

// The lines both prints give a disc's details and its code letters in, "label:\tvalue" each.

#include <array>
#include <string>
#include <vector>

#include "catalog/printing/printed_record.h"

namespace tunedex {

using CodeNames = std::array<std::string, 26>;  // the names of A to Z

// One line per code letter in the order stored, at most five: "Codes:\tA: name" first, then
// "\tB: name"; a disc without codes gets the single line "Codes:\t<none>".
std::vector<std::string> CodeLines(const std::string& codes, const CodeNames& codeNames);

// Artist, title, track count, disc length, category and purchase date; the date is given in
// the form the print shows it in.
std::array<std::string, 6> DetailLines(const PrintedRecord& record, const std::string& shownDate);

}  // namespace tunedex
