#pragma once
// A list of daily quests: the read-only catalogue ("Table/Quest") or the user's current quests
// ("Quest.xml" in the data folder), both in one form: a root element holding one element per
// quest with the attributes "type", "complete", "nowcount", "maxcount", "nowvalue", "maxvalue",
// "rewardcount" and "stringType". Records are shared: the quest screens, the result screen and
// the manager's list of advanced quests hold the very objects of the list.

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>
#include "data/storage/RecordFile.h"

struct QuestData {
    int questType = 0;         // a QuestType value
    int questComplete = 0;     // 1 once the reward has been claimed
    int questNowCount = 0;
    int questMaxCount = 0;
    int questNowValue = 0;     // metres
    int questMaxValue = 0;     // 0 or less: a quest without a value
    int questRewardCount = 0;  // medals
    std::string questStringType;
    // The UI string of questStringType, looked up when read; never stored.
    std::string questContent;

    bool isFinished() const { return questNowCount >= questMaxCount; }
    bool isRewardable() const { return isFinished() && questComplete == 0; }
};

class Tbl_Quest {
public:
    // With the flag, reads the resource `_path`; otherwise the data folder's file `_path` when
    // it exists (a missing file is a first run and is not logged).
    Tbl_Quest(std::string _path, bool _isLoadFromResourcesFolder);

    const std::vector<std::shared_ptr<QuestData>>& listQuest() const { return m_listQuest; }

    // A file or asset that cannot be read whole leaves the list empty. A damaged file in the
    // data folder is set aside (logged) so that no later write takes its place unseen.
    void LoadTable(const std::string& _path, bool isFromDir);
    pugi::xml_node GetXmlRootElement_From_Dir(const std::string& _path, pugi::xml_document& doc);
    pugi::xml_node GetXmlRootElement_From_Resource(const std::string& _path, pugi::xml_document& doc);

    bool Save() { return WriteTable(m_path); }
    // Replaces the file whole. An empty list writes nothing and leaves the file as it is;
    // false then, and when the write failed or is blocked.
    bool WriteTable(const std::string& _path);

    void ResetQuestList() { m_listQuest.clear(); }
    // Appends a fresh record copying the quest's terms (type, counts needed, values, reward,
    // string); it starts unclaimed with nothing counted.
    void AddQuest(const QuestData& _addQuest);
    // Shuffles the list in place and returns its first min(nCount, size) records, the list's
    // own objects.
    std::vector<std::shared_ptr<QuestData>> GetRandomQuestList(int nCount);
    void ShuffleQuest();

    std::string m_path;
    std::vector<std::shared_ptr<QuestData>> m_listQuest;

private:
    // Set when a damaged file could not be moved aside: it is then never written over.
    record::WriteGuard m_writeGuard;
};
