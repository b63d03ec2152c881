#pragma once
// The UI strings of the content language and the list of content languages. A saved language
// choice ("language_code") wins; without one the device's language decides.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "data/strings/Tbl_String.h"

struct UIStringControl {
    engine::Handle<engine::Text> ui_control_text;
    std::string string_type;
};

class QVTableManager : public engine::Component {
public:
    static QVTableManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    std::string GetString(const std::string& _key) const;
    bool IsKey(const std::string& _key) const;
    void ApplyString(engine::Text* _targetText, const std::string& _stringType, bool isAddToList);
    void ClearAllStringControl() { m_listUiStringControl.clear(); }
    void ReAssignToUiControl();
    const std::vector<CustomLanguageData>& GetLanguageDataList() const;
    void SaveLanguageCode(const std::string& _code);
    void LoadStringByLanguage();
    const std::string& twoLetterLanguageCode() const { return m_strTwoLetterLanguageCode; }

    // The device language's code ("en" for any language without tables of its own here).
    static std::string GetLanguageCodeBySystemLanguage();
    static std::string GetStringTableNameBySystemLanguage() { return "Table/String_" + GetLanguageCodeBySystemLanguage(); }
    // The device language as a two-letter code, from the "language" setting, else the locale.
    static std::string deviceLanguage();

    static inline engine::Handle<QVTableManager> m_instatnce;
    static constexpr int ONE_SECTION_WORD_COUNT = 20;

    std::unique_ptr<Tbl_String> m_table_string;
    std::unique_ptr<Tbl_Language> m_tagle_language;
    std::string m_strTwoLetterLanguageCode = "non";
    std::vector<UIStringControl> m_listUiStringControl;

private:
    bool hasLanguage(const std::string& code) const;
};
