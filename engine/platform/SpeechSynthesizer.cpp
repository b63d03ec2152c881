/*
 * Turns text into MP3 in one blocking call: espeak-ng delivers samples through a callback into a
 * vector, the loudness is levelled in place, and LAME encodes the result. The synthesiser is
 * started on the first call and then kept for the life of the process. Its state and the pointer
 * to the vector being filled are globals, guarded by one mutex that is held for the whole call.
 * Failures come back as text in the result's error.
 */
#include "engine/platform/SpeechSynthesizer.h"

#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex g_mutex;
int g_sampleRate = 0;  // 0: not initialised yet; negative: initialisation failed
// Points at the local vector of the running synthesizeMp3() call and is null between calls, so a
// late callback has nothing to write to.
std::vector<short>* g_samples = nullptr;

// espeak-ng calls this several times per text with successive chunks, and with a null `wav` at the
// end. Returning 0 tells it to go on; 1 would abort the speech.
int onSamples(short* wav, int count, espeak_EVENT*) {
    if (wav != nullptr && count > 0 && g_samples != nullptr) g_samples->insert(g_samples->end(), wav, wav + count);
    return 0;
}

// Closes the encoder on every return path of encodeMp3(), the early error returns included.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// Returns the whole MP3 stream, or an empty string with `error` set. `error` is left untouched on
// success, which the caller relies on to tell the two apart.
std::string encodeMp3(const std::vector<short>& samples, int sampleRate, std::string& error) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        error = "LAME could not start";
        return {};
    }
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 48);
    lame_set_quality(lame.get(), 5);
    if (lame_init_params(lame.get()) < 0) {
        error = "LAME refused its parameters";
        return {};
    }
    // LAME's worst case for one call is 1.25 bytes per sample plus 7200; the fixed part is also
    // what the flush below needs, so the buffer can be used again.
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
    std::string out;
    // The right channel is null because the stream is mono.
    const int written = lame_encode_buffer(lame.get(), const_cast<short*>(samples.data()), nullptr,
                                           static_cast<int>(samples.size()), buffer.data(),
                                           static_cast<int>(buffer.size()));
    if (written < 0) {
        error = "LAME failed to encode (" + std::to_string(written) + ")";
        return {};
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    // LAME holds back samples until a frame is full; without the flush the end of the speech would
    // be missing.
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) {
        error = "LAME failed to finish the stream";
        return {};
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(flushed));
    return out;
}

}  // namespace

namespace {

constexpr double kFullScale = 32768.0;

// Decibels to an amplitude factor: -20 gives 0.1, 0 gives 1, and 6 about 2.
double toLinear(double dbfs) { return std::pow(10.0, dbfs / 20.0); }

// RMS (0..1) of the 50 ms stretches above -45 dBFS; 0 when there are none (silence).
double soundingLevel(std::span<const short> samples, int sampleRate) {
    const double pause = toLinear(-45.0);
    // A twentieth of a second: 1102 samples at 22050 Hz. The minimum of 1 keeps the loop below
    // advancing at very low rates.
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate) / 20);
    double squares = 0;
    std::size_t count = 0;
    for (std::size_t start = 0; start < samples.size(); start += window) {
        const std::size_t end = std::min(samples.size(), start + window);
        double w = 0;
        for (std::size_t i = start; i < end; ++i) w += static_cast<double>(samples[i]) * samples[i];
        // Divides by the real length, as the last stretch may be shorter than the window.
        if (std::sqrt(w / static_cast<double>(end - start)) / kFullScale < pause) continue;
        squares += w;
        // Stretches are pooled by sample count, so a short last one weighs only as much as its
        // length.
        count += end - start;
    }
    return count == 0 ? 0.0 : std::sqrt(squares / static_cast<double>(count)) / kFullScale;
}

