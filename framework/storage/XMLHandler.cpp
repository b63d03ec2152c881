#include "framework/storage/XMLHandler.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ResourceStore.h"
#include "framework/logging/Debug.h"

namespace {

constexpr std::string_view kBlanks = "\n\t \r";

struct ParseError {
    std::string what;
};

void logParseError(const std::string& what) { Debug::Log("Error: XML couldn't be parsed: " + what); }
void logWriteError(const std::string& what) { Debug::Log("Error: ArrayList couldn't be parsed: " + what); }

// Splits the attribute text at every single blank and adds each "key=\"value\"" piece.
std::optional<ParseError> readAttributes(std::string_view attributes, XmlNodeTable& node) {
    std::size_t start = 0;
    while (start <= attributes.size()) {
        std::size_t blank = attributes.find(' ', start);
        std::string_view piece = attributes.substr(start, blank == std::string_view::npos ? std::string_view::npos
                                                                                          : blank - start);
        start = blank == std::string_view::npos ? attributes.size() + 1 : blank + 1;
        std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) continue;
        std::size_t q1 = piece.find('"');
        std::size_t q2 = q1 == std::string_view::npos ? q1 : piece.find('"', q1 + 1);
        if (q2 == std::string_view::npos)
            return ParseError{fmt::format("the attribute {} has no value in double quotes", piece)};
        std::string key(piece.substr(0, eq));
        if (!node.add(key, std::string(piece.substr(q1 + 1, q2 - q1 - 1))))
            return ParseError{fmt::format("the key {} is given twice", key)};
    }
    return std::nullopt;
}

XmlNodeList parse(std::string_view text, int depth) {
    XmlNodeList result;
    if (depth > XMLHandler::kMaxDepth) {
        logParseError(fmt::format("elements nested deeper than {} levels", XMLHandler::kMaxDepth));
        return result;
    }
    std::size_t p = 0;
    while (true) {
        std::size_t s = text.find('<', p);
        if (s == std::string_view::npos) return result;
        if (text.compare(s, XMLHandler::COMMENT_OPEN.size(), XMLHandler::COMMENT_OPEN) == 0) {
            std::size_t end = text.find(XMLHandler::COMMENT_CLOSE, s);
            if (end == std::string_view::npos) return result;
            p = end + 2;
            continue;
        }

        std::size_t g = text.find('>', s);
        if (g == std::string_view::npos) {
            logParseError(fmt::format("the tag at {} has no \">\"", s));
            return result;
        }
        std::size_t b = text.find(' ', s);
        bool selfClosing = text[g - 1] == '/' || text[g - 1] == '?';
        bool hasAttributes = b != std::string_view::npos && b < g;
        std::size_t nameEnd = hasAttributes ? b : (selfClosing && g - 1 > s ? g - 1 : g);
        std::string name(text.substr(s + 1, nameEnd - (s + 1)));
        XmlNodeTable node(name);
        if (hasAttributes) {
            if (auto error = readAttributes(text.substr(b + 1, g - b - 1), node)) {
                logParseError(error->what);
                return result;
            }
        }
        if (selfClosing) {
            result.push_back(std::move(node));
            p = g;
            continue;
        }

        std::string closing = XMLHandler::CloseNode(name);
        std::size_t e = text.find(closing, g);
        if (e == std::string_view::npos) {
            Debug::Log("Error: Unclosed node (" + name + ")");
            result.push_back(std::move(node));
            return result;
        }
        std::string_view inner = text.substr(g + 1, e - g - 1);
        std::size_t first = inner.find_first_not_of(kBlanks);
        bool added = true;
        if (first == std::string_view::npos) {
            // nothing inside
        } else if (inner[first] == '<' && inner.find(XMLHandler::CDATA_OPEN) == first) {
            std::size_t from = first + XMLHandler::CDATA_OPEN.size();
            std::size_t end = inner.find(XMLHandler::CDATA_CLOSE, from);
            if (end == std::string_view::npos) {
                logParseError(fmt::format("the CDATA section of {} has no \"]]>\"", name));
                return result;
            }
            added = node.add(std::string(XMLHandler::CONTENT), std::string(inner.substr(from, end - from)));
        } else if (inner[first] == '<') {
            added = node.add(std::string(XMLHandler::NODES), parse(inner, depth + 1));
        } else {
            added = node.add(std::string(XMLHandler::CONTENT), std::string(inner.substr(first)));
        }
        if (!added) {
            logParseError(fmt::format("{} has an attribute named like its content", name));
            return result;
        }
        result.push_back(std::move(node));
        p = e + closing.size() - 1;
    }
}

