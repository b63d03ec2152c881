#pragma once
// Walks a text line by line. A line ends at LF, CR or CR LF; the break is not part of it. A
// text that ends with a break has no empty line after it.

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
    std::size_t linesLeft() const;

private:
    std::string m_text;
    std::size_t m_pos = 0;
    int m_lines = 0;
};