// Multiplies by `gain`, except where a sample would pass the ceiling: there the gain each sample
// may have is held at its minimum over +-2 ms and then averaged over the same span. Every
// average includes the sample's own bound, so no peak passes, and the gain changes smoothly.
void amplifyLimited(std::span<short> samples, int sampleRate, double gain) {
    const double ceiling = toLinear(SpeechSynthesizer::kCeilingDbfs) * kFullScale;
    // 2 ms in samples: 44 at 22050 Hz.
    const std::size_t reach = std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate) / 500);
    std::vector<double> bound(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double amplified = std::abs(static_cast<double>(samples[i])) * gain;
        // The largest gain that keeps this sample at the ceiling. With gain 2 and a ceiling of
        // about 26028, a sample of 20000 would become 40000, so its bound is 2 * 26028 / 40000,
        // about 1.3, which brings it to 26028.
        bound[i] = amplified > ceiling ? gain * ceiling / amplified : gain;
    }
    const auto span = [&](std::size_t i) {
        // Both ends are inclusive. The test before subtracting matters because the indices are
        // unsigned and would wrap round near the start.
        return std::pair{i >= reach ? i - reach : 0, std::min(samples.size() - 1, i + reach)};
    };
    std::vector<double> held(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto [from, to] = span(i);
        held[i] = *std::min_element(bound.begin() + static_cast<std::ptrdiff_t>(from),
                                    bound.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    }
    // Samples can be overwritten in place here, since the gains come from `held` alone and no
    // longer from the samples.
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto [from, to] = span(i);
        double sum = 0;
        for (std::size_t j = from; j <= to; ++j) sum += held[j];
        const double scaled = samples[i] * (sum / static_cast<double>(to - from + 1));
        samples[i] = static_cast<short>(std::clamp(std::lround(scaled), -32768L, 32767L));
    }
}

}  // namespace

void SpeechSynthesizer::normalizeLoudness(std::span<short> samples, int sampleRate, double levelDbfs) {
    if (samples.empty() || sampleRate <= 0) return;
    // Holding peaks down lowers the level a little, so a further pass makes up for it.
    for (int pass = 0; pass < 3; ++pass) {
        // Measured afresh each pass, because the limiter has changed the samples.
        const double level = soundingLevel(samples, sampleRate);
        // Silence has no level to scale from, and the division below would be by zero.
        if (level == 0.0) return;
        const double gain = toLinear(levelDbfs) / level;
        // Within 0.1 dB (a gain of about 0.99 to 1.01) is close enough; a further pass would
        // change next to nothing.
        if (std::abs(20.0 * std::log10(gain)) < 0.1) return;
        amplifyLimited(samples, sampleRate, gain);
    }
}

SynthesisResult SpeechSynthesizer::synthesizeMp3(std::string_view text, std::string_view voice) {
    std::lock_guard lock(g_mutex);
    SynthesisResult result;
    if (g_sampleRate == 0) {
        // In synchronous mode espeak_Synth() returns only when all samples have been delivered.
        // DONT_EXIT makes missing data a return value instead of ending the process.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        // A failure is stored as -1, so later calls report it at once and do not try to start
        // again.
        g_sampleRate = rate > 0 ? rate : -1;
        if (g_sampleRate > 0) espeak_SetSynthCallback(&onSamples);
    }
    if (g_sampleRate < 0) {
        result.error = "espeak-ng could not start (is espeak-ng-data installed?)";
        return result;
    }
    if (espeak_SetVoiceByName(std::string(voice).c_str()) != EE_OK) {
        result.error = "espeak-ng has no voice " + std::string(voice);
        return result;
    }
    std::vector<short> samples;
    g_samples = &samples;
    const std::string zeroTerminated(text);
    // The size counts the terminating zero, hence the + 1.
    const espeak_ERROR status = espeak_Synth(zeroTerminated.c_str(), zeroTerminated.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    // Cleared before any return, since `samples` dies with this call.
    g_samples = nullptr;
    if (status != EE_OK) {
        result.error = "espeak-ng failed to speak the text";
        return result;
    }
    if (samples.empty()) {
        result.error = "espeak-ng produced no sound for the text";
        return result;
    }
    result.seconds = static_cast<double>(samples.size()) / g_sampleRate;
    normalizeLoudness(samples, g_sampleRate);
    result.mp3 = encodeMp3(samples, g_sampleRate, result.error);
    if (!result.error.empty()) result.mp3.clear();
    return result;
}

}  // namespace engine
