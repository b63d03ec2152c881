/*
 * Hands out a text line by line from a moving position, and counts the lines still ahead without
 * moving it.
 */
#include "framework/storage/LineReader.h"

std::optional<std::string> LineReader::readLine() {
    if (m_pos >= m_text.size()) return std::nullopt;
    std::size_t end = m_text.find_first_of("\r\n", m_pos);
    std::string line = m_text.substr(m_pos, end == std::string::npos ? std::string::npos : end - m_pos);
    if (end == std::string::npos) {
        m_pos = m_text.size();
    } else {
        m_pos = end + 1;
        if (m_text[end] == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
    }
    ++m_lines;
    return line;
}

std::size_t LineReader::countLines(std::size_t limit) const {
    std::size_t count = 0;
    for (std::size_t i = m_pos; i < m_text.size() && count < limit; ++i) {
        char c = m_text[i];
        // Only the \n of a \r\n pair counts, matching readLine: "a\r\nb" gives 1 here, and the
        // unended "b" adds 1 below, 2 in all.
        if (c == '\n' || (c == '\r' && (i + 1 >= m_text.size() || m_text[i + 1] != '\n'))) ++count;
    }
    char last = m_text.empty() ? '\n' : m_text.back();
    if (count < limit && m_pos < m_text.size() && last != '\n' && last != '\r') ++count;
    return count;
}
