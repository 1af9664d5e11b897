#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Torvik {

/// The contact button's behaviour: opens a new mail to the support address.
class ContactUs : public eng::Component {
public:
    /// Gives the click event of the button this serves, or null once the button is gone. A
    /// function rather than a pointer, so that the button can be reached safely through its
    /// handle whenever it is asked for.
    using ClickSource = std::function<eng::Event<>*()>;

    /// The button this serves; on the first run its click gets `ContactUsClick` as its only
    /// listener.
    ClickSource contactUsBtn;

    /// Opens a new mail to the configured support address with the system's URL opener; does
    /// nothing without a configured address.
    void ContactUsClick();

    /// The mail's address: "mailto:{address}?subject={subject}&body={body}" with the subject
    /// "Hello Nimbara" followed by `version`, and a body of three lines (an empty one,
    /// "Device:" with `deviceName`, "System:" with `version`). Each part is percent-encoded, so
    /// no text in it can change what is opened.
    static std::string BuildMailUrl(const std::string& address, const std::string& deviceName,
                                    const std::string& version);

protected:
    void Start() override;
};

} // namespace Torvik
