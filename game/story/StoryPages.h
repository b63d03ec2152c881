#pragma once
// What the two story controllers share: the page strings by key and the page pictures.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace story {

// The strings of the keys, in order (a missing key reads as the string table's fallback).
std::vector<std::string> pagesOf(const std::vector<const char*>& keys);
std::string stringOf(const char* key);
// Shows the picture of page `page` (from 0) when one is given for it.
void showPageArt(engine::Handle<engine::Image>& image, const std::vector<std::string>& art, int page);

}  // namespace story
