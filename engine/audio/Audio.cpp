/*
 * Loads sound clips and plays them through one of two backends: SDL_mixer, or a silent one that
 * only tracks what would still be playing. AudioSystem opens the mixer, chooses the backend and
 * turns bytes into clips, either at once or through pending loads that update completes in a later
 * frame. Each AudioSource holds voice ids given out by the backend and uses them to stop, rescale
 * or query its sounds. The mixer has to be open before decoding for clips to carry sound and a
 * length, and close waits for decoding threads before it shuts the mixer down.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/audio/AudioGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/ResourceStore.h"

namespace engine {
namespace {

// Enough for the game's three sources, its overlapping one-shots and the 48 pooled channels.
constexpr int kChannels = 96;

// Counts how many sounds have ended on each channel, which lets an old voice id be told from a
// newer sound on the same channel. Atomic because SDL_mixer may report the end of a sound from its
// audio thread.
std::atomic<unsigned> g_generation[kChannels];

void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kChannels) ++g_generation[channel];
}

class MixerBackend final : public AudioBackend {
public:
    bool open() override { return true; }  // the system opened the mixer
    bool realDevice() const override { return true; }
    // Channel -1 asks the mixer for any free channel, and a loop count of -1 repeats without end.
    // With no free channel the result is -1, which callers treat as no voice.
    int play(const AudioClip& clip, bool loop, float volume) override {
        if (!clip.chunk()) return -1;
        int channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return -1;
        Mix_Volume(channel, toMixer(volume));
        // The id packs the channel above the low 16 bits of its generation: channel 5 at
        // generation 3 gives 5 * 65536 + 3 = 327683. channelOf divides to get 5 back and compares
        // the remainder 3; once that sound ends the generation is 4 and the id no longer matches.
        return channel * 65536 + static_cast<int>(g_generation[channel].load() & 0xFFFF);
    }
    void setVolume(int voice, float volume) override {
        if (int c = channelOf(voice); c >= 0) Mix_Volume(c, toMixer(volume));
    }
    void stop(int voice) override {
        if (int c = channelOf(voice); c >= 0) Mix_HaltChannel(c);
    }
    bool playing(int voice) override {
        int c = channelOf(voice);
        return c >= 0 && Mix_Playing(c) != 0;
    }

private:
    // Maps 0 to 1 onto the mixer's integer scale, so 0.5 becomes 64 of 128; values outside the
    // range are clamped first.
    static int toMixer(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
    // A voice whose channel has since finished (and maybe been reused) is gone.
    static int channelOf(int voice) {
        if (voice < 0) return -1;
        int c = voice / 65536;
        if (c >= kChannels) return -1;
        return static_cast<int>(g_generation[c].load() & 0xFFFF) == voice % 65536 ? c : -1;
    }
};

// Plays nothing; a one-shot counts as playing for its clip's length of the run's real time.
class RecordingBackend final : public AudioBackend {
public:
    bool open() override { return true; }
    bool realDevice() const override { return false; }
    int play(const AudioClip& clip, bool loop, float volume) override {
        int id = m_next++;
        // The end time is fixed at the start, so a clip of length zero counts as finished at once.
        // Looping voices ignore it and last until stopped.
        m_voices[id] = Voice{loop, now() + clip.length()};
        return id;
    }
    void setVolume(int, float) override {}
    void stop(int voice) override { m_voices.erase(voice); }
    bool playing(int voice) override {
        auto it = m_voices.find(voice);
        if (it == m_voices.end()) return false;
        if (it->second.loop || now() < it->second.end) return true;
        // A voice that has run out is forgotten when it is next asked about.
        m_voices.erase(it);
        return false;
    }

private:
    struct Voice {
        bool loop;
        double end;
    };
    static double now() {
        auto* rt = Runtime::currentOrNull();
        // Without a current runtime the clock reads zero.
        return rt ? rt->realTime() : 0.0;
    }
    std::map<int, Voice> m_voices;
    int m_next = 1;
};

}  // namespace

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk, double length)
    : m_name(std::move(name)), m_chunk(chunk), m_length(length) {}

AudioClip::~AudioClip() {
    // The clip owns its chunk, which is why it cannot be copied: two owners would free it twice.
    // The chunk is null for clips made without an open mixer.
    if (m_chunk) Mix_FreeChunk(m_chunk);
}

// A backend exists from construction on, and close puts a recording one back, because backend()
// dereferences the pointer unchecked.
AudioSystem::AudioSystem() : m_backend(std::make_unique<RecordingBackend>()) {}

AudioSystem::~AudioSystem() { close(); }

void AudioSystem::open(bool headless) {
    // Headless runs still decode clips (for their lengths) on SDL's silent driver.
    if (headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
            m_mixerOpen = true;
            Mix_AllocateChannels(kChannels);
            Mix_ChannelFinished(onChannelFinished);
        } else {
            Log::warning(fmt::format("No sound: the audio device could not open ({})", Mix_GetError()));
        }
    } else {
        Log::warning(fmt::format("No sound: SDL audio could not start ({})", SDL_GetError()));
    }
    // A headless run may have the mixer open and still gets the recording backend: m_mixerOpen
    // governs decoding, the backend governs playback.
    if (m_mixerOpen && !headless) m_backend = std::make_unique<MixerBackend>();
    else m_backend = std::make_unique<RecordingBackend>();
    m_backend->open();
}

void AudioSystem::close() {
    // Workers call decode on this object and need the open mixer, so they are joined before
    // anything is torn down. Destroying a thread that is still joinable would also end the
    // program.
    for (auto& p : m_pending)
        if (p->worker.joinable()) p->worker.join();
    m_pending.clear();
    // The flag makes a second close harmless to the mixer, as when the destructor follows an
    // explicit call.
    if (m_mixerOpen) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_mixerOpen = false;
    }
    m_backend = std::make_unique<RecordingBackend>();
}

AudioClipRef AudioSystem::decode(std::string name, std::string_view bytes) {
    if (!m_mixerOpen) return std::make_shared<AudioClip>(std::move(name), nullptr, 0.0);
    // SDL takes the size as an int, so anything larger has to be refused before the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Log::error(fmt::format("audio decode failed : {} (too large)", name));
        return nullptr;
    }
    if (std::string why; !soundBytesAcceptable(bytes, why)) {
        Log::error(fmt::format("audio decode failed : {} ({})", name, why));
        return nullptr;
    }
    // SDL reads the bytes in place without copying them, so they must stay alive until decoding
    // ends. The resulting chunk holds its own samples.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here, not by the mixer: some of its failure paths leave the source open.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        Log::error(fmt::format("audio decode failed : {} ({})", name, Mix_GetError()));
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The mixer converts a chunk to its output format on loading, so the length follows from that
    // format and not from the file's. At 44100 Hz, two channels and 16 bits a second takes 176400
    // bytes, and a chunk of 352800 bytes lasts 2 seconds.
    double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    double length = bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0;
    return std::make_shared<AudioClip>(std::move(name), chunk, length);
}

AudioClipRef AudioSystem::loadClip(std::string_view resourcePath) {
    auto bytes = Runtime::current().resources().readBytes(resourcePath);
    if (!bytes) return nullptr;
    // The clip is named after the part behind the last slash, so "sounds/door.ogg" gives
    // "door.ogg"; a path without a slash is used whole.
    std::string name(resourcePath.substr(resourcePath.rfind('/') == std::string_view::npos ? 0 : resourcePath.rfind('/') + 1));
    return decode(std::move(name), *bytes);
}

// Reads the bytes on the calling thread and leaves only the decoding for later: on a worker with a
// real device, otherwise inside update. The caller gets a shared AudioLoad that update fills in.
std::shared_ptr<AudioLoad> AudioSystem::loadClipAsync(std::string_view resourcePath) {
    auto pending = std::make_unique<Pending>();
    pending->load = std::make_shared<AudioLoad>();
    pending->path = std::string(resourcePath);
    pending->requestedInFrame = Runtime::current().frameCount();
    auto bytes = Runtime::current().resources().readBytes(resourcePath);
    pending->result = std::make_shared<AudioClipRef>();
    pending->finished = std::make_shared<std::atomic<bool>>(false);
    if (bytes && m_mixerOpen && m_backend->realDevice()) {
        pending->threaded = true;
        std::string name(resourcePath.substr(resourcePath.rfind('/') == std::string_view::npos ? 0 : resourcePath.rfind('/') + 1));
        // The worker owns the bytes and shares the result and the flag, so it never touches the
        // Pending entry itself. It does use this object, which must therefore outlive it.
        pending->worker = std::thread([this, name, data = std::move(*bytes), result = pending->result,
                                       finished = pending->finished]() mutable {
            *result = decode(std::move(name), data);
            finished->store(true, std::memory_order_release);
        });
    } else if (bytes) {
        pending->bytes = std::move(*bytes);
    } else {
        *pending->finished = true;  // nothing there: done, without a clip
    }
    // Copied first because the move below leaves pending empty.
    auto load = pending->load;
    m_pending.push_back(std::move(pending));
    return load;
}

void AudioSystem::update() {
    const std::uint64_t frame = Runtime::current().frameCount();
    for (auto& p : m_pending) {
        // A load asked for during this frame (from an update, say) is done in a later one.
        if (p->requestedInFrame == frame) continue;
        if (p->threaded) {
            // The acquire pairs with the worker's release store: once the flag reads true, the
            // clip written before it is visible here too.
            if (!p->finished->load(std::memory_order_acquire)) continue;
            p->worker.join();
        } else if (!*p->finished) {
            std::string name(p->path.substr(p->path.rfind('/') == std::string::npos ? 0 : p->path.rfind('/') + 1));
            *p->result = decode(std::move(name), p->bytes);
            *p->finished = true;
        }
        // A path that had no bytes arrives here already finished, with a null clip.
        p->load->clip = *p->result;
        p->load->isDone = true;
    }
    // Finished entries are removed after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(m_pending, [](const std::unique_ptr<Pending>& p) { return p->load->isDone; });
}

AudioSystem& AudioSystem::shared() { return Runtime::current().audio(); }

void AudioSource::setVolume(float v) {
    m_volume = std::clamp(v, 0.0f, 1.0f);
    auto& backend = AudioSystem::shared().backend();
    if (m_voice >= 0) backend.setVolume(m_voice, m_volume);
    // One-shots keep their own scale: at source volume 0.5, a shot started with scale 0.8 plays at
    // 0.4.
    for (auto& [voice, scale] : m_oneShots) backend.setVolume(voice, m_volume * scale);
}

void AudioSource::play() {
    auto& audio = AudioSystem::shared();
    // Only the source's own clip is restarted; its one-shots play on.
    if (m_voice >= 0) audio.backend().stop(m_voice);
    m_voice = -1;
    if (!clip) return;
    m_voice = audio.backend().play(*clip, loop, m_volume);
    audio.notePlayed(*clip, loop, m_volume);
}

void AudioSource::stop() {
    // A source can be disabled when no runtime is current, and then there is no backend to call.
    auto* rt = Runtime::currentOrNull();
    if (!rt) return;
    auto& backend = rt->audio().backend();
    if (m_voice >= 0) backend.stop(m_voice);
    m_voice = -1;
    for (auto& [voice, scale] : m_oneShots) backend.stop(voice);
    m_oneShots.clear();
}

void AudioSource::playOneShot(const AudioClipRef& shot, float volumeScale) {
    if (!shot) return;
    auto& audio = AudioSystem::shared();
    // Ended one-shots are dropped before each new one, which keeps the list from growing with
    // every shot.
    std::erase_if(m_oneShots, [&](const auto& v) { return !audio.backend().playing(v.first); });
    int voice = audio.backend().play(*shot, false, m_volume * volumeScale);
    if (voice >= 0) m_oneShots.emplace_back(voice, volumeScale);
    // Noted even when the backend had no voice to give, so the record lists requests and not only
    // audible sounds.
    audio.notePlayed(*shot, false, m_volume * volumeScale);
}

bool AudioSource::isPlaying() const {
    auto& backend = AudioSystem::shared().backend();
    if (m_voice >= 0 && backend.playing(m_voice)) return true;
    for (auto& [voice, scale] : m_oneShots)
        if (backend.playing(voice)) return true;
    return false;
}

}  // namespace engine
