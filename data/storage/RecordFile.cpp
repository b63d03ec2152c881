/*
 * Moves XML record files between the data folder and pugixml documents, and converts the values
 * stored in them. Reading runs from openRoot through load to parse; what parse refuses is set
 * aside, and openRoot blocks the name in the caller's guard if the file is still there. Writing
 * rebuilds the document under a fixed declaration and replaces the file in one step. Callers ask
 * the guard themselves before saving, because save does not know it.
 */
#include "data/storage/RecordFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

#include "data/storage/XmlText.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "framework/logging/Debug.h"

namespace record {

bool parse(std::string_view bytes, pugi::xml_document& doc, std::string& failure, unsigned parseOptions) {
    // Offsets in a failure text count from after the mark. load_buffer then works on its own copy,
    // so the caller's bytes need not outlive the call.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), parseOptions, pugi::encoding_utf8);
    if (!parsed)
        failure = fmt::format("{} at offset {}", parsed.description(), parsed.offset);
    else if (!doc.document_element())
        failure = "no root element";
    else if (nestsDeeperThan(doc))
        failure = fmt::format("elements nest deeper than {} levels", kMaxXmlDepth);
    else
        return true;
    return false;
}

LoadResult load(std::string_view fileName, pugi::xml_document& doc, unsigned parseOptions) {
    auto& folder = engine::Runtime::current().dataFolder();
    if (!folder.exists(fileName)) return LoadResult::Missing;
    auto bytes = folder.readFile(fileName);
    // This text stands only when no bytes came back; parse puts its own reason in its place.
    std::string failure = "the file could not be read";
    if (bytes && parse(*bytes, doc, failure, parseOptions)) return LoadResult::Loaded;
    // Keep what is there for a look later, and let the caller start afresh.
    auto aside = folder.setAside(fileName);
    Debug::LogError(fmt::format("{} load error : {}; set aside as {}", fullPath(fileName), failure,
                                aside.value_or("(could not move it)")));
    // A failed parse can leave part of a tree behind, and a too deeply nested one is complete, so
    // the document is emptied before the caller sees it.
    doc.reset();
    return LoadResult::Unreadable;
}

bool save(std::string_view fileName, const pugi::xml_document& doc) {
    pugi::xml_document out;
    pugi::xml_node declaration = out.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    // A declaration already in `doc` is left out, so the file carries just the one built above.
    for (pugi::xml_node child : doc.children())
        if (child.type() != pugi::node_declaration) out.append_copy(child);
    std::ostringstream text;
    // The declaration is a node of its own above, so that it carries the encoding.
    out.save(text, "  ", pugi::format_default | pugi::format_write_bom | pugi::format_no_declaration, pugi::encoding_utf8);
    std::string body = text.str();
    // A reader turns a raw CR (alone or before LF) into LF; as a character reference it stays a
    // CR. The layout itself has no CR and the tables write no CDATA, so every CR here comes from
    // a value.
    for (std::size_t at = body.find('\r'); at != std::string::npos; at = body.find('\r', at + 5))
        body.replace(at, 1, "&#13;");
    return engine::Runtime::current().dataFolder().writeFileAtomic(fileName, body);
}

std::string fullPath(std::string_view fileName) {
    return (engine::Runtime::current().dataFolder().root() / std::string(fileName)).string();
}

// The guard holds one name, compared as spelled, and a second block replaces the first. An unset
// guard allows everything.
bool WriteGuard::allows(std::string_view fileName) const {
    if (m_blocked.empty() || fileName != m_blocked) return true;
    Debug::LogError(fullPath(fileName) + " is damaged and could not be moved aside; it is not written over");
    return false;
}

pugi::xml_node openRoot(std::string_view fileName, pugi::xml_document& doc, WriteGuard& guard) {
    switch (load(fileName, doc)) {
        case LoadResult::Loaded: return doc.document_element();
        case LoadResult::Missing: Debug::LogWarning("file not exist : " + fullPath(fileName)); return {};
        case LoadResult::Unreadable: break;
    }
    // load has already tried to move the file, so finding it here means that the move failed. The
    // returned node in the loaded case belongs to `doc`, which the caller must keep alive.
    if (engine::Runtime::current().dataFolder().exists(fileName)) guard.block(fileName);
    return {};
}

// 0.5 gives "0.5" and 12345678 gives "1.234568e+07"; parseFloat reads both forms.
std::string formatFloat(float value) { return fmt::format("{:.7g}", value); }
std::string formatInt(long long value) { return fmt::format("{}", value); }
std::string formatBool(bool value) { return value ? "True" : "False"; }

std::optional<bool> parseBool(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 can be in a plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "3000000000" sets ec because it does not fit an int, while "12a"
    // converts 12 and is caught only because p stops at the 'a'.
    if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> parseFloat(std::string_view text) {
    float value = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars ignores the locale, so "1.5" reads the same everywhere and "1,5" is refused at
    // the comma.
    if (ec != std::errc{} || p != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace record
