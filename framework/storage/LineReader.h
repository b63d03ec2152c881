#pragma once
// Walks a text line by line. A line ends at LF, CR or CR LF; the break is not part of it. A
// text that ends with a break has no empty line after it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class LineReader {
public:
    explicit LineReader(std::string text) : m_text(std::move(text)) {}

    // The next line, or nullopt once the text is used up.
    std::optional<std::string> readLine();
    // How many lines have been handed out.
    int linesRead() const { return m_lines; }
    // Lines still to come (counts a final line without a break).
    std::size_t linesLeft() const { return countLines(SIZE_MAX); }
    // Whether at least `count` lines are still to come; reads no further than it must.
    bool hasLines(std::size_t count) const { return countLines(count) >= count; }

private:
    // Lines to come, counting no further than `limit`.
    std::size_t countLines(std::size_t limit) const;

    std::string m_text;
    std::size_t m_pos = 0;
    int m_lines = 0;
};
