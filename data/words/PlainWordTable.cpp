// The plain reader: one forward pass over the bytes, no document. It accepts only what it can
// read exactly as the XML reader would and gives up on everything else, damage included, so the
// XML reader stays the one that judges and reports a damaged table.

#include <array>
#include <cstring>

#include "data/storage/RecordFile.h"
#include "data/words/WordTableRead.h"

namespace wordtable {
namespace {

// Byte classes, looked up rather than compared: the reader's loops run over every byte.
enum : unsigned char {
    kSpace = 1,      // ' ', '\t', '\n', '\r': blanks to the XML reader
    kNameStart = 2,  // ASCII letters, '_', ':'
    kNameChar = 4,   // those, digits, '-', '.'
};

constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        t[c] = static_cast<unsigned char>((blank ? kSpace : 0) | (start ? kNameStart | kNameChar : 0) |
                                          ((c >= '0' && c <= '9') || c == '-' || c == '.' ? kNameChar : 0));
    }
    return t;
}();

unsigned char classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }
bool isSpace(char c) { return classOf(c) & kSpace; }
bool isNameStart(char c) { return classOf(c) & kNameStart; }
bool isNameChar(char c) { return classOf(c) & kNameChar; }

// The text between a field's tags into `out` with the five named escapes decoded (`escapes`:
// the table holds an '&' somewhere); false for any other reference, which the XML reader would
// read otherwise. Text of blanks only is no text to it.
bool decodeText(const char* s, const char* e, std::string* out, bool escapes) {
    if (!out) return true;
    const char* c = s;
    while (c < e && isSpace(*c)) ++c;
    if (c == e) return true;
    if (!escapes || !std::memchr(s, '&', static_cast<std::size_t>(e - s))) {
        out->assign(s, static_cast<std::size_t>(e - s));
        return true;
    }
    out->clear();
    struct Escape {
        std::string_view name;
        char c;
    };
    static constexpr Escape kEscapes[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    while (s < e) {
        const char* amp = static_cast<const char*>(std::memchr(s, '&', static_cast<std::size_t>(e - s)));
        if (!amp) amp = e;
        out->append(s, static_cast<std::size_t>(amp - s));
        if (amp == e) break;
        const std::string_view rest(amp, static_cast<std::size_t>(e - amp));
        bool known = false;
        for (const Escape& x : kEscapes)
            if (rest.substr(0, x.name.size()) == x.name) {
                out->push_back(x.c);
                s = amp + x.name.size();
                known = true;
                break;
            }
        if (!known) return false;
    }
    return true;
}

class Reader {
public:
    Reader(std::string_view xml, StagesBuilder& out) : m_p(xml.data()), m_end(xml.data() + xml.size()), m_out(out) {}

    bool read() {
        // Carriage returns the XML reader would rewrite, and a NUL would end its input: such a
        // table is left to it. Whether any text needs decoding is known once for all.
        const std::size_t size = static_cast<std::size_t>(m_end - m_p);
        if (std::memchr(m_p, '\r', size) || std::memchr(m_p, '\0', size)) return false;
        m_escapes = std::memchr(m_p, '&', size) != nullptr;
        if (!skipDeclaration()) return false;
        skipSpace();
        std::string_view root;
        bool empty = false;
        if (nextChild() != Child::Element || !openTag(root, nullptr, empty)) return false;
        if (!empty) {
            for (Child c; (c = nextChild()) != Child::End;)
                if (c != Child::Element || !readStage()) return false;
            if (!closeTag(root)) return false;
        }
        skipSpace();
        return m_p == m_end;
    }

private:
    enum class Child { Element, End, Other };

    bool readStage() {
        std::string_view name;
        std::string_view index;
        bool empty = false;
        int n = 0;
        if (!openTag(name, &index, empty) || !indexOf(index, n)) return false;
        m_out.beginStage(n);
        if (empty) return true;
        for (Child c; (c = nextChild()) != Child::End;)
            if (c != Child::Element || !readSection()) return false;
        return closeTag(name);
    }

    bool readSection() {
        std::string_view name;
        std::string_view index;
        bool empty = false;
        int n = 0;
        if (!openTag(name, &index, empty) || !indexOf(index, n)) return false;
        m_out.beginSection(n, 32);
        if (!empty)
            for (Child c; (c = nextChild()) != Child::End;)
                if (c != Child::Element || !readWord()) return false;
        m_out.endSection();
        return empty || closeTag(name);
    }

    // A word's children are elements holding text only; the first "alphabet" and the first
    // "mean" are its fields, the rest is skipped.
    bool readWord() {
        std::string_view name;
        bool empty = false;
        if (!openTag(name, nullptr, empty) || empty) return false;
        Tbl_Word_Data& word = m_out.addWord();
        bool alphabet = false;
        bool mean = false;
        for (Child c; (c = nextChild()) != Child::End;) {
            std::string_view field;
            bool fieldEmpty = false;
            if (c != Child::Element || !openTag(field, nullptr, fieldEmpty)) return false;
            std::string* into = nullptr;
            if (!alphabet && field == "alphabet") {
                into = &word.alphabet;
                alphabet = true;
            } else if (!mean && field == "mean") {
                into = &word.mean;
                mean = true;
            }
            if (fieldEmpty) continue;
            const char* lt = static_cast<const char*>(std::memchr(m_p, '<', static_cast<std::size_t>(m_end - m_p)));
            if (!lt || !decodeText(m_p, lt, into, m_escapes)) return false;
            m_p = lt;
            if (!closeTag(field)) return false;
        }
        if (!alphabet || !mean || !closeTag(name)) return false;
        m_out.endWord();
        return true;
    }

    // A leading "<?xml ...?>", skipped as the XML reader skips it.
    bool skipDeclaration() {
        constexpr std::string_view kStart = "<?xml";
        const std::string_view all(m_p, static_cast<std::size_t>(m_end - m_p));
        if (all.substr(0, kStart.size()) != kStart) return true;
        if (all.size() <= kStart.size() || !isSpace(all[kStart.size()])) return false;
        for (const char* c = m_p + kStart.size(); c + 1 < m_end; ++c) {
            if (*c == '<' || *c == '\0') return false;
            if (c[0] == '?' && c[1] == '>') {
                m_p = c + 2;
                return true;
            }
        }
        return false;
    }

    void skipSpace() {
        while (m_p < m_end && isSpace(*m_p)) ++m_p;
    }

    // After blanks: an element's start, an end tag, or anything else (text, a comment, the end).
    Child nextChild() {
        skipSpace();
        if (m_end - m_p < 2 || m_p[0] != '<') return Child::Other;
        if (m_p[1] == '/') return Child::End;
        return isNameStart(m_p[1]) ? Child::Element : Child::Other;
    }

    bool name(std::string_view& out) {
        const char* start = m_p;
        if (m_p == m_end || !isNameStart(*m_p)) return false;
        while (m_p < m_end && isNameChar(*m_p)) ++m_p;
        out = {start, static_cast<std::size_t>(m_p - start)};
        return true;
    }

    // "<name attr="value" ...>" or "<name .../>"; the first "index" attribute's value into
    // `index` when asked for, which must then be there.
    bool openTag(std::string_view& tag, std::string_view* index, bool& empty) {
        ++m_p;  // '<'
        if (!name(tag)) return false;
        bool found = false;
        for (;;) {
            const char* before = m_p;
            skipSpace();
            if (m_p == m_end) return false;
            if (*m_p == '>' || *m_p == '/') {
                empty = *m_p == '/';
                if (empty && (++m_p == m_end || *m_p != '>')) return false;
                ++m_p;
                return found || !index;
            }
            std::string_view attribute;
            if (m_p == before || !name(attribute)) return false;
            skipSpace();
            if (m_p == m_end || *m_p != '=') return false;
            ++m_p;
            skipSpace();
            if (m_p == m_end || (*m_p != '"' && *m_p != '\'')) return false;
            const char quote = *m_p++;
            const char* value = m_p;
            // Whatever the XML reader would rewrite in a value is left to it.
            while (m_p < m_end && *m_p != quote) {
                const char c = *m_p;
                if (c == '<' || c == '&' || c == '\t' || c == '\n' || c == '\r' || c == '\0') return false;
                ++m_p;
            }
            if (m_p == m_end) return false;
            if (index && !found && attribute == "index") {
                *index = {value, static_cast<std::size_t>(m_p - value)};
                found = true;
            }
            ++m_p;
        }
    }

    bool closeTag(std::string_view tag) {
        if (static_cast<std::size_t>(m_end - m_p) < tag.size() + 3 || m_p[0] != '<' || m_p[1] != '/' ||
            std::string_view(m_p + 2, tag.size()) != tag)
            return false;
        m_p += tag.size() + 2;
        skipSpace();
        if (m_p == m_end || *m_p != '>') return false;
        ++m_p;
        return true;
    }

    static bool indexOf(std::string_view text, int& out) {
        const std::optional<int> v = record::parseInt(text);
        if (v) out = *v;
        return v.has_value();
    }

    const char* m_p;
    const char* m_end;
    StagesBuilder& m_out;
    bool m_escapes = false;
};

}  // namespace

std::optional<Stages> readPlain(std::string_view xml, bool dropUntranslated) {
    StagesBuilder out(dropUntranslated);
    if (!Reader(xml, out).read()) return std::nullopt;
    return out.take();
}

bool sameRecords(const Stages& a, const Stages& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i]->listWordSection;
        const auto& y = b[i]->listWordSection;
        if (a[i]->nStageIndex != b[i]->nStageIndex || x.size() != y.size()) return false;
        for (std::size_t j = 0; j < x.size(); ++j) {
            const Tbl_Word_Data_List& u = *x[j]->listWord;
            const Tbl_Word_Data_List& v = *y[j]->listWord;
            if (x[j]->nSectionIndex != y[j]->nSectionIndex || u.size() != v.size()) return false;
            for (std::size_t k = 0; k < u.size(); ++k)
                if (u[k]->alphabet != v[k]->alphabet || u[k]->mean != v[k]->mean) return false;
        }
    }
    return true;
}

}  // namespace wordtable
