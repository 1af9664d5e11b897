namespace eng {
/// The application's version text, as the build stamps it.
const char* VersionText() { return AELORIA_VERSION; }
} // namespace eng
