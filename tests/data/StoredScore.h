/*
 * Defines a small record and its conversions to XML, back from XML and from JSON. Saving and
 * loading share the element names best, player and history, so renaming one means changing both.
 * The two readers fill the caller's object field by field and report a refusal through a false
 * return and a failure text.
 */
#pragma once
// A small stored type for the object store's tests and its crash test.

#include <string>
#include <vector>

#include "data/storage/RecordFile.h"
#include "data/storage/StoredObject.h"
#include "engine/storage/JsonValue.h"

struct Score {
    int best = 0;
    std::string player;
    std::vector<int> history;
    bool operator==(const Score&) const = default;
};

template <>
struct StoredObject<Score> {
    static constexpr std::string_view name = "Score";
    static void save(const Score& value, pugi::xml_node root) {
        root.append_child("best").text() = value.best;
        root.append_child("player").text() = value.player.c_str();
        auto history = root.append_child("history");
        for (int h : value.history) history.append_child("int").text() = h;
    }
    static bool load(pugi::xml_node root, Score& out, std::string& failure) {
        auto best = record::parseInt(root.child_value("best"));
        if (!best) {
            failure = "best is not a number";
            return false;
        }
        out.best = *best;
        out.player = root.child_value("player");
        out.history.clear();
        for (auto item : root.child("history").children("int")) {
            auto h = record::parseInt(item.text().get());
            if (!h) {
                // By now best, player and the earlier entries are already in out, so a false
                // return from here leaves it partly filled.
                failure = "a history entry is not a number";
                return false;
            }
            out.history.push_back(*h);
        }
        return true;
    }
    static bool fromJson(const JsonValue& json, Score& out, std::string& failure) {
        const JsonValue* best = json.get("best");
        if (!best || !best->isNumber()) {
            failure = "best is not a number";
            return false;
        }
        out.best = static_cast<int>(best->asNumber());
        out.player = json.string("player");
        out.history.clear();
        // A missing history gives an empty list, while a missing best was refused above.
        if (const JsonValue* history = json.get("history"))
            for (const JsonValue& h : history->items()) out.history.push_back(static_cast<int>(h.asNumber()));
        return true;
    }
};
