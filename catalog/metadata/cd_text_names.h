#pragma once

// What a disc's CD-Text says of the record's fields.

#include "catalog/metadata/disc_texts.h"
#include "platform/mci/cd_text.h"

namespace tunedex {

// The artist is the disc's performer, or the one performer all named tracks share; the title
// the disc's title; each track's name its title. As stored texts.
DiscTexts DiscTextsFromCdText(const CdText& text);

}  // namespace tunedex
