#pragma once

#include <cstdint>

namespace Torvik::Veilbox {

/// How `DialogDB::Show` treats the dialog in front when a new one is shown.
enum class ShowType : std::int32_t {
    /// Refuses while any dialog is current: the new copy is destroyed, nothing is raised.
    NOT_SHOW_WHEN_OTHER_ACTIVE = 0,
    /// Closes the current dialog (which may bring back the one under it), then shows the new one.
    REPLACE_CURRENT = 1,
    /// Hides the current dialog; it comes back when the new one closes.
    STACK = 2,
    /// Shows a dialog already on the stack again, without pushing it a second time.
    SHOW_PREVIOUS = 3,
    /// Shows the new dialog while the current one stays visible behind it.
    OVER_CURRENT = 4,
};

} // namespace Torvik::Veilbox
