#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Torvik {

/// Sits on the advertising controller's object. No ad network is attached, so it has no
/// behaviour; it names the reward kinds and the callback type of the facade.
class RewardedVideoCallBack : public eng::Component {
public:
    /// The kinds of reward a rewarded video can grant; none are defined yet.
    enum class RewardedType {};
    /// Called when a rewarded video has been watched to the end.
    using RewardedCallback = std::function<void()>;

    RewardedType rewardedType{};
};

} // namespace Torvik
