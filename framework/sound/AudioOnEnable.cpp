#include "framework/sound/AudioOnEnable.h"

#include "framework/resources/ResourceManager.h"
#include "framework/sound/SoundManager.h"

void AudioOnEnable::onEnable() {
    if (audioName.empty()) return;
    // A missing clip is logged by the loader and then played as no clip.
    engine::AudioClipRef clip = ResourceManager::Instance()->LoadResource<engine::AudioClip>(audioName);
    SoundManager::EffectPlayer()->PlayClip(clip, false);
}