std::string writeList(const XmlNodeList& data, int depth) {
    std::string t;
    if (depth > XMLHandler::kMaxDepth) {
        logWriteError(fmt::format("node lists nested deeper than {} levels", XMLHandler::kMaxDepth));
        return t;
    }
    for (const XmlNodeTable& n : data) {
        const XmlValue* nameValue = n.find(XMLHandler::NODE_NAME);
        const std::string* name = nameValue ? nameValue->text() : nullptr;
        if (!name || name->empty()) {
            logWriteError(!nameValue ? "a node has no name" : !name ? "a node's name is not a text" : "a node's name is empty");
            return t;
        }
        std::string piece = XMLHandler::OpenNode(*name, n);
        for (const auto& [key, value] : n.entries()) {
            if (key == XMLHandler::CONTENT && value.text()) {
                piece += std::string(XMLHandler::CDATA_OPEN) + *value.text() + std::string(XMLHandler::CDATA_CLOSE);
            } else if (key == XMLHandler::NODES && value.list()) {
                piece += "\n" + writeList(*value.list(), depth + 1);
            }
        }
        if (*name == XMLHandler::XML_HEADER) {
            Debug::Log(XMLHandler::XML_HEADER);
            t = piece + "\n" + t;
        } else {
            t += piece + XMLHandler::CloseNode(*name) + "\n";
        }
    }
    return t;
}

void appendUnit(std::string& out, char16_t unit, bool bigEndian) {
    const char hi = static_cast<char>(unit >> 8);
    const char lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
}

// UTF-8 to UTF-16 with its byte-order mark; a malformed sequence becomes U+FFFD.
std::string toUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    appendUnit(out, 0xFEFF, bigEndian);
    for (char16_t unit : engine::utf8::toUtf16(text)) appendUnit(out, unit, bigEndian);
    return out;
}

}  // namespace

XmlNodeList XMLHandler::LoadXML(std::string_view file) {
    auto* runtime = engine::Runtime::currentOrNull();
    auto text = runtime ? runtime->resources().readText(file) : std::nullopt;
    if (!text) {
        Debug::LogWarning("textAsset is null");
        return {};
    }
    std::string_view body = *text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    return ParseXML(body);
}

XmlNodeList XMLHandler::ParseXML(std::string_view text) { return parse(text, 0); }

bool XMLHandler::SaveXML(std::string_view dir, std::string_view file, const XmlNodeList& data, Encoding en) {
    return SaveXML(std::string(kResourceFolder) + std::string(dir) + std::string(file), data, en);
}

bool XMLHandler::SaveXML(std::string_view file, const XmlNodeList& data, Encoding en) {
    std::string text = ParseArrayList(data);
    switch (en) {
        case Encoding::Utf8: break;
        case Encoding::Utf8WithBom: text = "\xEF\xBB\xBF" + text; break;
        case Encoding::Utf16LE: text = toUtf16(text, false); break;
        case Encoding::Utf16BE: text = toUtf16(text, true); break;
    }
    auto* runtime = engine::Runtime::currentOrNull();
    if (!runtime) {
        Debug::LogError(fmt::format("{}.xml cannot be written: no data folder", file));
        return false;
    }
    return runtime->dataFolder().writeFileAtomic(std::string(file) + ".xml", text);
}

std::string XMLHandler::ParseArrayList(const XmlNodeList& data) { return writeList(data, 0); }

std::string XMLHandler::OpenNode(std::string_view name, const XmlNodeTable& data) {
    std::string out = "<" + std::string(name);
    for (const auto& [key, value] : data.entries()) {
        if (key == CONTENT || key == NODES || key == NODE_NAME) continue;
        // Only texts have an attribute form.
        if (const std::string* text = value.text()) out += " " + key + "=\"" + *text + "\"";
    }
    if (!name.empty() && name.front() == '?') out += "?";
    return out + ">";
}

std::string XMLHandler::AddContent(const XmlNodeTable& data) {
    std::string out;
    for (const auto& [key, value] : data.entries()) {
        if (key == CONTENT && value.text()) {
            out += std::string(CDATA_OPEN) + *value.text() + std::string(CDATA_CLOSE);
        } else if (key == NODES && value.list()) {
            out += "\n" + ParseArrayList(*value.list());
        }
    }
    return out;
}

std::string XMLHandler::CloseNode(std::string_view name) { return "</" + std::string(name) + ">"; }
