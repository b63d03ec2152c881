/*
 * Looks up story strings by key and puts page pictures on an image, without keeping any state.
 * With no string table the key itself comes back inside a fallback text, so a page is never
 * dropped.
 */
#include "game/story/StoryPages.h"

#include "data/strings/QVTableManager.h"

namespace story {

std::string stringOf(const char* key) {
    auto* tables = QVTableManager::Instance();
    return tables ? tables->GetString(key) : std::string(key) + " not regist string!";
}

std::vector<std::string> pagesOf(const std::vector<const char*>& keys) {
    std::vector<std::string> pages;
    for (const char* key : keys) pages.push_back(stringOf(key));
    return pages;
}

void showPageArt(engine::Handle<engine::Image>& image, const std::vector<std::string>& art, int page) {
    auto* target = image.get();
    // A page past the list or with an empty path returns early and leaves the image untouched.
    if (!target || page < 0 || page >= static_cast<int>(art.size()) || art[page].empty()) return;
    target->setSprite(art[page]);
}

}  // namespace story
