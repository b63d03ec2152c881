#pragma once
// One pool of 16 audio channels on its own scene object: plays clips on the first idle
// channel, keeps one music channel, and sets volumes per channel or for the whole pool.
// It takes no notice of the game's sound switch or volumes. A sound that finds no idle
// channel is dropped (-1); playing never creates a source.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/core/ComponentBase.h"

class SoundPlayer : public ComponentBase {
public:
    static constexpr std::size_t kChannelCount = 16;

    void onCreate() override;

    // The channel's index, or -1 when every channel considered is busy. mask: bit i for channel i.
    int PlayClip(const engine::AudioClipRef& c, bool loop);
    int PlayClip(const engine::AudioClipRef& c, int mask, bool loop);
    // Stops the music started before, if any, and plays c looping; the channel, or -1.
    int PlayMusic(const engine::AudioClipRef& c);
    // `musicChan` keeps its value.
    void StopMusic();
    // The music channel's clip name while it plays; none otherwise.
    std::optional<std::string> getPlayingMusic() const;
    void StopClip(const engine::AudioClipRef& c);
    void StopChannel(int i);

    void SetVolume(float v);
    void SetVolume(int i, float v);
    void SetVolume(const engine::AudioClipRef& c, float v);
    // Only recorded (old volume, target, start, length); nothing plays a recorded change out.
    void SetVolume(int i, float v, float time);
    void SetVolume(const engine::AudioClipRef& c, float v, float time);

    void DelayedSound(const engine::AudioClipRef& c, bool loop, float delay);

    engine::AudioSource* source(int i) const;

    int musicChan = -1;
    std::array<engine::Handle<engine::AudioSource>, kChannelCount> sources;
    std::array<float, kChannelCount> oldVolume{};
    std::array<float, kChannelCount> newVolume{};
    std::array<float, kChannelCount> transitionStart{};
    std::array<float, kChannelCount> transitionTime{};
    float volume = 1.0f;

private:
    engine::Task DelayedSoundTask(engine::AudioClipRef c, bool loop, float delay);
};
