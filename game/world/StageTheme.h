#pragma once
// A stage theme as read from "Themes/<name>": sky, fog and light, the ground and the running
// strip, and catalogues of props and obstacles laid out by ready-made pieces.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "game/world/ShapePart.h"

struct ThemeKind {
    std::string kind;
    glm::vec3 bounds{1.0f};  // box around all parts, standing on the kind's ground point
    std::vector<ShapePart> parts;
};

struct ThemePlacement {
    std::string kind;
    float x = 0.0f;
    float z = 0.0f;
};

struct ThemePiece {
    std::vector<ThemePlacement> props;
    std::vector<ThemePlacement> obstacles;
};

struct StageTheme {
    std::string name;
    float pieceLength = 30.0f;
    // The first metres of the road, from the start line, where no obstacle stands: a new player
    // starts reading the first question while the runner sets off. At most one piece.
    float startClear = 0.0f;
    engine::Color skyTop = engine::Color::rgba8(0x4f, 0xc0, 0xf0), skyHorizon = engine::Color::rgba8(0xd2, 0xf3, 0xff);
    engine::Color fogColor = engine::Color::rgba8(0xd2, 0xf3, 0xff);
    float fogStart = 45.0f, fogEnd = 140.0f;
    engine::Color sunColor = engine::Color::white(), ambientColor = engine::Color::rgba8(0x9f, 0xb8, 0xd0);
    glm::vec3 sunDirection{-0.4f, -1.0f, 0.5f};
    engine::Color groundColor = engine::Color::rgba8(0x5c, 0xc4, 0x5a);
    float groundWidth = 80.0f;
    engine::Color trackColor = engine::Color::rgba8(0xf3, 0xdc, 0xae);
    float trackWidth = 4.0f;
    engine::Color edgeColor = engine::Color::rgba8(0xe0, 0xbf, 0x85);
    float edgeWidth = 0.3f;
    engine::Color stripeColor = engine::Color::white();
    float stripeEvery = 6.0f, stripeLength = 1.5f;
    std::vector<ThemeKind> props;
    std::vector<ThemeKind> obstacles;
    std::vector<ThemePiece> pieces;

    const ThemeKind* prop(std::string_view kind) const;
    const ThemeKind* obstacle(std::string_view kind) const;

    // Null for text that is not a theme object. Parts, kinds and placements that cannot be
    // read (and placements of unknown kinds, props on the strip, obstacles off it) are left out
    // and described in `problems`; missing values keep the defaults above.
    static std::optional<StageTheme> parse(std::string_view text, std::vector<std::string>& problems);
};
