/*
 * Keeps two maps, messages and titles, that are filled together and read by the same keys. The
 * getters load on demand, lookup falls back to the -1 record and fills in the code, and finish
 * makes sure that record exists after any load.
 */
#include "framework/legacy/ErrorCodesManager.h"

#include <fmt/format.h>


#include "framework/storage/LineReader.h"
#include "engine/core/RunScoped.h"
#include "engine/core/TextUtil.h"
#include "framework/logging/Debug.h"
#include "framework/storage/TextAssetUtility.h"

namespace {

struct Tables {
    std::optional<std::map<int, std::string>> messages;
    std::optional<std::map<int, std::string>> titles;
};

engine::RunScoped<Tables> tables;

// Both maps must have been emplaced by the caller, as records are written straight into them.
// False is returned only for a missing or wrong header, before anything is stored.
bool read(LineReader& tr) {
    auto first = tr.readLine();
    if (!first || *first != "ERRCD") return false;
    int code = 0;
    while (TextAssetUtility::readInteger(tr, code, 0)) {
        auto message = tr.readLine();
        // Message and title are both read before either is stored, so no code ends up with only
        // one of them. A later record with the same code replaces the earlier one.
        auto title = message ? tr.readLine() : std::nullopt;
        if (!title) {
            // A record cut short by the end of the text is left out whole.
            Debug::LogWarning(fmt::format("ErrorCodesManager: the record of code {0} is cut short", code));
            break;
        }
        (*tables->messages)[code] = std::move(*message);
        (*tables->titles)[code] = std::move(*title);
    }
    return true;
}

void finish(bool ok) {
    if (!ok) Debug::Log("Failed to load error code data.");
    // Data that brings its own -1 record keeps it. Otherwise an unknown code 7 gives "[7] Error
    // occurred!" with the title "Error!".
    if (!tables->messages->contains(-1)) {
        (*tables->messages)[-1] = "[{error_code}] Error occurred!";
        (*tables->titles)[-1] = "Error!";
    }
}

// The requested code is filled in even when the text comes from the -1 record.
std::string lookup(const std::optional<std::map<int, std::string>>& table, int code) {
    if (!table) return {};
    auto found = table->find(code);
    if (found == table->end()) found = table->find(-1);
    std::string text = found == table->end() ? std::string() : found->second;
    engine::replaceAll(text, "{error_code}", std::to_string(code));
    return text;
}

}  // namespace

void ErrorCodesManager::loadFromText(std::optional<std::string_view> text) {
    tables->messages.emplace();
    tables->titles.emplace();
    bool ok = false;
    if (text) {
        std::string_view body = *text;
        // A UTF-8 byte order mark would otherwise become part of the first line and make the
        // header comparison fail.
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        LineReader tr{std::string(body)};
        ok = read(tr);
    }
    finish(ok);
}

void ErrorCodesManager::loadErrorcodeData() {
    // Later calls keep what is loaded, including a text given to loadFromText.
    if (tables->messages && tables->titles) return;
    tables->messages.emplace();
    tables->titles.emplace();
    finish(TextAssetUtility::readAsset(addressErrorCodes, [](LineReader& tr) { return read(tr); }));
}

std::string ErrorCodesManager::getErrorString(int errorCode) {
    loadErrorcodeData();
    std::string text = lookup(tables->messages, errorCode);
    // A message takes a single line in the data, so its line breaks are written as a backslash and
    // an n.
    engine::replaceAll(text, "\\n", "\n");
    return text;
}

std::string ErrorCodesManager::getErrorStringTitle(int errorCode) {
    loadErrorcodeData();
    return lookup(tables->titles, errorCode);
}

bool ErrorCodesManager::isSetToIgnore(int errorCode) {
    loadErrorcodeData();
    // Searches directly instead of through lookup, so a code without a record is never ignored on
    // account of the -1 message.
    auto found = tables->messages->find(errorCode);
    return found != tables->messages->end() && found->second == "NULL";
}

const std::map<int, std::string>* ErrorCodesManager::errorCodes() {
    return tables->messages ? &*tables->messages : nullptr;
}

const std::map<int, std::string>* ErrorCodesManager::errorCodeTitles() {
    return tables->titles ? &*tables->titles : nullptr;
}
