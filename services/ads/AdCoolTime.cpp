/*
 * Polls the registered AdCoolTimeManager on every update and copies its seconds left into a text
 * and a gauge, blanking both while there is no manager or no cool-down to show.
 */
#include "services/ads/AdCoolTime.h"

#include <fmt/format.h>

#include <algorithm>

#include "services/ads/AdCoolTimeManager.h"

// Seconds are padded to two digits and minutes are not: 45 gives "0:45", 125 gives "2:05".
std::string AdCoolTime::FormatSeconds(int seconds) { return fmt::format("{0}:{1:02}", seconds / 60, seconds % 60); }

void AdCoolTime::update() {
    AdCoolTimeManager* manager = AdCoolTimeManager::Instance();
    engine::Text* text = m_textTimer.get();
    engine::Image* filter = m_coolTimeFilter.get();
    if (manager && manager->isDisplay()) {
        const int seconds = manager->adCoolTimeCheckSeconds();
        if (text) text->setText(FormatSeconds(seconds));
        // A clock set back leaves more than a minute: the gauge stays full.
        if (filter) filter->fillAmount = std::clamp(static_cast<float>(seconds) / 60.0f, 0.0f, 1.0f);
    } else {
        if (text) text->setText("");
        if (filter) filter->fillAmount = 0.0f;
    }
}
