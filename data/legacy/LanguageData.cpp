/*
 * Reads the language names from XML into the inherited optional list, edits them and writes them
 * back. A name's position in the list is its id: loading places names by id, and saving numbers
 * them afresh from 0, so removing an entry shifts the ids after it.
 */
#include "data/legacy/LanguageData.h"

#include <vector>

#include "framework/storage/DecimalText.h"
#include "framework/logging/Debug.h"
#include "framework/storage/XMLHandler.h"
#include "framework/utility/ArrayHelper.h"

LanguageData::LanguageData() { LoadData(); }

void LanguageData::LoadData() {
    XmlNodeList nodes = XMLHandler::LoadXML(dir + filename);
    if (nodes.empty()) {
        AddLanguage("English");
        return;
    }
    for (const XmlNodeTable& top : nodes) {
        const XmlNodeList* children = top.nodes();
        if (top.name() != LANGUAGES || !children) continue;
        // Sized by the child count, which also bounds the ids, so a wild id cannot force a huge
        // list. Three children with ids 0, 2 and 5 give three names: the first, an empty one at 1,
        // and the one for 2; id 5 is skipped.
        std::vector<std::string> names(children->size());
        for (const XmlNodeTable& child : *children) {
            if (child.name() != LANGUAGE) continue;
            std::string idText = child.text("id");
            auto id = parseDecimal<long long>(idText);
            if (!id || *id < 0 || static_cast<unsigned long long>(*id) >= names.size()) {
                Debug::LogError(fmt::format("{}{}: the language id \"{}\" of {} children is skipped", dir, filename,
                                            idText, names.size()));
                continue;
            }
            names[static_cast<std::size_t>(*id)] = child.content();
        }
        // Replaces the list as a whole, so with several matching top nodes the last one wins.
        name = std::move(names);
    }
}

bool LanguageData::SaveData() const {
    XmlNodeTable top(LANGUAGES);
    XmlNodeList children;
    for (int i = 0; i < GetDataCount(); ++i) {
        XmlNodeTable child(LANGUAGE);
        child.add("id", std::to_string(i));
        child.add(std::string(XMLHandler::CONTENT), (*name)[static_cast<std::size_t>(i)]);
        children.push_back(std::move(child));
    }
    top.add(std::string(XMLHandler::NODES), std::move(children));
    return XMLHandler::SaveXML(dir, filename, XmlNodeList{std::move(top)});
}

void LanguageData::AddLanguage(const std::string& n) {
    // The first name added also creates the list when it is still missing.
    name = name ? ArrayHelper::Add(n, *name) : std::vector<std::string>{n};
}

void LanguageData::RemoveData(int index) {
    if (name) name = ArrayHelper::Remove(index, *name);
}

void LanguageData::Copy(int index) {
    if (index < 0 || index >= GetDataCount()) {
        Debug::LogError(fmt::format("LanguageData::Copy: no entry {} of {}", index, GetDataCount()));
        return;
    }
    AddLanguage((*name)[static_cast<std::size_t>(index)]);
}
