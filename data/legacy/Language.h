#pragma once
// One language's texts of a multi-language list: the text at position i belongs to entry i.

#include <string>
#include <vector>

class Language {
public:
    Language() = default;
    explicit Language(std::string one) : text{std::move(one)} {}
    explicit Language(std::vector<std::string> texts) : text(std::move(texts)) {}
    // `size` empty texts.
    explicit Language(int size) : text(static_cast<std::size_t>(size > 0 ? size : 0)) {}

    void Add(const std::string& add);
    // An index outside the texts is logged and changes nothing.
    void Remove(int index);
    // Appends a copy of the text at index; nothing for an index outside the texts.
    void Copy(int index);
    int Count() const { return static_cast<int>(text.size()); }

    bool operator==(const Language&) const = default;

    std::vector<std::string> text;
};
