/*
 * Builds single XML nodes with a title and, depending on the overload, a content text and an id,
 * each returned by value.
 */
#pragma once
// Builders of node tables for the node-list XML writer. Nothing in the game calls them.

#include <string>

#include "framework/storage/XmlNodeTable.h"

class HashtableHelper {
public:
    static XmlNodeTable GetTitleHashtable(const std::string& title) { return XmlNodeTable(title); }
    static XmlNodeTable GetTitleHashtable(const std::string& title, int id) {
        XmlNodeTable table(title);
        table.set("id", std::to_string(id));
        return table;
    }
    // The text goes in under the "_content" key, beside the attributes; the overload with an id
    // builds on this one and adds the number as decimal text.
    static XmlNodeTable GetContentHashtable(const std::string& title, const std::string& content) {
        XmlNodeTable table(title);
        table.set("_content", content);
        return table;
    }
    static XmlNodeTable GetContentHashtable(const std::string& title, const std::string& content, int id) {
        XmlNodeTable table = GetContentHashtable(title, content);
        table.set("id", std::to_string(id));
        return table;
    }
};
