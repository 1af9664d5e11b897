/*
 * Binds the contact button's click once at start and, on each click, builds a mailto address from
 * the configuration, device name and version for the system to open.
 */
#include "framework/config/ContactUs.h"

#include "engine/core/Log.h"
#include "engine/core/Version.h"
#include "engine/system/Url.h"
#include "framework/config/ConfigController.h"

namespace Torvik {

void ContactUs::Start() {
    eng::Event<>* click = contactUsBtn ? contactUsBtn() : nullptr;
    if (!click) {
        return;
    }
    // Drops listeners that others added earlier as well, so anything else that must react to this
    // button has to subscribe after this.
    click->RemoveAllListeners();
    // Holds a handle instead of a bare this, because the button's event can outlive this
    // component.
    click->AddListener([self = eng::Ref<ContactUs>(this)] {
        if (ContactUs* contact = self.Get()) {
            contact->ContactUsClick();
        }
    });
}

void ContactUs::ContactUsClick() {
    const ConfigController* controller = ConfigController::Ins();
    const std::string address = controller ? controller->config.supportEmail : std::string{};
    if (address.empty()) {
        eng::Log::Warning("The contact mail cannot be opened: no support address is configured");
        return;
    }
    eng::OpenUrl(BuildMailUrl(address, eng::DeviceName(), eng::VersionText()));
}

std::string ContactUs::BuildMailUrl(const std::string& address, const std::string& deviceName,
                                    const std::string& version) {
    // Percent-encoded below, each break becomes %0D%0A, the line ending mailto bodies use.
    const std::string lineBreak = "\r\n";
    const std::string body = lineBreak + "Device:" + deviceName + lineBreak + "System:" + version + lineBreak;
    const std::string subject = "Hello Nimbara" + version;
    // "@" cannot end the address or start another part of the URL, so it may stay as it is.
    return "mailto:" + eng::PercentEncode(address, "@") + "?subject=" + eng::PercentEncode(subject) +
           "&body=" + eng::PercentEncode(body);
}

} // namespace Torvik
