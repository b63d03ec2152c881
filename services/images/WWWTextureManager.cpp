/*
 * Finds the picture for a word and shows it on the objects waiting for it. ApplyImage notes which
 * word each object waits for, then answers from m_dicSprite or calls SetImage, which takes the
 * bytes from the cache file or a download. decodeLater passes them to a worker, update collects
 * the finished results, and decoded ends the request through finish or, for a bad cache file,
 * starts a download. finish also stores failures, so ApplyImage does not request a failed word
 * again. Workers get their own copies and leave the manager's maps and list alone.
 */
#include "services/images/WWWTextureManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEncoding.h"
#include "engine/render/ImageGuard.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileNameForm.h"
#include "framework/logging/Debug.h"
#include "services/images/WWWURLLinkPathManager.h"

namespace {

// The decoder's missing-image mark, top row first ('R' red, '.' white).
constexpr std::array<const char*, 8> kMissingMark = {
    "..RRRR..", ".RR..RR.", ".RR..RR.", "....RR..", "...RR...", "........", "...RR...", "...RR...",
};

void setActive(engine::SceneObject* object, bool active) {
    if (object && object->activeSelf() != active) object->setActive(active);
}
void setActive(engine::Component* component, bool active) {
    if (component) setActive(component->sceneObject(), active);
}

std::optional<engine::ImageHeader> probe(std::string_view bytes) {
    return engine::probeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The surface's ownership goes to the new texture: decoded has already released its own pointer
// when it calls this.
engine::SpriteRef spriteOf(SDL_Surface* surface, const std::string& word) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(surface, "word:" + word);
    sprite->name = word;
    return sprite;
}

// An SDL stream that appends to a string, for encoding without a temporary file.
struct StringSink {
    std::string bytes;
    // Where the next write goes, kept apart from the string's length because an encoder may seek
    // back and overwrite earlier bytes.
    Sint64 position = 0;
};

// These callbacks reach their sink through data1, which EncodePng sets before it passes the stream
// on.
Sint64 sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<StringSink*>(rw->hidden.unknown.data1)->bytes.size()); }
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink->position : static_cast<Sint64>(sink->bytes.size());
    // A target before the start is refused and the position stays as it was. A target past the end
    // is allowed; the string grows at the next write.
    if (base + offset < 0) return -1;
    sink->position = base + offset;
    return sink->position;
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<StringSink*>(rw->hidden.unknown.data1);
    const size_t n = size * count;
    const auto at = static_cast<size_t>(sink->position);
    // Grows only when the write passes the end. With 10 bytes held, 4 bytes at position 8 resize
    // the string to 12, while 4 bytes at position 2 overwrite bytes 2 to 5 and leave the length at
    // 10.
    if (sink->bytes.size() < at + n) sink->bytes.resize(at + n);
    std::memcpy(sink->bytes.data() + at, data, n);
    sink->position += static_cast<Sint64>(n);
    // SDL expects the number of objects written here, not the number of bytes.
    return count;
}
int sinkClose(SDL_RWops* rw) {
    // Frees the stream alone; the sink is a local of EncodePng, which still needs its bytes after
    // the close.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

void WWWTextureManager::onCreate() {
    // A later copy leaves before it can replace the registered instance.
    if (m_instatnce.get()) return;
    Debug::LogWarning("WWWTextureManager is Awake");
    sceneObject()->dontDestroyOnLoad();
    m_instatnce = this;
    Debug::LogWarning("m_instatnce == null");
    // Once here, so that the decoding threads find the decoders ready.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

void WWWTextureManager::update() {
    // Finished decodes are moved out first and handled after the loop, because decoded can start a
    // download whose completion adds to m_decoding, and that would invalidate the iterator.
    std::vector<Decoding> done;
    for (auto it = m_decoding.begin(); it != m_decoding.end();) {
        // A wait of zero only asks whether the result is there, so a slow decode does not hold up
        // the frame.
        if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            done.push_back(std::move(*it));
            it = m_decoding.erase(it);
        } else {
            ++it;
        }
    }
    for (Decoding& d : done) decoded(d.word, d.targets, d.source, d.result.get());
}

// Waits for the decodes under way: they hold no reference to the manager, only their bytes.
void WWWTextureManager::onDestroy() { m_decoding.clear(); }

void WWWTextureManager::SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

std::string WWWTextureManager::FileNameOf(std::string_view word) { return engine::fileNameForm(word) + ".png"; }

// Base "b" and word "cat" give "b/cat.jpg". The cache name ends in .png instead, since a download
// is encoded again as PNG before it is stored; Decode goes by the bytes and sees neither name.
std::string WWWTextureManager::RequestAddress(std::string_view base, std::string_view word) {
    return std::string(base) + "/" + engine::urlPathSegment(word) + ".jpg";
}

SDL_Surface* WWWTextureManager::Decode(std::string_view bytes) {
    const auto header = probe(bytes);
    // SDL takes the length as an int, so a longer buffer is refused before the cast below could
    // change its value.
    if (!header || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    // The stream reads the caller's bytes in place, so they must stay alive until it is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The loader of the format the guard saw: never one that guesses from the content.
    SDL_Surface* loaded = header->format == engine::ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // These loaders leave the stream open, so it is closed here before the result is checked,
    // which covers failure as well.
    SDL_RWclose(rw);
    if (!loaded) return nullptr;
    // The guard judged the size in the header. If the decoder produced another size, that
    // judgement does not cover the surface, and it is dropped.
    if (loaded->w != static_cast<int>(header->width) || loaded->h != static_cast<int>(header->height)) {
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    // If the conversion fails, this null is what the caller gets; otherwise the caller owns the
    // new surface and must free it.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return surface;
}

std::string WWWTextureManager::EncodePng(SDL_Surface* surface) {
    if (!surface) return {};
    StringSink sink;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return {};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->hidden.unknown.data1 = &sink;
    // The last argument makes the encoder close the stream, and sinkClose then frees it, so it
    // must not be freed again here.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return {};
    // A member of a local is not moved by a plain return, so the move is spelled out to avoid
    // copying the whole PNG.
    return std::move(sink.bytes);
}

bool WWWTextureManager::IsValidTexture(const SDL_Surface* surface) {
    if (!surface) return false;
    // The mark is exactly 8 x 8, so a surface of another size passes without a look at its pixels.
    if (surface->w != 8 || surface->h != 8) return true;
    for (int y = 0; y < 8; ++y) {
        // Surface rows run from the top; the mark's y counts from the bottom.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(7 - y) * surface->pitch;
        for (int x = 0; x < 8; ++x) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            Uint32 pixel = 0;
            // The pixel is copied by bytes, so its address needs no particular alignment and
            // formats with fewer than four bytes do not read too far.
            std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            // The same 7 - y picks the surface row and the mark row, so top is compared with top.
            // At y = 7 the string is "..RRRR..": x = 0 must be opaque white and x = 2 opaque red,
            // and the first pixel that differs makes the picture valid.
            const bool red = kMissingMark[static_cast<size_t>(7 - y)][x] == 'R';
            if (r != 255 || g != (red ? 0 : 255) || b != (red ? 0 : 255) || a != 255) return true;
        }
    }
    return false;
}

bool WWWTextureManager::IsRequest(const std::string& word) const {
    auto it = m_dicSprite.find(word);
    // True once a request has ended, with or without a picture. A word still loading has no entry
    // yet and gives false.
    return it != m_dicSprite.end() && it->second.m_isRequest;
}

engine::SpriteRef WWWTextureManager::GetImage(const std::string& word) const {
    auto it = m_dicSprite.find(word);
    // Null means either no entry or a stored failure; IsRequest tells the two apart.
    return it == m_dicSprite.end() ? nullptr : it->second.m_sprite;
}

void WWWTextureManager::ApplyImage(const std::string& word, engine::Image* image, engine::Image* imagePrepare,
                                   engine::SceneObject* signalObject) {
    WWWTextureManager* manager = Instance();
    if (!manager) {
        Debug::LogWarning("WWWTextureManager missing; no picture for " + word);
        return;
    }
    Targets targets{image, imagePrepare, signalObject};
    // Must come before show and SetImage, because show skips an object that is not noted as
    // waiting for this word.
    manager->remember(word, targets);
    auto it = manager->m_dicSprite.find(word);
    // An entry without a sprite is an answer too: the placeholder is shown and nothing is fetched.
    if (it != manager->m_dicSprite.end()) {
        manager->show(word, targets, it->second.m_sprite);
        return;
    }
    manager->SetImage(word, image, imagePrepare, signalObject);
}

void WWWTextureManager::remember(const std::string& word, const Targets& targets) {
    // The object's address serves as the key, and a new word replaces the old one. Targets that
    // were passed as null are left out.
    if (auto* o = targets.image.get()) m_wordOf[o] = word;
    if (auto* o = targets.imagePrepare.get()) m_wordOf[o] = word;
    if (auto* o = targets.signal.get()) m_wordOf[o] = word;
}

void WWWTextureManager::show(const std::string& word, const Targets& targets, const engine::SpriteRef& sprite) {
    // Checked for each object by itself: if the image has moved on from "cat" to "dog" but the
    // signal has not, a late "cat" changes only the signal.
    auto waiting = [&](const void* object) {
        auto it = m_wordOf.find(object);
        return it != m_wordOf.end() && it->second == word;
    };
    if (auto* image = targets.image.get(); image && waiting(image)) {
        // Without a sprite the image keeps its former picture, but the next line hides it.
        if (sprite) image->sprite = sprite;
        setActive(image, sprite != nullptr);
    }
    if (auto* prepare = targets.imagePrepare.get(); prepare && waiting(prepare)) setActive(prepare, sprite == nullptr);
    if (auto* signal = targets.signal.get(); signal && waiting(signal)) setActive(signal, sprite != nullptr);
}

void WWWTextureManager::finish(const std::string& word, const Targets& targets, engine::SpriteRef sprite,
                               const char* failureText) {
    // Shows the sprite passed in, not the stored one, so when two fetches of one word overlap,
    // each serves its own targets.
    show(word, targets, sprite);
    // The first task to end for a word makes its one entry.
    m_dicSprite.try_emplace(word, WWWTexture{sprite, true});
    // failureText is read through, so it must not be null; an empty text means that there is
    // nothing to log here.
    if (!sprite && *failureText) Debug::LogWarning(std::string(failureText) + word);
}

void WWWTextureManager::SetImage(const std::string& word, engine::Image* image, engine::Image* imagePrepare,
                                 engine::SceneObject* signalObject) {
    Targets targets{image, imagePrepare, signalObject};
    const engine::DataFolder& folder = engine::Runtime::current().dataFolder();
    const std::string fileName = FileNameOf(word);
    if (folder.exists(fileName)) {
        // A file that cannot be read falls through to setAside like one the guard rejects, only
        // without the warning.
        if (auto bytes = folder.readFile(fileName)) {
            if (probe(*bytes)) {
                decodeLater(word, targets, Source::Cache, std::move(*bytes));
                return;
            }
            Debug::LogWarning("cached picture is not a PNG or JPEG of at most 4096 x 4096, fetching again : " + word);
        }
        // A damaged cache file must not hide the picture for good: keep it aside, fetch again.
        folder.setAside(fileName);
    }
    download(word, targets);
}

void WWWTextureManager::download(const std::string& word, const Targets& targets) {
    const std::string base = WWWURLLinkPathManager::CurrentBaseAddress();
    if (base.empty()) {
        // Having no host counts as a finished failure, so its entry makes later ApplyImage calls
        // show the placeholder at once.
        finish(word, targets, nullptr, "");
        return;
    }
    engine::HttpRequest request;
    request.url = RequestAddress(base, word);
    request.caFile = engine::Settings::shared().get("tls_ca_file", "");
    request.maxBodyBytes = 8 * 1024 * 1024;
    engine::Handle<WWWTextureManager> self(this);
    // The word and the targets are captured by value, as the caller's references may be gone when
    // the response arrives. The targets are handles, so an object destroyed meanwhile is skipped.
    engine::HttpClient::getAsync(std::move(request), [self, word, targets](engine::HttpResponse response) {
        WWWTextureManager* manager = self.get();
        if (!manager) return;
        if (!response.ok()) {
            manager->finish(word, targets, nullptr, "www.error : ");
            return;
        }
        if (!probe(response.body)) {
            Debug::LogWarning("word picture is not a PNG or JPEG of at most 4096 x 4096 : " + word);
            manager->finish(word, targets, nullptr, "texture is not exist : ");
            return;
        }
        manager->decodeLater(word, targets, Source::Download, std::move(response.body));
    });
}

void WWWTextureManager::decodeLater(const std::string& word, const Targets& targets, Source source, std::string bytes) {
    // A copy: the worker must not reach into the runtime.
    engine::DataFolder folder = engine::Runtime::current().dataFolder();
    std::string fileName = FileNameOf(word);
    auto work = [source, bytes = std::move(bytes), folder = std::move(folder), fileName = std::move(fileName)] {
        Decoded result;
        result.surface.reset(Decode(bytes));
        // A cached picture needs neither the mark check nor encoding, since the worker writes a
        // file only after both. A failed decode leaves here as well, with a null surface.
        if (source == Source::Cache || !result.surface) return result;
        if (!IsValidTexture(result.surface.get())) {
            // Dropping the surface makes the mark look like a failed decode to decoded, and
            // returning here keeps it out of the cache.
            result.surface.reset();
            return result;
        }
        const std::string png = EncodePng(result.surface.get());
        // A failed store sets only the flag. The surface still goes back and is shown, and without
        // a cache file a later run downloads the picture again.
        result.cacheFailed = png.empty() || !folder.writeFileAtomic(fileName, png);
        return result;
    };
    try {
        // The async policy matters: a deferred task would never report ready to the zero wait in
        // update. A future made this way also blocks in its destructor, which is how clearing the
        // list in onDestroy waits for the workers.
        m_decoding.push_back(Decoding{word, targets, source, std::async(std::launch::async, std::move(work))});
    } catch (const std::system_error& e) {
        Debug::LogError(std::string("could not start a picture decode : ") + e.what());
        finish(word, targets, nullptr, "texture is not exist : ");
    }
}

void WWWTextureManager::decoded(const std::string& word, const Targets& targets, Source source, Decoded result) {
    // Only a cache failure leads to a download. The new attempt carries Source::Download, so a
    // second failure ends in finish below and cannot loop.
    if (source == Source::Cache && !result.surface) {
        Debug::LogWarning("cached picture does not decode, fetching again : " + word);
        const engine::DataFolder& folder = engine::Runtime::current().dataFolder();
        if (folder.exists(FileNameOf(word))) folder.setAside(FileNameOf(word));
        download(word, targets);
        return;
    }
    if (!result.surface) {
        finish(word, targets, nullptr, "texture is not exist : ");
        return;
    }
    finish(word, targets, spriteOf(result.surface.release(), word), "");
    if (result.cacheFailed) Debug::LogWarning("word picture not cached : " + word);
}
