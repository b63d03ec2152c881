#pragma once
// The small XML reader and writer of the legacy tables. Its grammar is its own, much narrower
// than XML: tags are found by plain text search, attribute values and text stay exactly as
// written (no entities decoded, nothing escaped), and comments, CDATA sections, self-closing
// tags and the declaration are known only as far as the tables need. Not a general parser:
// the live data of the game goes through pugixml.
//
// Reading stops at the first failure with "Error: XML couldn't be parsed: ..." logged and the
// nodes completed before it; a failure inside an element's children ends only that child list.

#include <string>
#include <string_view>

#include "framework/storage/XmlNodeTable.h"

class XMLHandler {
public:
    static constexpr std::string_view OPEN = "<";
    static constexpr std::string_view CLOSE = ">";
    static constexpr std::string_view SPACE = " ";
    static constexpr std::string_view EQUALS = "=";
    static constexpr std::string_view QUOTE = "\"";
    static constexpr std::string_view SLASH = "/";
    static constexpr std::string_view QUESTION = "?";
    static constexpr std::string_view COMMENT_OPEN = "<!--";
    static constexpr std::string_view COMMENT_CLOSE = "-->";
    static constexpr std::string_view CDATA_OPEN = "<![CDATA[";
    static constexpr std::string_view CDATA_CLOSE = "]]>";
    static constexpr std::string_view NODE_NAME = "_node_name";
    static constexpr std::string_view CONTENT = "_content";
    static constexpr std::string_view NODES = "_nodes";
    static constexpr std::string_view XML_HEADER = "?xml";

    // Elements nested deeper than this are not read: their level fails like any other
    // malformed markup, so a hostile file cannot exhaust the stack.
    static constexpr int kMaxDepth = 64;

    enum class Encoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE };

    // The text asset `file` (a resource path without extension) as a node list; an empty list
    // with the warning "textAsset is null" when there is none.
    static XmlNodeList LoadXML(std::string_view file);
    static XmlNodeList ParseXML(std::string_view text);

    // Writes "Assets/Resources/" + dir + file + ".xml" inside the data folder, atomically.
    // False (logged) when it cannot be written.
    static bool SaveXML(std::string_view dir, std::string_view file, const XmlNodeList& data,
                        Encoding en = Encoding::Utf8);
    // Writes file + ".xml" (relative to the data folder), UTF-8 without a byte-order mark
    // unless told otherwise.
    static bool SaveXML(std::string_view file, const XmlNodeList& data, Encoding en = Encoding::Utf8);

    // The written form: no indentation, every element on its own line, text as CDATA, the
    // declaration first wherever it stands in the list.
    static std::string ParseArrayList(const XmlNodeList& data);
    static std::string OpenNode(std::string_view name, const XmlNodeTable& data);
    static std::string AddContent(const XmlNodeTable& data);
    static std::string CloseNode(std::string_view name);

    // The folder the writers put their files under.
    static constexpr std::string_view kResourceFolder = "Assets/Resources/";
};
