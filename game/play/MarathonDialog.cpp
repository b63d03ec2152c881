/*
 * Writes the marathon box's caption and its distance line, which joins two table strings, the
 * number and "m"; a label that is not set is skipped.
 */
#include "game/play/MarathonDialog.h"

#include <fmt/format.h>

#include "data/strings/QVTableManager.h"

namespace {
// Without a string table the key stands in for the text.
std::string stringOf(const char* key) {
    if (auto* strings = QVTableManager::Instance()) return strings->GetString(key);
    return key;
}
}  // namespace

void MarathonDialog::SetDialog(float _distance) {
    if (auto* dialog = m_textDialog.get()) dialog->setText(stringOf("STR_MARATHON_DIALOG"));
    // Shortest form: 400 shows as "400", 150.5 as "150.5".
    if (auto* distance = m_textDistance.get())
        distance->setText(stringOf("STR_MARATHON") + " " + stringOf("STR_RUN_DIST") + " " + fmt::format("{}", _distance) +
                          "m");
}
