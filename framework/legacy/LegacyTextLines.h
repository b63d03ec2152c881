#pragma once
// Line-by-line reading of the legacy text assets: lines end at a line feed, a carriage return
// or both, and a leading UTF-8 byte-order mark is skipped.

#include <optional>
#include <string_view>

class LegacyTextLines {
public:
    explicit LegacyTextLines(std::string_view text) : m_text(text) {
        if (m_text.starts_with("\xEF\xBB\xBF")) m_text.remove_prefix(3);
    }
    // None once the text has ended.
    std::optional<std::string_view> next() {
        if (m_pos >= m_text.size()) return std::nullopt;
        const std::size_t end = m_text.find_first_of("\r\n", m_pos);
        const std::string_view line = m_text.substr(m_pos, end == std::string_view::npos ? std::string_view::npos : end - m_pos);
        if (end == std::string_view::npos) {
            m_pos = m_text.size();
        } else {
            m_pos = end + 1;
            if (m_text[end] == '\r' && m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
        }
        return line;
    }
    // The next line as a decimal integer (sign and blanks around allowed, 32-bit range).
    // None when the text has ended or the line is no such number; the line is used up.
    std::optional<int> nextInteger() {
        auto line = next();
        if (!line) return std::nullopt;
        return parseInteger(*line);
    }
    static std::optional<int> parseInteger(std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
        bool negative = false;
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
            negative = t[0] == '-';
            t.remove_prefix(1);
        }
        if (t.empty() || t.size() > 10) return std::nullopt;
        long long v = 0;
        for (char c : t) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        if (negative) v = -v;
        if (v < -2147483648LL || v > 2147483647LL) return std::nullopt;
        return static_cast<int>(v);
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};
