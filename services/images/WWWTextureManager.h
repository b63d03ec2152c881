#pragma once
// Word pictures from the word-content server: downloaded once, decoded and checked, kept in
// memory for the run and as "<word file name>.png" in the data folder for later runs.
// A completion that arrives after its objects were handed another word changes nothing, so a
// slow download never puts an old word's picture on a newer question.
//
// Bytes from the server or the cache pass the picture guard (engine/render/ImageGuard.h) before
// a decoder sees them; decoding (and, for a download, encoding and storing the cache file) runs
// on a worker thread, and the sprite is made on the main thread in a later frame.

#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Images.h"
#include "engine/ui/Image.h"
#include "framework/core/ComponentBase.h"

struct SDL_Surface;

struct WWWTexture {
    engine::SpriteRef m_sprite;  // none when the download or the check failed
    bool m_isRequest = true;
};

class WWWTextureManager : public ComponentBase {
public:
    static WWWTextureManager* Instance() { return m_instatnce.get(); }

    WWWTextureManager() = default;
    // Its decodes in flight cannot be shared, so a copy of the object goes without it.
    WWWTextureManager& operator=(const WWWTextureManager&) = delete;

    void onCreate() override;
    void update() override;
    void onDestroy() override;

    // Puts the word's picture on `image` (the placeholder meanwhile or when there is none) and
    // shows `signal` only while a picture is shown. Any object may be null. Static so that
    // callers need no instance; without one nothing changes.
    static void ApplyImage(const std::string& word, engine::Image* image, engine::Image* imagePrepare,
                           engine::SceneObject* signalObject);
    // Fetches the word's picture (from the file cache or the server) and applies it when done.
    void SetImage(const std::string& word, engine::Image* image, engine::Image* imagePrepare,
                  engine::SceneObject* signalObject);

    // False for no surface and for the 8 x 8 missing-image mark.
    static bool IsValidTexture(const SDL_Surface* surface);
    bool IsRequest(const std::string& word) const;
    engine::SpriteRef GetImage(const std::string& word) const;

    static std::string FileNameOf(std::string_view word);
    static std::string RequestAddress(std::string_view base, std::string_view word);
    // RGBA32 surface of PNG or JPEG bytes that pass the picture guard, or null. Any thread.
    static SDL_Surface* Decode(std::string_view bytes);
    // PNG bytes of a surface; empty on failure.
    static std::string EncodePng(SDL_Surface* surface);

    static inline engine::Handle<WWWTextureManager> m_instatnce;
    std::map<std::string, WWWTexture, std::less<>> m_dicSprite;

private:
    struct Targets {
        engine::Handle<engine::Image> image;
        engine::Handle<engine::Image> imagePrepare;
        engine::Handle<engine::SceneObject> signal;
    };
    void remember(const std::string& word, const Targets& targets);
    // Shows the picture (or the placeholder) on the objects still waiting for this word.
    void show(const std::string& word, const Targets& targets, const engine::SpriteRef& sprite);
    void finish(const std::string& word, const Targets& targets, engine::SpriteRef sprite, const char* failureText);
    void download(const std::string& word, const Targets& targets);

    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const;
    };
    using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
    enum class Source { Cache, Download };
    struct Decoded {
        SurfacePtr surface;  // null when the bytes did not decode (or, downloaded, were the missing mark)
        bool cacheFailed = false;
    };
    struct Decoding {
        std::string word;
        Targets targets;
        Source source;
        std::future<Decoded> result;
    };
    void decodeLater(const std::string& word, const Targets& targets, Source source, std::string bytes);
    void decoded(const std::string& word, const Targets& targets, Source source, Decoded result);
    std::vector<Decoding> m_decoding;

    // The word each object was last handed, so that late completions can be told apart.
    std::map<const void*, std::string> m_wordOf;
};
