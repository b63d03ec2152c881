#pragma once
// A message and a title per integer error code, read on first use from the text asset
// "_Settings/ErrorCodes": "ERRCD", then records of three lines (code, message, title) until a
// code line is no integer. Code -1 answers for every code without a record. Nothing in the
// game calls it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class ErrorCodesManager {
public:
    static constexpr std::string_view addressErrorCodes = "_Settings/ErrorCodes";

    static void loadErrorcodeData();
    // The load over a text as the asset would hold it; none stands for a missing asset.
    static void loadFromText(std::optional<std::string_view> text);
    // "{error_code}" becomes the code and backslash-n pairs line breaks.
    static std::string getErrorString(int errorCode);
    // "{error_code}" becomes the code.
    static std::string getErrorStringTitle(int errorCode);
    // The code's own message is exactly "NULL".
    static bool isSetToIgnore(int errorCode);

    static const std::map<int, std::string>* errorCodes();
    static const std::map<int, std::string>* errorCodeTitles();
};
