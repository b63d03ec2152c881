#pragma once
// A place on a track piece where an obstacle stands. The obstacle is made once, when the piece
// first starts: a reused piece keeps the obstacles it still has.

#include <string>

#include "engine/core/Component.h"

class EnemyPoint : public engine::Component {
public:
    void start() override;

    std::string prefab;  // template path of the obstacle
};
