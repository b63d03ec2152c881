/*
 * Reads, draws from and rewrites a list of quests held as shared records. Loading turns the root's
 * children into records and looks up their display text; a bad entry is skipped in the catalogue
 * but discards the whole list when it comes from the data folder. Drawing shuffles the list in
 * place and hands out its front, and AddQuest copies such a record into another table. Writing
 * first asks the guard that loading may have set, so a damaged file still in place is not
 * replaced.
 */
#include "data/quests/Tbl_Quest.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "data/storage/RecordFile.h"
#include "data/strings/QVTableManager.h"
#include "data/strings/Tbl_String.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "framework/logging/Debug.h"

namespace {

// An element that is not in the written form: the list cannot be read whole.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing attribute and an unreadable number end in the same exception. parseInt must use up the
// whole text, so "", "+5", " 5" and "5x" are refused while "-5" passes; no range is checked here.
int requireInt(const pugi::xml_node& node, const char* name, std::size_t position) {
    pugi::xml_attribute attribute = node.attribute(name);
    std::optional<int> value;
    if (attribute) value = record::parseInt(attribute.value());
    if (!value)
        throw Malformed("quest " + std::to_string(position) + " has no decimal \"" + name + "\"");
    return *value;
}

// Throws Malformed at the first fault, before the record reaches the list, so no half-filled quest
// is ever added. An empty "stringType" is accepted; only its absence is a fault.
std::shared_ptr<QuestData> readQuest(const pugi::xml_node& node, std::size_t position) {
    if (node.type() != pugi::node_element) throw Malformed("child " + std::to_string(position) + " is not an element");
    auto quest = std::make_shared<QuestData>();
    quest->questType = requireInt(node, "type", position);
    quest->questComplete = requireInt(node, "complete", position);
    quest->questNowCount = requireInt(node, "nowcount", position);
    quest->questMaxCount = requireInt(node, "maxcount", position);
    quest->questNowValue = requireInt(node, "nowvalue", position);
    quest->questMaxValue = requireInt(node, "maxvalue", position);
    quest->questRewardCount = requireInt(node, "rewardcount", position);
    pugi::xml_attribute stringType = node.attribute("stringType");
    if (!stringType) throw Malformed("quest " + std::to_string(position) + " has no \"stringType\"");
    quest->questStringType = stringType.value();
    return quest;
}

// Without a table manager the key itself stays visible in the text, so a quest still loads and can
// be shown.
std::string contentOf(const std::string& key) {
    if (QVTableManager* tables = QVTableManager::Instance()) return tables->GetString(key);
    return key + " not regist string!";
}

}  // namespace

Tbl_Quest::Tbl_Quest(std::string _path, bool _isLoadFromResourcesFolder) : m_path(std::move(_path)) {
    if (_isLoadFromResourcesFolder)
        LoadTable(m_path, false);
    else if (engine::Runtime::current().dataFolder().exists(m_path))
        LoadTable(m_path, true);
}

pugi::xml_node Tbl_Quest::GetXmlRootElement_From_Dir(const std::string& _path, pugi::xml_document& doc) {
    // The guard goes along so that openRoot can block the name when a file that does not parse
    // cannot be moved; WriteTable asks the same guard.
    return record::openRoot(_path, doc, m_writeGuard);
}

pugi::xml_node Tbl_Quest::GetXmlRootElement_From_Resource(const std::string& _path, pugi::xml_document& doc) {
    if (!loadResourceXml(_path, doc)) return {};
    return doc.document_element();
}

