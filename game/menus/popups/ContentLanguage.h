#pragma once
// One row of the language list: a content language's name. A tap on another language than the
// current one flashes the row and asks whether to switch; Yes saves the code, loads that
// language's strings and goes back through "Loading" for its words.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ContentLanguage : public engine::Component {
public:
    void onCreate() override;
    void update() override;

    void SetInfo(const std::string& _name, const std::string& _code);
    void OnClick_Content();

    engine::Handle<engine::Text> m_textLanguageName;
    std::string m_strLanguageName;
    std::string m_strTwoLetterCode;
    engine::Handle<engine::SceneObject> m_back;
    engine::Handle<engine::Image> m_back_click;
    bool m_isClickAlphadown = false;
    engine::Handle<engine::SceneObject> m_goLanguageList;
};
