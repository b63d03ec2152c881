#pragma once
// A headless world for the platform services: the shipped UI strings in Korean, the money
// manager, the popup system on a plain scene, and a wall clock the test moves.

#include <chrono>
#include <memory>
#include <string>

#include "data/money/QVMoneyManager.h"
#include "data/strings/QVTableManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "framework/app/SceneControlManager.h"
#include "framework/events/EventManager.h"
#include "framework/popups/WindowManager.h"
#include "framework/popups/layouts/PopupLayouts.h"

namespace services_test {

inline engine::testing::HarnessOptions shippedResources(double step = 1.0 / 64.0) {
    engine::testing::HarnessOptions o;
    o.step = step;
    o.resources = LEXI_RESOURCES;
    return o;
}

struct World {
    engine::testing::Harness h;
    engine::FixedWallClock* clock = nullptr;

    // Seoul time by default: the reminder and the stamps work on the local clock.
    explicit World(engine::WallClock::TimePoint start = engine::FixedWallClock::at(2026, 3, 10, 12, 0, 0, std::chrono::hours(9)),
                   std::chrono::minutes offset = std::chrono::hours(9), double step = 1.0 / 64.0)
        : h(shippedResources(step)) {
        engine::MainThreadQueue::clear();
        auto c = std::make_unique<engine::FixedWallClock>(start, offset);
        clock = c.get();
        h.runtime().setWallClock(std::move(c));
        h.runtime().prefs().setString("language_code", "ko");
    }
    ~World() { engine::MainThreadQueue::clear(); }

    engine::Preferences& prefs() { return h.runtime().prefs(); }

    QVTableManager* strings() {
        if (!QVTableManager::Instance())
            engine::SceneObject::create("QVTableManager")->addComponent<QVTableManager>();
        return QVTableManager::Instance();
    }
    QVMoneyManager* money() {
        if (!QVMoneyManager::Instance()) engine::SceneObject::create("QVMoneyManager")->addComponent<QVMoneyManager>();
        return QVMoneyManager::Instance();
    }
    // The popup canvas and dialogs on a scene of their own.
    WindowManager* windows() {
        registerPopupTemplates(h.runtime().templates());
        h.runtime().scenes().registerScene("Shop", 4, [](engine::Scene&) {});
        engine::SceneObject::create("SceneControlManager")->addComponent<SceneControlManager>();
        EventManager::checkInstance();
        WindowManager* w = WindowManager::Instance();
        h.runtime().scenes().loadScene("Shop");
        h.frame(2);
        return w;
    }
    template <class T>
    T* make(const char* name) {
        return engine::SceneObject::create(name)->addComponent<T>();
    }
};

}  // namespace services_test
