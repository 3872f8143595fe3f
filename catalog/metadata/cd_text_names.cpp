#include "catalog/metadata/cd_text_names.h"

#include "platform/utf8_text.h"

namespace tunedex {
namespace {

// The performer every track that names one names, or "" when they differ.
std::string SharedTrackPerformer(const CdText& text) {
    std::string shared;
    for (const CdTextEntry& track : text.tracks) {
        if (track.performer.empty()) continue;
        if (shared.empty()) {
            shared = track.performer;
        } else if (shared != track.performer) {
            return {};
        }
    }
    return shared;
}

}  // namespace

DiscTexts DiscTextsFromCdText(const CdText& text) {
    DiscTexts texts;
    texts.artist = StoredTextFromUtf8(text.disc.performer.empty() ? SharedTrackPerformer(text)
                                                                  : text.disc.performer);
    texts.title = StoredTextFromUtf8(text.disc.title);
    for (const CdTextEntry& track : text.tracks)
        texts.trackNames.push_back(StoredTextFromUtf8(track.title));
    return texts;
}

}  // namespace tunedex
