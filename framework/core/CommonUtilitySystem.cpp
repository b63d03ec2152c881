// CommonUtility towards the device and the screen: clipboard, addresses, folders, screenshots,
// the square mesh and the modal overlay.

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/WallClock.h"
#include "engine/platform/SystemServices.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Tween.h"
#include "framework/app/GameApplication.h"
#include "framework/core/CommonUtility.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Debug.h"
#include "framework/settings/coreSettings.h"

std::string CommonUtility::Clipboard() { return engine::SystemServices::current().clipboardText(); }

void CommonUtility::Clipboard(const std::string& text) { engine::SystemServices::current().setClipboardText(text); }

std::string CommonUtility::GetIP() {
    const auto addresses = engine::SystemServices::current().hostAddresses();
    return addresses.empty() ? std::string() : addresses.back();
}

std::string CommonUtility::GetMacAddress() {
    for (const auto& i : engine::SystemServices::current().interfaces()) {
        // Interfaces without a hardware address are passed over rather than ending the search.
        if (i.hardwareAddress.empty()) continue;
        std::string out;
        for (std::size_t b = 0; b < i.hardwareAddress.size(); ++b) {
            if (b) out += ':';
            // Two digits are forced, so a byte of 10 gives "0A" and not "A".
            out += fmt::format("{:02X}", i.hardwareAddress[b]);
        }
        return out;
    }
    return {};
}

// Maps the running platform's name to the enum and leaves the path rule to the other overload,
// which reads no global state. Unlisted names count as Other.
std::string CommonUtility::pathForDocumentsFile(const std::string& filename, bool dataFolder) {
    const std::string platform = GameApplication::platform();
    const DocumentsPlatform p = platform == "Android"     ? DocumentsPlatform::Android
                                : platform == "IPhonePlayer" ? DocumentsPlatform::SecondPhone
                                                             : DocumentsPlatform::Other;
    return pathForDocumentsFile(filename, dataFolder, p, GameApplication::dataPath(), GameApplication::persistentDataPath());
}

std::string CommonUtility::pathForDocumentsFile(const std::string& filename, bool dataFolder, DocumentsPlatform platform,
                                                const std::string& appDataPath, const std::string& persistentDataPath) {
    // Cuts at the last slash, so "/a/b" gives "/a"; a path without a slash stays as it is.
    auto parent = [](const std::string& path) {
        const auto slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(0, slash);
    };
    std::filesystem::path folder;
    if (platform == DocumentsPlatform::SecondPhone) {
        // Takes five characters off the end, and a shorter path becomes empty. With dataFolder
        // false, "/a/b/wxyz" is cut to "/a/b", then to "/a", and the folder is "/a/Documents".
        std::string path = appDataPath.size() >= 5 ? appDataPath.substr(0, appDataPath.size() - 5) : std::string();
        if (!dataFolder) path = parent(path);
        folder = std::filesystem::path(path) / "Documents";
    } else {
        // With dataFolder false the file goes one level above the chosen base folder, on Android
        // as elsewhere.
        std::string path = platform == DocumentsPlatform::Android ? persistentDataPath : appDataPath;
        if (!dataFolder) path = parent(path);
        folder = path;
    }
    // An absolute filename replaces the folder here, as the path operator / defines.
    return (folder / filename).string();
}

std::string CommonUtility::makeScreenShot(const std::string& address, const std::string& filename) {
    std::filesystem::path folder = address.empty() ? engine::SystemServices::current().desktopFolder()
                                                   : std::filesystem::path(address);
    std::string name = filename;
    if (name.empty()) {
        const engine::LocalDateTime t = engine::WallClock::shared().localNow();
        // The numbers are not padded, so month 3 stays "3", and names do not sort by time as text.
        // The finest part is the second, so two unnamed shots within one second get the same path.
        name = fmt::format("ScreenShot_{0}_{1}_{2}_{3}_{4}_{5}.png", t.year, t.month, t.day, t.hour, t.minute, t.second);
    }
    const std::string path = (folder / name).string();
    // The callback holds its own copy of path because it can run after this method has returned.
    GameApplication::CaptureScreenshot(path, [path](bool written) {
        // The write failure is already in the log; nobody is told of a file that is not there.
        if (!written) return;
        // The bus is looked up when the write is done, not when the shot is requested; without one
        // the event is dropped.
        if (auto* bus = EventManager::Instance())
            bus->performNewCommonEventArg(EVENT_SYSTEM::EVENT_APPLICATION_SCREEN_SHOT_SAVED, path);
    });
    // Returned without waiting for the result, so a caller that wants to open the file should wait
    // for the event.
    return path;
}

