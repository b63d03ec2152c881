#pragma once
// Scene changes behind a full-screen layer: the layer fades in, the scene is swapped while it
// covers the screen, optional after-swap work runs, and the layer fades out. FadeInOut and
// FadeInOutManual fade CommonUtility's modal overlay; FadeInOutPanelInstance fades the popup
// canvas's cover. Creating a faded form starts it: its task runs on the CommonUtility instance
// (which outlives scene loads) and owns a copy of the transition, so the object made by the
// caller may go at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"

class SceneTransition {
public:
    // Makes the after-swap work; run as a task on the CommonUtility instance. The transition
    // waits until it ends, however long it takes; a work that must not hold the cover for ever
    // bounds its own waits (as GameHandler::SceneChangeWork does).
    using Works = std::function<engine::Task()>;

    class TransitionEffectBase {
    public:
        explicit TransitionEffectBase(int levelIndex) : levelIndex(levelIndex) {}
        explicit TransitionEffectBase(std::string levelName) : levelIndex(-1), levelName(std::move(levelName)) {}
        virtual ~TransitionEffectBase() = default;

        virtual void beginTransition();
        virtual void endTransition();
        // Base form: begin, swap, end, all at once.
        virtual void startTransition();
        void swapScene();

        std::int32_t levelIndex = -1;
        std::optional<std::string> levelName;
    };

    class FadeInOut : public TransitionEffectBase {
    public:
        FadeInOut(int levelIndex, float fadeInTime, float fadeOutTime);
        FadeInOut(std::string levelName, float fadeInTime, float fadeOutTime);
        void startTransition() override;
        float fadeInTime = 0.5f;
        float fadeOutTime = 0.5f;
    };

    class FadeInOutManual : public TransitionEffectBase {
    public:
        FadeInOutManual(int levelIndex, float fadeInTime, float fadeOutTime, Works fadeWorks);
        FadeInOutManual(std::string levelName, float fadeInTime, float fadeOutTime, Works fadeWorks);
        void startTransition() override;
        float fadeInTime = 0.5f;
        float fadeOutTime = 0.5f;
        Works fadeWorks;
    };

    class FadeInOutPanelInstance : public TransitionEffectBase {
    public:
        FadeInOutPanelInstance(int levelIndex, float fadeInTime, float fadeOutTime, Works fadeWorks);
        FadeInOutPanelInstance(std::string levelName, float fadeInTime, float fadeOutTime, Works fadeWorks);
        void startTransition() override;
        // The cover-watching task; nothing starts it.
        engine::Task test();
        float fadeInTime = 0.5f;
        float fadeOutTime = 0.5f;
        Works fadeWorks;
    };

    // Runs works on the CommonUtility instance and waits until it ends.
    static engine::Task runWorks(Works works);
};
