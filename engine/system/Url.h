#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

/// Opens `url` with the system's handler (the browser, the mail application, the store).
/// Returns false when the system refused it. Main thread only.
bool OpenUrl(const std::string& url);

/// Replaces the system's handler, for headless runs and tests; an empty function restores it.
void SetUrlOpener(std::function<bool(const std::string&)> opener);

/// `text` with every byte outside the unreserved set of RFC 3986 (letters, digits, "-._~") and
/// outside `keep` written as %XX, so that no character of it can change the structure of the URL
/// it is put into.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

/// The device's name as the system reports it (the host name on desktop), or "Unknown".
std::string DeviceName();

} // namespace eng
