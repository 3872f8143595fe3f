/*
 * Decides whether a record passes a print selection and words that selection as one line of text.
 * SelectionTakes joins the artist filter, the title filter and the code expression, and a record
 * must pass all three. A text filter passes when one of its comma-separated pieces matches, a code
 * expression when one of its "or" groups holds. SelectionLine names just the filters that can turn
 * a record away.
 */
#include "catalog/printing/record_filters.h"

#include <cstring>
#include <sstream>

#include "resources/string_table.h"

namespace tunedex {
namespace {

constexpr int kArtistText = 5;
constexpr int kTitleText = 6;
constexpr int kSelectionText = 37;
constexpr int kCodesText = 56;
constexpr int kOrWord = 59;
constexpr int kAndWord = 60;

// Bytes outside a-z stay as they are, so an accented letter matches only in the same case.
std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The field compared with `bound` over the bound's length, as unsigned bytes.
int ComparePrefix(const std::string& field, const std::string& bound) {
    // An empty bound compares no bytes and gives 0, which is what lets "-C" or "A-" work as an
    // open range. A field shorter than the bound sorts below it.
    return std::strncmp(field.c_str(), bound.c_str(), bound.size());
}

bool MatchesPiece(const std::string& field, const std::string& piece) {
    // The first dash splits the piece and later ones belong to the upper bound. With "A-C" the
    // field "CURE" is compared as "C" and passes, while "DIO" does not.
    const size_t dash = piece.find('-');
    if (dash == std::string::npos) return ComparePrefix(field, piece) == 0;
    const std::string low = piece.substr(0, dash);
    const std::string high = piece.substr(dash + 1);
    return ComparePrefix(field, low) >= 0 && ComparePrefix(field, high) <= 0;
}

bool HoldsOperand(const std::string& codes, const std::string& operand) {
    // A word longer than one letter never holds, which fails its whole group. The operand "1"
    // holds whatever the codes are.
    if (operand.size() != 1) return false;
    return operand == "1" || codes.find(operand[0]) != std::string::npos;
}

bool FilterApplies(int16_t on, const std::string& filter) {
    return on != 0 && !filter.empty();
}

}  // namespace

bool MatchesTextFilter(const std::string& field, const std::string& filter) {
    if (filter.empty()) return true;
    const std::string upperField = UpperAscii(field);
    std::istringstream pieces(UpperAscii(filter));
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        // Empty pieces are skipped, as an empty prefix would match every field. A filter of ","
        // alone therefore takes nothing. Blanks around a comma count as part of the piece.
        if (!piece.empty() && MatchesPiece(upperField, piece)) return true;
    }
    return false;
}

// Read as a disjunction of conjunctions: "or" closes the group of operands so far, "and" only
// joins. A group with no operand (after a trailing "or") counts for nothing.
bool MatchesCodeExpression(const std::string& codes, const std::string& expression) {
    if (expression.empty()) return true;
    if (codes.empty()) return false;
    const std::string orWord = LoadString(kOrWord);
    const std::string andWord = LoadString(kAndWord);
    std::istringstream words(expression);
    std::string word;
    // Take "A or B and C" with codes "BC": A fails, "or" starts a new group, B and C both hold,
    // and the end of the text returns true. With codes "B" the second group fails at C.
    bool groupHasOperand = false;
    bool groupHolds = true;
    while (words >> word) {
        if (word == orWord) {
            if (groupHasOperand && groupHolds) return true;
            groupHasOperand = false;
            groupHolds = true;
        } else if (word != andWord) {
            groupHasOperand = true;
            groupHolds = groupHolds && HoldsOperand(codes, word);
        }
    }
    return groupHasOperand && groupHolds;
}

bool SelectionTakes(const PrintSelection& selection, const std::string& artist,
                    const std::string& title, const std::string& codes) {
    // A filter that is switched off is ignored even when its text is still filled in.
    return (selection.artistFilterOn == 0 || MatchesTextFilter(artist, selection.artistFilter)) &&
           (selection.titleFilterOn == 0 || MatchesTextFilter(title, selection.titleFilter)) &&
           MatchesCodeExpression(codes, selection.codeExpression);
}

std::string SelectionLine(const PrintSelection& selection) {
    std::string parts;
    const auto add = [&parts](int label, const std::string& value) {
        parts += FormatText("%s (%s), ", LoadString(label), value.c_str());
    };
    if (FilterApplies(selection.artistFilterOn, selection.artistFilter)) {
        add(kArtistText, selection.artistFilter);
    }
    if (FilterApplies(selection.titleFilterOn, selection.titleFilter)) {
        add(kTitleText, selection.titleFilter);
    }
    if (!selection.codeExpression.empty()) add(kCodesText, selection.codeExpression);
    // Must come before the cut below, since taking 2 from a size of 0 would wrap around.
    if (parts.empty()) return parts;
    // Takes off the ", " that add puts after the last part.
    parts.resize(parts.size() - 2);
    return FormatText("%s ", LoadString(kSelectionText)) + parts;
}

}  // namespace tunedex
