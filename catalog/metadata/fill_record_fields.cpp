#include "catalog/metadata/fill_record_fields.h"

#include <algorithm>

#include "catalog/record/catalog_record.h"
#include "platform/utf8_text.h"

namespace tunedex {
namespace {

std::string Limited(const std::string& text) {
    return CutStoredText(text, kTrackNameLimit);
}

size_t NamedTracks(const DiscTexts& texts, int trackCount) {
    return std::min(
        {texts.trackNames.size(), kMaxRecordTracks, static_cast<size_t>(std::max(trackCount, 0))});
}

// Whether `text` would go into `field`: it has something to say, and the field is empty or
// may be replaced.
bool Takes(const std::string& field, const std::string& text, FieldFill fill) {
    return !text.empty() && (field.empty() || fill == FieldFill::All) && field != Limited(text);
}

}  // namespace

bool FillRecordFields(CurrentDisc& disc, RecordFieldsView& fields, const DiscTexts& texts,
                      int trackCount, FieldFill fill) {
    bool changed = false;
    for (const auto& [field, text, control] :
         {std::tuple{&disc.artist, &texts.artist, kArtistField},
          std::tuple{&disc.title, &texts.title, kTitleField}}) {
        if (!Takes(*field, *text, fill)) continue;
        *field = Limited(*text);
        fields.SetFieldText(control, *field);
        changed = true;
    }
    bool namesChanged = false;
    for (size_t t = 0; t < NamedTracks(texts, trackCount); ++t) {
        if (!Takes(disc.trackNames[t], texts.trackNames[t], fill)) continue;
        disc.trackNames[t] = Limited(texts.trackNames[t]);
        namesChanged = true;
    }
    if (namesChanged) fields.ShowTrackRows();
    changed = changed || namesChanged;
    if (changed) disc.recordModified = true;
    return changed;
}

bool WouldReplaceTypedText(const CurrentDisc& disc, const DiscTexts& texts, int trackCount) {
    const auto replaces = [](const std::string& field, const std::string& text) {
        return !field.empty() && Takes(field, text, FieldFill::All);
    };
    if (replaces(disc.artist, texts.artist) || replaces(disc.title, texts.title)) return true;
    for (size_t t = 0; t < NamedTracks(texts, trackCount); ++t)
        if (replaces(disc.trackNames[t], texts.trackNames[t])) return true;
    return false;
}

}  // namespace tunedex
