/*
 * Edits one language's texts by replacing the whole vector with the one ArrayHelper hands back.
 */
#include "data/legacy/Language.h"

#include "framework/utility/ArrayHelper.h"

void Language::Add(const std::string& add) { text = ArrayHelper::Add(add, text); }

void Language::Remove(int index) { text = ArrayHelper::Remove(index, text); }

void Language::Copy(int index) {
    if (index >= 0 && index < Count()) Add(text[static_cast<std::size_t>(index)]);
}
