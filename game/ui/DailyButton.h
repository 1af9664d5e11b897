#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class UIText;
}

namespace Torvik::Aeloria {

struct DailyBest;

/// The menu's "Daily" button: shows today's date (UTC) and the day's best, and starts today's
/// daily climb. Today is read again at the tap, so a menu left open past midnight starts the new
/// day's climb.
class DailyButton : public eng::Component {
public:
    /// The line under the button: the date and the day's best.
    eng::Ref<eng::UIText> infoTxt;

    /// Button: plays today's daily climb, as the "Endless" button plays the endless climb; nothing
    /// while a dialog is in front.
    void Play();
    /// The line for `date` and its record (null: not played yet that day).
    static std::string InfoText(const std::string& date, const DailyBest* best);

protected:
    void Start() override;

private:
    /// Today's date, with the line showing it.
    std::string ShowToday();
};

} // namespace Torvik::Aeloria
