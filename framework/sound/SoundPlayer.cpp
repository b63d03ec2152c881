/*
 * Runs a fixed set of audio sources as channels: a clip request scans them from index 0 and takes
 * the first idle one, and the index it returns addresses that channel in later stop and volume
 * calls. Calls that take a clip match on the clip a source still holds. Starting a clip puts its
 * channel back to the pool volume, so a volume set for one channel lasts at most until that
 * channel is next used.
 */
#include "framework/sound/SoundPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

void SoundPlayer::onCreate() {
    for (std::size_t i = 0; i < kChannelCount; ++i) {
        sources[i] = sceneObject()->addComponent<engine::AudioSource>();
        oldVolume[i] = 1.0f;
        newVolume[i] = 1.0f;
        transitionStart[i] = 0.0f;
        // Not zero, so that a reader dividing by the length never divides by zero.
        transitionTime[i] = 0.00001f;
    }
}

// The range check the other methods rely on: -1, the value of musicChan before any music, gives
// null.
engine::AudioSource* SoundPlayer::source(int i) const {
    if (i < 0 || i >= static_cast<int>(kChannelCount)) return nullptr;
    return sources[static_cast<std::size_t>(i)].get();
}

int SoundPlayer::PlayClip(const engine::AudioClipRef& c, bool loop) {
    // Bits 0 to 15 set (65536 - 1 = 65535), so every channel is considered.
    return PlayClip(c, static_cast<int>((1u << kChannelCount) - 1), loop);
}

int SoundPlayer::PlayClip(const engine::AudioClipRef& c, int mask, bool loop) {
    for (int i = 0; i < static_cast<int>(kChannelCount); ++i) {
        if ((mask & (1 << i)) == 0) continue;
        engine::AudioSource* s = source(i);
        if (!s || s->isPlaying()) continue;
        s->clip = c;
        s->loop = loop;
        // Volume before play, so that the channel starts at the pool volume.
        SetVolume(i, volume);
        s->play();
        return i;
    }
    return -1;
}

int SoundPlayer::PlayMusic(const engine::AudioClipRef& c) {
    // Stopping first frees the old channel, so the new music can find a place even in a full pool;
    // it may land on another index.
    if (musicChan >= 0) StopChannel(musicChan);
    musicChan = PlayClip(c, true);
    if (musicChan < 0) return musicChan;
    SetVolume(musicChan, volume);
    return musicChan;
}

void SoundPlayer::StopMusic() {
    if (musicChan >= 0) StopChannel(musicChan);
}

std::optional<std::string> SoundPlayer::getPlayingMusic() const {
    engine::AudioSource* s = source(musicChan);
    if (!s || !s->clip || !s->isPlaying()) return std::nullopt;
    return s->clip->name();
}

void SoundPlayer::StopClip(const engine::AudioClipRef& c) {
    for (int i = 0; i < static_cast<int>(kChannelCount); ++i) {
        engine::AudioSource* s = source(i);
        if (s && s->clip == c && s->isPlaying()) s->stop();
    }
}

void SoundPlayer::StopChannel(int i) {
    if (engine::AudioSource* s = source(i)) s->stop();
}

void SoundPlayer::SetVolume(float v) {
    volume = v;
    for (int i = 0; i < static_cast<int>(kChannelCount); ++i) SetVolume(i, v);
}

void SoundPlayer::SetVolume(int i, float v) {
    engine::AudioSource* s = source(i);
    if (!s) return;
    s->setVolume(v);
    oldVolume[static_cast<std::size_t>(i)] = v;
    newVolume[static_cast<std::size_t>(i)] = v;
}

void SoundPlayer::SetVolume(const engine::AudioClipRef& c, float v) {
    for (int i = 0; i < static_cast<int>(kChannelCount); ++i) {
        engine::AudioSource* s = source(i);
        if (s && s->clip == c) SetVolume(i, v);
    }
}

void SoundPlayer::SetVolume(int i, float v, float time) {
    engine::AudioSource* s = source(i);
    if (!s) return;
    auto index = static_cast<std::size_t>(i);
    // The start point is the source's present volume, not the target of an earlier recorded
    // change.
    oldVolume[index] = s->volume();
    newVolume[index] = v;
    transitionStart[index] = static_cast<float>(engine::Runtime::current().time());
    transitionTime[index] = time;
}

void SoundPlayer::SetVolume(const engine::AudioClipRef& c, float v, float time) {
    for (int i = 0; i < static_cast<int>(kChannelCount); ++i) {
        engine::AudioSource* s = source(i);
        if (s && s->clip == c) SetVolume(i, v, time);
    }
}

void SoundPlayer::DelayedSound(const engine::AudioClipRef& c, bool loop, float delay) {
    startTask(DelayedSoundTask(c, loop, delay));
}

// The clip is taken by value so that the task holds its own reference while it waits. The channel
// is chosen after the delay, so a pool that is full by then drops the sound.
engine::Task SoundPlayer::DelayedSoundTask(engine::AudioClipRef c, bool loop, float delay) {
    co_await engine::seconds(delay);
    PlayClip(c, loop);
}
