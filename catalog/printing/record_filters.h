#pragma once

// Whether a catalog record passes the list print's filters. The export takes its records by
// the same selection, so these are shared by both.

#include <string>

#include "catalog/printing/print_selection.h"

namespace tunedex {

// A text field against a filter such as "B", "a-c" or "Smith,Jones", letters compared in
// either case: the filter's comma-separated pieces are prefixes ("B": the field begins with
// B) or ranges ("A-C": from A up to C, each bound compared over its own length; an empty bound
// always passes). An empty filter passes every field.
bool MatchesTextFilter(const std::string& field, const std::string& filter);

// The code letters of a record against an expression such as "A or B and C": code letters
// joined by the words "and" and "or" with single blanks, "and" binding tighter. An empty
// expression passes every record; a record without codes passes no other. An operator with
// nothing after it is left out, so "A and " is read as "A".
bool MatchesCodeExpression(const std::string& codes, const std::string& expression);

// Whether `selection` takes a record with these stored texts: its artist and title filters
// where switched on, and its code expression.
bool SelectionTakes(const PrintSelection& selection, const std::string& artist,
                    const std::string& title, const std::string& codes);

// "Selection: Artist (a-c), Codes (A or B)"; empty when no filter applies.
std::string SelectionLine(const PrintSelection& selection);

}  // namespace tunedex
