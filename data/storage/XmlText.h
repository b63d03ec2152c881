#pragma once
// Walks over XML read from outside, without recursion: a document nested tens of thousands of
// levels deep must end in a logged error, not a stack overflow.

#include <string>

#include <pugixml.hpp>

namespace record {

// Deeper nesting than any file of ours has; beyond it a file counts as malformed.
inline constexpr int kMaxXmlDepth = 64;

// Appends the text below `node` (its text and CDATA, at any level, in document order; with
// pugi::parse_embed_pcdata also the text embedded in its elements) to `out`.
// False when elements nest more than `maxDepth` levels below `node`; `out` is then incomplete.
bool appendInnerText(const pugi::xml_node& node, std::string& out, int maxDepth = kMaxXmlDepth);

// True when elements nest more than `maxDepth` levels below `node`.
bool nestsDeeperThan(const pugi::xml_node& node, int maxDepth = kMaxXmlDepth);

}  // namespace record
