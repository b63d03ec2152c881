#pragma once
// One visual theme of the track: the piece templates the generator draws from.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class StageControl : public engine::Component {
public:
    // A piece template chosen uniformly; empty when the theme has none.
    std::string GetRandomPrefab() const;

    std::vector<std::string> m_arrayStagePrefab;  // template paths
};
