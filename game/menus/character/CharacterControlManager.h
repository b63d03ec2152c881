#pragma once
// The character screen: a grid of character cells, the shown character's picture, level, speed
// and price, a buy or level-up button, and a preview of its runner model running in place in
// front of the picture. Selecting a character changes the records in memory only; they reach
// the character file with its next save (a level-up, a purchase, the start of a game).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/characters/Tbl_Character.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "framework/core/ComponentBase.h"

class CharacterControlManager : public ComponentBase {
public:
    // The preview stands this far from the picture's world position (x, y), at z = 0.
    static constexpr float kModelOffsetX = -0.2f;
    static constexpr float kModelOffsetY = -0.8f;
    static constexpr float kModelYaw = 180.0f;
    // The layer of the previews, which only the screen's preview camera draws.
    static constexpr int kPreviewLayer = 5;

    // Null once the screen's scene is gone.
    static CharacterControlManager* Instance() { return m_instatnce.get(); }

    void onCreate() override;
    void start() override;

    void MakeCharacterThumbnail();
    void ApplySpeedLevel();
    void DisplayCharacterDesc(const std::shared_ptr<CharacterData>& _data, bool _forceDisplay);
    void ClickedThumbnail(const std::shared_ptr<CharacterData>& _data);
    void ChangeSelectCharacter(const std::shared_ptr<CharacterData>& _data, bool _forceDisplay);
    void DisplayModel();
    engine::SceneObject* GetCharacterModel();

    void OnClickLevelUp();
    void OnClickBuy();
    // Test handlers: no button of the game is bound to them.
    void OnClickResetMedal();
    void OnClickAddPoint();

    // "speed : " + the speed with one decimal + " m/s".
    static std::string SpeedText(float speed);
    // The price of the step from `level` to the next one; the step to the top level is the last.
    static int UpgradeNeedPoint(int level);

    static inline engine::Handle<CharacterControlManager> m_instatnce;
    std::string m_prefabCharacterThumbnail;
    std::vector<engine::Handle<engine::SceneObject>> m_arrayThumbnailAnchor;
    engine::Handle<engine::Image> m_imageCharacterDesc;
    engine::Handle<engine::SceneObject> m_goButtonLevelUp;
    engine::Handle<engine::SceneObject> m_goButtonBuy;
    engine::Handle<engine::Button> m_buttonLevelUp;
    engine::Handle<engine::Text> m_textSelectCharacter;
    engine::Handle<engine::Text> m_textBuy;
    engine::Handle<engine::Text> m_textSpeedLevel;
    engine::Handle<engine::Text> m_textNowSpeed;
    engine::Handle<engine::Text> m_textNeedPoint;
    std::shared_ptr<CharacterData> m_SelectData;
    std::shared_ptr<CharacterData> m_SelectCharacterData;
    int m_nUpgradeNeedPoint = 0;
    engine::Handle<engine::SceneObject> m_nowModel;
    std::map<std::string, engine::Handle<engine::SceneObject>> m_dicCharacterModel;
    // Where the previews are placed: the scene object of the preview camera's world (optional).
    engine::Handle<engine::SceneObject> m_goModelParent;
};