// Gives obj a mesh filter and a renderer if it lacks them, then replaces the filter's mesh with a
// new square on each call. A collider is updated when present but never added.
void CommonUtility::buildSimpleSquareMesh(engine::SceneObject* obj) {
    if (!obj) {
        Debug::LogError("buildSimpleSquareMesh : no object");
        return;
    }
    auto* filter = attachComponent<engine::MeshFilter>(obj);
    auto* renderer = obj->getComponent<engine::MeshRenderer>();
    // Only a renderer created here gets the default material; an existing one keeps its own.
    if (!renderer) {
        renderer = obj->addComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(std::make_shared<engine::Material>("Transparent/Diffuse"));
    }
    // The world draw shows it as its quad facing -z.
    renderer->shape = engine::MeshShape::Quad;
    renderer->groundQuad = false;
    renderer->size = glm::vec3(1.0f, 1.0f, 0.0f);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    mesh->uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    // Two triangles share the diagonal from corner 0 to corner 3. Their order makes (v1 - v0) x
    // (v3 - v0) point along -z, so reversing it would turn the face round.
    mesh->triangles = {0, 1, 3, 0, 3, 2};
    mesh->recalculateBounds();
    mesh->recalculateNormals();
    filter->sharedMesh = mesh;
    // Replaces the bounds calculated above with fixed ones, so it has to come after
    // recalculateBounds.
    filter->sharedMesh->bounds = engine::Bounds{glm::vec3(0.0f), glm::vec3(1.0f)};
    if (auto* collider = obj->getComponent<engine::MeshCollider>()) collider->sharedMesh = filter->sharedMesh;
}

void CommonUtility::makeModalCamera() {
    // A live overlay makes the call a no-op, so it can be repeated freely; once the overlay is
    // destroyed the handle is empty and the next call builds a new one.
    if (cameraModal.get()) return;
    auto& templates = engine::Runtime::current().templates();
    if (!templates.has(coreSettings::prefabAddress_modalCamera)) {
        Debug::LogError("Is NOT exist Modal Camera Prefab!");
        return;
    }
    engine::SceneObject* copy = templates.instantiate(coreSettings::prefabAddress_modalCamera);
    auto* canvas = copy ? copy->getComponentInChildren<engine::Canvas>() : nullptr;
    if (!canvas) {
        Debug::LogError("Modal Camera Prefab has NOT camera component!");
        // Every later call tries again; the useless copies must not pile up in the scene.
        if (copy) copy->destroy();
        return;
    }
    cameraModal = canvas;
    // Marked to survive scene loads only after a canvas was found, so a rejected copy never gets
    // that far.
    copy->dontDestroyOnLoad();
    if (concentrateEffectModal.get()) return;
    engine::SceneObject* effect = findObjectInChild(canvas->sceneObject(), coreSettings::concentrateEffectObjectName_Modal);
    // The overlay stays in use without the effect; the effect's methods then do nothing or return
    // null.
    if (!effect) {
        Debug::LogWarning("Modal Camera Prefab has NOT concentrate effect object!");
        return;
    }
    concentrateEffectModal = effect;
    // Starts hidden until setInputBlockForModal(true) shows it.
    effect->setActive(false);
    auto* tween = attachComponent<engine::TweenAlpha>(effect);
    concentrateEffectModalTA = tween;
    if (tween) {
        // Records the alpha the prefab came with before any fade can change it.
        if (auto* image = tween->sceneObject()->getComponent<engine::Graphic>())
            concentrateEffectModalAlphaDef = image->color.a;
        // Switched off so that showing the effect does not start a fade nobody asked for.
        tween->setEnabled(false);
    }
}

engine::Canvas* CommonUtility::getModalCamera() {
    // Called for its side effects alone. The overlay itself comes from makeModalCamera, so the
    // result is null until that has succeeded.
    Instance();
    return cameraModal.get();
}

void CommonUtility::setInputBlockForModal(bool tf) {
    // Sets the state directly and keeps no count: after two calls with true, a single false hides
    // the effect.
    if (auto* effect = concentrateEffectModal.get()) effect->setActive(tf);
}

engine::TweenAlpha* CommonUtility::setAlphaModalEffect(float alpha, float duration) {
    engine::TweenAlpha* tween = concentrateEffectModalTA.get();
    if (!tween) return nullptr;
    // The fade starts from the current alpha; a duration of 0 or less applies the target at once,
    // because active is true.
    resetTweenAlpha(tween, alpha, duration, true, false, false);
    // The handle is read again, so a tween destroyed during the reset comes back as null.
    return concentrateEffectModalTA.get();
}

engine::TweenAlpha* CommonUtility::getAlphaModalEffect() { return concentrateEffectModalTA.get(); }
