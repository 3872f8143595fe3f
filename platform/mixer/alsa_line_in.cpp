#include "platform/mixer/alsa_line_in.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/mci/channel_volume.h"

namespace tunedex {
namespace {

constexpr const char* kLineElement = "Line";

// One side of the element: the playback or the capture calls, whichever the element has.
struct Side {
    int (*range)(snd_mixer_elem_t*, long*, long*);
    int (*get)(snd_mixer_elem_t*, snd_mixer_selem_channel_id_t, long*);
    int (*set)(snd_mixer_elem_t*, snd_mixer_selem_channel_id_t, long);
    int (*setAll)(snd_mixer_elem_t*, long);
    int (*mono)(snd_mixer_elem_t*);
};

constexpr Side kPlayback{snd_mixer_selem_get_playback_volume_range,
                         snd_mixer_selem_get_playback_volume, snd_mixer_selem_set_playback_volume,
                         snd_mixer_selem_set_playback_volume_all, snd_mixer_selem_is_playback_mono};
constexpr Side kCapture{snd_mixer_selem_get_capture_volume_range,
                        snd_mixer_selem_get_capture_volume, snd_mixer_selem_set_capture_volume,
                        snd_mixer_selem_set_capture_volume_all, snd_mixer_selem_is_capture_mono};

struct MixerClose {
    void operator()(snd_mixer_t* mixer) const { snd_mixer_close(mixer); }
};
using Mixer = std::unique_ptr<snd_mixer_t, MixerClose>;

// The line element of the first card that has one, with its mixer open; opened for each call,
// so a card that comes or goes is seen at the next move of a bar.
class LineElement {
public:
    LineElement() {
        for (int card = -1; snd_card_next(&card) == 0 && card >= 0;) {
            if (Open("hw:" + std::to_string(card))) return;
        }
    }

    explicit operator bool() const { return element_ != nullptr; }

    std::optional<std::uint32_t> Read() const {
        long minimum = 0, maximum = 0, left = 0, right = 0;
        if (side_->range(element_, &minimum, &maximum) < 0 || maximum <= minimum) return {};
        if (side_->get(element_, SND_MIXER_SCHN_FRONT_LEFT, &left) < 0) return {};
        right = left;
        if (!side_->mono(element_) && side_->get(element_, SND_MIXER_SCHN_FRONT_RIGHT, &right) < 0)
            return {};
        return PackVolume(ToChannel(left, minimum, maximum), ToChannel(right, minimum, maximum));
    }

    bool Write(std::uint32_t volume) const {
        long minimum = 0, maximum = 0;
        if (side_->range(element_, &minimum, &maximum) < 0 || maximum <= minimum) return false;
        const long left = FromChannel(LeftVolume(volume), minimum, maximum);
        const long right = FromChannel(RightVolume(volume), minimum, maximum);
        if (side_->mono(element_)) return side_->setAll(element_, std::max(left, right)) == 0;
        return side_->set(element_, SND_MIXER_SCHN_FRONT_LEFT, left) == 0 &&
               side_->set(element_, SND_MIXER_SCHN_FRONT_RIGHT, right) == 0;
    }

private:
    bool Open(const std::string& card) {
        snd_mixer_t* opened = nullptr;
        if (snd_mixer_open(&opened, 0) < 0) return false;
        Mixer mixer(opened);
        if (snd_mixer_attach(opened, card.c_str()) < 0 ||
            snd_mixer_selem_register(opened, nullptr, nullptr) < 0 || snd_mixer_load(opened) < 0)
            return false;
        snd_mixer_selem_id_t* id = nullptr;
        if (snd_mixer_selem_id_malloc(&id) < 0) return false;
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, kLineElement);
        snd_mixer_elem_t* element = snd_mixer_find_selem(opened, id);
        snd_mixer_selem_id_free(id);
        if (element == nullptr) return false;
        if (snd_mixer_selem_has_playback_volume(element)) {
            side_ = &kPlayback;
        } else if (snd_mixer_selem_has_capture_volume(element)) {
            side_ = &kCapture;
        } else {
            return false;
        }
        mixer_ = std::move(mixer);
        element_ = element;
        return true;
    }

    static std::uint16_t ToChannel(long value, long minimum, long maximum) {
        const long clamped = std::clamp(value, minimum, maximum);
        return static_cast<std::uint16_t>(((clamped - minimum) * 65535L + (maximum - minimum) / 2) /
                                          (maximum - minimum));
    }

    static long FromChannel(std::uint16_t channel, long minimum, long maximum) {
        return minimum + (long{channel} * (maximum - minimum) + 32767L) / 65535L;
    }

    Mixer mixer_;
    snd_mixer_elem_t* element_ = nullptr;
    const Side* side_ = nullptr;
};

}  // namespace

std::optional<std::uint32_t> ReadLineInVolume() {
    const LineElement line;
    if (!line) return std::nullopt;
    return line.Read();
}

bool WriteLineInVolume(std::uint32_t volume) {
    const LineElement line;
    return line && line.Write(volume);
}

}  // namespace tunedex
