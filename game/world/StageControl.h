#pragma once
// One visual theme of the track: the piece templates the generator draws from, and how far the
// road runs from the start line before its first obstacle.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class StageControl : public engine::Component {
public:
    // A piece template chosen uniformly; empty when the theme has none.
    std::string GetRandomPrefab() const;

    std::vector<std::string> m_arrayStagePrefab;  // template paths
    float m_fStartClear = 0.0f;                   // metres past the start line without obstacles
};
