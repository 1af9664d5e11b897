#pragma once

namespace eng {
/// The application's version text, as the build stamps it ("1.0.0").
inline const char* VersionText() {
    return AELORIA_VERSION;
}
} // namespace eng
