#pragma once
// The star row of a section tile: three stars, left to right, each shown or hidden.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class SectionStarControl : public engine::Component {
public:
    // Takes the three stars in order and hides them; the template sets them before creation ends.
    void onCreate() override;

    // Star k from the left is shown exactly when k < nStarCount.
    void SetStar(int nStarCount);
    void ResetStar();

    engine::Handle<engine::SceneObject> m_star_left;
    engine::Handle<engine::SceneObject> m_star_center;
    engine::Handle<engine::SceneObject> m_star_right;
    std::vector<engine::Handle<engine::SceneObject>> m_listStar;
};
