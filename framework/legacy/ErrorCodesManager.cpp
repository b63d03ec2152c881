#include "framework/legacy/ErrorCodesManager.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "framework/legacy/LegacyTextLines.h"
#include "framework/logging/Debug.h"

namespace {

struct Tables {
    std::optional<std::map<int, std::string>> messages;
    std::optional<std::map<int, std::string>> titles;
};

engine::RunScoped<Tables> tables;

bool read(std::string_view text) {
    LegacyTextLines lines(text);
    auto first = lines.next();
    if (!first || *first != "ERRCD") return false;
    for (auto code = lines.nextInteger(); code; code = lines.nextInteger()) {
        auto message = lines.next();
        auto title = message ? lines.next() : std::nullopt;
        if (!title) {
            // A record cut short by the end of the text is left out whole.
            Debug::LogWarning(fmt::format("ErrorCodesManager: the record of code {0} is cut short", *code));
            break;
        }
        (*tables->messages)[*code] = std::string(*message);
        (*tables->titles)[*code] = std::string(*title);
    }
    return true;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

std::string lookup(const std::optional<std::map<int, std::string>>& table, int code) {
    if (!table) return {};
    auto found = table->find(code);
    if (found == table->end()) found = table->find(-1);
    std::string text = found == table->end() ? std::string() : found->second;
    replaceAll(text, "{error_code}", std::to_string(code));
    return text;
}

}  // namespace

void ErrorCodesManager::loadFromText(std::optional<std::string_view> text) {
    tables->messages.emplace();
    tables->titles.emplace();
    bool ok = false;
    try {
        ok = text && read(*text);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("ErrorCodesManager: {0}", e.what()));
    }
    if (!ok) Debug::Log("Failed to load error code data.");
    if (!tables->messages->contains(-1)) {
        (*tables->messages)[-1] = "[{error_code}] Error occurred!";
        (*tables->titles)[-1] = "Error!";
    }
}

void ErrorCodesManager::loadErrorcodeData() {
    if (tables->messages && tables->titles) return;
    std::optional<std::string> text = engine::Runtime::current().resources().readText(addressErrorCodes);
    if (text) loadFromText(std::string_view(*text));
    else loadFromText(std::nullopt);
}

std::string ErrorCodesManager::getErrorString(int errorCode) {
    loadErrorcodeData();
    std::string text = lookup(tables->messages, errorCode);
    replaceAll(text, "\\n", "\n");
    return text;
}

std::string ErrorCodesManager::getErrorStringTitle(int errorCode) {
    loadErrorcodeData();
    return lookup(tables->titles, errorCode);
}

bool ErrorCodesManager::isSetToIgnore(int errorCode) {
    loadErrorcodeData();
    auto found = tables->messages->find(errorCode);
    return found != tables->messages->end() && found->second == "NULL";
}

const std::map<int, std::string>* ErrorCodesManager::errorCodes() {
    return tables->messages ? &*tables->messages : nullptr;
}

const std::map<int, std::string>* ErrorCodesManager::errorCodeTitles() {
    return tables->titles ? &*tables->titles : nullptr;
}
