// What the CD loopback costs while recording: one second of CD audio converted to a recording
// format, in the pieces the sound output takes (20 ms). The figure to read is the real time per
// iteration: CPU time for one second of sound.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/wave_in/cd_pcm_converter.h"

namespace tunedex {
namespace {

constexpr std::size_t kSecondBytes = 44100 * 4;
constexpr std::size_t kPieceBytes = 882 * 4;  // 20 ms

std::vector<char> OneSecondOfCd() {
    std::vector<char> pcm;
    pcm.reserve(kSecondBytes);
    for (int i = 0; i < 44100; ++i) {
        const double t = i / 44100.0;
        for (const double hz : {440.0, 554.37}) {
            const auto s = static_cast<std::int16_t>(
                std::lround(16000 * std::sin(2 * std::numbers::pi * hz * t)));
            pcm.push_back(static_cast<char>(s & 0xFF));
            pcm.push_back(static_cast<char>((s >> 8) & 0xFF));
        }
    }
    return pcm;
}

void ConvertOneSecond(benchmark::State& state) {
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    const bool stereo = state.range(1) == 2;
    const bool sixteen = state.range(2) == 16;
    const std::vector<char> cd = OneSecondOfCd();
    CdPcmConverter converter(MakePcmWaveFormat(rate, stereo, sixteen));
    std::vector<char> out;
    out.reserve(kSecondBytes);
    for (auto _ : state) {
        out.clear();
        for (std::size_t at = 0; at < cd.size(); at += kPieceBytes)
            converter.Convert(cd.data() + at, std::min(kPieceBytes, cd.size() - at), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSecondBytes));
}

BENCHMARK(ConvertOneSecond)
    ->ArgNames({"rate", "channels", "bits"})
    ->Args({11025, 1, 8})
    ->Args({44100, 2, 16})
    ->Args({22050, 2, 16})
    ->Args({5500, 1, 8})
    ->Args({44100, 1, 8})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tunedex

BENCHMARK_MAIN();
