#pragma once
// Turns its object into a flat textured square showing a chosen part of the texture.

#include "engine/core/Component.h"

class MeshBuilder : public engine::Component {
public:
    float widthTexCoord = 1.0f;   // the shown part's width, as a fraction of the texture
    float heightTexCoord = 1.0f;  // and its height
    bool center = true;           // the part in the middle of the texture, else at its corner

    void build();
};
