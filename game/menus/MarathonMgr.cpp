/*
 * Places a figure along a line, and writes a caption, from one limited distance.
 */
#include "game/menus/MarathonMgr.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/progress/StageSectionManager.h"

std::string MarathonMgr::DistanceCaption(float meters) {
    // The general format: at most 7 significant digits, no trailing zeros.
    return fmt::format("{:.7g}", static_cast<double>(meters / kCaptionDivisor)) + "km / 42.195km";
}

void MarathonMgr::Apply() {
    auto* progress = StageSectionManager::Instance();
    float credited = progress ? progress->GetClearSectionConvertDistance() : 0.0f;
    // NaN passes both a comparison with 0 and std::min unchanged, so it is caught here before it
    // can reach the position.
    if (!std::isfinite(credited) || credited < 0.0f) credited = 0.0f;
    const float c = std::min(credited, kMarathonMeters);
    if (auto* figure = m_swordMan.get()) {
        auto* start = m_rtStart.get();
        auto* end = m_rtEnd.get();
        auto* rt = figure->getComponent<engine::RectTransform>();
        if (start && end && rt) {
            const float xs = start->anchoredPosition.x;
            const float ys = start->anchoredPosition.y;
            const float xe = end->anchoredPosition.x;
            // Linear between the marks, at the start mark's height. With marks at -200 and 200,
            // 21097.5 metres puts the figure at x = 0, with the caption "21.0975km / 42.195km".
            rt->anchoredPosition = {xs + (xe - xs) * c / kMarathonMeters, ys};
        }
    }
    if (auto* caption = m_textDistance.get()) caption->setText(DistanceCaption(c));
}
