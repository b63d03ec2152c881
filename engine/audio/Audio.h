#pragma once
// Sound: clips loaded from the resource store (WAV, OGG, MP3), sources that play them (looping
// music, overlapping one-shots, volume, is-playing), and asynchronous clip loads. SDL_mixer
// plays them; the recording backend keeps a list of what would have played, and lets a
// one-shot end after its clip's length of the run's real time.

#include <cstdint>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Component.h"

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, Mix_Chunk* chunk, double length);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    const std::string& name() const { return m_name; }
    double length() const { return m_length; }
    Mix_Chunk* chunk() const { return m_chunk; }

private:
    std::string m_name;
    Mix_Chunk* m_chunk;
    double m_length;
};
using AudioClipRef = std::shared_ptr<AudioClip>;

// The result of an asynchronous load; polled once per frame by its user.
struct AudioLoad {
    bool isDone = false;
    AudioClipRef clip;  // null when nothing (or no audio) was found
};

// One playing sound.
struct Voice {
    int id = -1;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool open() = 0;
    virtual void close() {}
    virtual int play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) = 0;
    virtual bool realDevice() const = 0;
};

class AudioSystem {
public:
    struct Played {
        std::string clip;
        bool loop;
        float volume;
    };

    AudioSystem();
    ~AudioSystem();
    // A real device, or the recording backend (headless, or no device), said once in the log.
    void open(bool headless);
    void close();

    AudioClipRef loadClip(std::string_view resourcePath);
    // Done in a later frame; on the real device the decoding runs on a worker thread.
    std::shared_ptr<AudioLoad> loadClipAsync(std::string_view resourcePath);
    void update();  // called by the frame loop: finishes loads
    // Bytes already in memory (a file of the data folder, a service's answer); a failure is
    // logged and gives none, which makes this the check that such bytes are audio. Without an
    // open mixer nothing can be checked: any bytes give a clip without sound.
    AudioClipRef decode(std::string name, std::string_view bytes);

    AudioBackend& backend() { return *m_backend; }
    // Everything started since the last clear (recording backend and real device alike).
    const std::vector<Played>& played() const { return m_played; }
    void clearPlayed() { m_played.clear(); }
    void notePlayed(const AudioClip& clip, bool loop, float volume) { m_played.push_back({clip.name(), loop, volume}); }

    static AudioSystem& shared();

private:
    struct Pending {
        std::shared_ptr<AudioLoad> load;
        std::string path;
        std::string bytes;
        std::shared_ptr<AudioClipRef> result;
        std::shared_ptr<std::atomic<bool>> finished;  // set by the decoding thread
        std::thread worker;
        bool threaded = false;
        std::uint64_t requestedInFrame = 0;
    };

    std::unique_ptr<AudioBackend> m_backend;
    std::vector<std::unique_ptr<Pending>> m_pending;
    std::vector<Played> m_played;
    bool m_mixerOpen = false;
};

// Plays clips: `play` starts the source's own clip (music: stopped by the next play or stop),
// `playOneShot` overlaps further sounds at their own volume scale.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return m_volume; }
    void setVolume(float v);
    void play();
    void stop();
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    bool isPlaying() const;

    void onEnable() override {
        if (playOnAwake && clip) play();
    }
    void onDisable() override { stop(); }

private:
    float m_volume = 1.0f;
    int m_voice = -1;
    std::vector<std::pair<int, float>> m_oneShots;  // voice, volume scale
};

}  // namespace engine
