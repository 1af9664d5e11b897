#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace eng {
class UIImage;
}

namespace Torvik::Aeloria {

/// The star marks of a result dialog, lit one by one: every mark starts as a missing star, then
/// each earned one turns gold `kInterval` seconds after the one before, with a chime. The waits
/// are real seconds, so a dialog shown over a paused game fills in as well.
class StarFill : public eng::Component {
public:
    /// Real seconds before the first mark and between two marks.
    static constexpr double kInterval = 0.3;

    /// The star marks, in star order, and the pictures (content paths) of an earned and a missing
    /// star.
    std::vector<eng::Ref<eng::UIImage>> marks;
    std::string activeSp;
    std::string inactiveSp;

    /// Shows `stars` earned stars (clamped to the marks there are), filling them in one by one.
    void Fill(int stars);
    /// How many marks are lit now.
    int Lit() const { return m_lit; }

private:
    eng::Routine FillMarks(int stars);
    void Light(std::size_t index, bool earned);

    int m_lit = 0;
};

} // namespace Torvik::Aeloria