void Tbl_Quest::LoadTable(const std::string& _path, bool isFromDir) {
    pugi::xml_document doc;
    // The root is only a handle into `doc`, so the document has to live as long as the loop below.
    pugi::xml_node root = isFromDir ? GetXmlRootElement_From_Dir(_path, doc) : GetXmlRootElement_From_Resource(_path, doc);
    if (!root) return;
    std::size_t position = 0;
    for (pugi::xml_node child : root.children()) {
        try {
            auto quest = readQuest(child, position);
            // Looked up on each load because the file holds the key and not the text.
            quest->questContent = contentOf(quest->questStringType);
            m_listQuest.push_back(std::move(quest));
        } catch (const Malformed& fault) {
            if (!isFromDir) {
                // The catalogue is read-only: one bad entry need not cost the others.
                Debug::LogError(_path + " load error : " + fault.what() + "; left out");
            } else {
                // The user's quests are rewritten whole, so a partial read would lose the rest.
                m_listQuest.clear();
                // From here the list is empty, which makes the manager draw new quests; moving the
                // file first keeps the old content from being replaced by them.
                auto aside = engine::Runtime::current().dataFolder().setAside(_path);
                Debug::LogError(record::fullPath(_path) + " load error : " + fault.what() + "; set aside as " +
                                aside.value_or("(could not move it)"));
                // The damaged file still holds the name. Blocking it makes later writes from this
                // table return false, so new quests then exist in memory only.
                if (!aside) {
                    m_writeGuard.block(_path);
                }
                return;
            }
        }
        // Skipped entries are counted too, so the number in a log line is the child's zero-based
        // place: a fault in the third child is reported as quest 2.
        ++position;
    }
}

bool Tbl_Quest::WriteTable(const std::string& _path) {
    if (m_listQuest.empty()) return false;
    if (!m_writeGuard.allows(_path)) return false;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("QuestTable");
    for (const auto& quest : m_listQuest) {
        pugi::xml_node node = root.append_child("quest");
        // pugixml copies the characters on assignment, so the temporary string may end with the
        // statement.
        node.append_attribute("type") = record::formatInt(quest->questType).c_str();
        node.append_attribute("complete") = record::formatInt(quest->questComplete).c_str();
        node.append_attribute("nowcount") = record::formatInt(quest->questNowCount).c_str();
        node.append_attribute("maxcount") = record::formatInt(quest->questMaxCount).c_str();
        node.append_attribute("nowvalue") = record::formatInt(quest->questNowValue).c_str();
        node.append_attribute("maxvalue") = record::formatInt(quest->questMaxValue).c_str();
        node.append_attribute("rewardcount") = record::formatInt(quest->questRewardCount).c_str();
        node.append_attribute("stringType") = quest->questStringType.c_str();
    }
    return record::save(_path, doc);
}

void Tbl_Quest::AddQuest(const QuestData& _addQuest) {
    // questComplete and questNowCount are left at their default 0, whatever the source holds,
    // while questNowValue is carried over. A new object keeps the two tables from sharing
    // progress.
    auto quest = std::make_shared<QuestData>();
    quest->questType = _addQuest.questType;
    quest->questMaxCount = _addQuest.questMaxCount;
    quest->questNowValue = _addQuest.questNowValue;
    quest->questMaxValue = _addQuest.questMaxValue;
    quest->questRewardCount = _addQuest.questRewardCount;
    quest->questStringType = _addQuest.questStringType;
    quest->questContent = _addQuest.questContent;
    m_listQuest.push_back(std::move(quest));
}

std::vector<std::shared_ptr<QuestData>> Tbl_Quest::GetRandomQuestList(int nCount) {
    ShuffleQuest();
    // Zero and negative counts are sorted out before the cast, since -1 as std::size_t would be
    // huge and return the whole list. Asking for 4 from a list of 3 gives 3.
    const std::size_t count = nCount <= 0 ? 0 : std::min(static_cast<std::size_t>(nCount), m_listQuest.size());
    return {m_listQuest.begin(), m_listQuest.begin() + static_cast<std::ptrdiff_t>(count)};
}

void Tbl_Quest::ShuffleQuest() {
    engine::Random& random = engine::Random::shared();
    // A Fisher-Yates shuffle from the back: each pass fixes position m - 1 with a pick from the
    // first m records. With 4 records m runs 4, 3, 2. The pick must stay below m, so this relies
    // on range leaving out its upper bound.
    for (std::size_t m = m_listQuest.size(); m >= 2; --m) {
        const auto k = static_cast<std::size_t>(random.range(0, static_cast<int>(m)));
        std::swap(m_listQuest[k], m_listQuest[m - 1]);
    }
}
