#pragma once
// One cell of the sticker board: a star shown while the cell holds one of the user's stars,
// over the empty picture the template gives it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class Sticker : public engine::Component {
public:
    void StarActive();
    void StarDeActive();

    engine::Handle<engine::SceneObject> m_goStar;
    engine::Handle<engine::SceneObject> m_goStar_Empty;
};
