#pragma once
// Opens an address in the user's browser: the program is started directly (no shell), only
// for the schemes allowed. The program is xdg-open unless the "browser" setting names another.
// The call never waits for the program; an address with control characters is refused.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// False (logged) for a scheme outside `allowedSchemes`, an address with control characters,
// or when the program cannot start.
bool openUrl(const std::string& url, std::initializer_list<std::string_view> allowedSchemes = {"http", "https"});
// The scheme of an address in lower case ("https"), or empty.
std::string urlScheme(std::string_view url);

}  // namespace engine
