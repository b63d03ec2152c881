#include "engine/platform/SpeechSynthesizer.h"

#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex g_mutex;
int g_sampleRate = 0;  // 0: not initialised yet; negative: initialisation failed
std::vector<short>* g_samples = nullptr;

int onSamples(short* wav, int count, espeak_EVENT*) {
    if (wav != nullptr && count > 0 && g_samples != nullptr) g_samples->insert(g_samples->end(), wav, wav + count);
    return 0;
}

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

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
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
    std::string out;
    const int written = lame_encode_buffer(lame.get(), const_cast<short*>(samples.data()), nullptr,
                                           static_cast<int>(samples.size()), buffer.data(),
                                           static_cast<int>(buffer.size()));
    if (written < 0) {
        error = "LAME failed to encode (" + std::to_string(written) + ")";
        return {};
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
    const int flushed = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) {
        error = "LAME failed to finish the stream";
        return {};
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(flushed));
    return out;
}

}  // namespace

void SpeechSynthesizer::normalizePeak(std::span<short> samples, double peakDbfs) {
    // 30 dB: the voice's own level is about 20 dB below the target.
    constexpr double kMaxGain = 31.6;
    int peak = 0;
    for (short s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    if (peak == 0) return;
    const double target = 32767.0 * std::pow(10.0, peakDbfs / 20.0);
    const double gain = std::min(target / peak, kMaxGain);
    for (short& s : samples) s = static_cast<short>(std::clamp(std::lround(s * gain), -32768L, 32767L));
}

SynthesisResult SpeechSynthesizer::synthesizeMp3(std::string_view text, std::string_view voice) {
    std::lock_guard lock(g_mutex);
    SynthesisResult result;
    if (g_sampleRate == 0) {
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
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
    const espeak_ERROR status = espeak_Synth(zeroTerminated.c_str(), zeroTerminated.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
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
    normalizePeak(samples);
    result.mp3 = encodeMp3(samples, g_sampleRate, result.error);
    if (!result.error.empty()) result.mp3.clear();
    return result;
}

}  // namespace engine
