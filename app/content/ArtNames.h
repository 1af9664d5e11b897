#pragma once

#include "engine/core/Result.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace Torvik::Aeloria {

// Only referred to by reference below, so users of the names do not have to include the manifest's
// header.
class ArtManifest;

/// Every picture the code asks for by name (names of art/manifest.json), written once: the
/// screens take their pictures from here, and `Check` walks the same lists when the content loads,
/// so art that lacks one stops the game at start instead of drawing nothing.
class ArtNames {
public:
    // Screens and dialogs; drawn from art/<name>.svg.
    static constexpr const char* kBtnAccent = "ui/btn_accent";
    // The small buttons are pictures with names of their own, not scaled uses of the large ones,
    // so each needs its own manifest entry and file.
    static constexpr const char* kBtnAccentSmall = "ui/btn_accent_small";
    static constexpr const char* kBtnArrowLeft = "ui/btn_arrow_left";
    static constexpr const char* kBtnArrowRight = "ui/btn_arrow_right";
    static constexpr const char* kBtnBack = "ui/btn_back";
    static constexpr const char* kBtnClose = "ui/btn_close";
    // The disabled look is a picture of its own too, again in two sizes.
    static constexpr const char* kBtnDisabled = "ui/btn_disabled";
    static constexpr const char* kBtnDisabledSmall = "ui/btn_disabled_small";
    static constexpr const char* kBtnHome = "ui/btn_home";
    static constexpr const char* kBtnMusic = "ui/btn_music";
    static constexpr const char* kBtnPause = "ui/btn_pause";
    static constexpr const char* kBtnPlay = "ui/btn_play";
    static constexpr const char* kBtnPrimary = "ui/btn_primary";
    static constexpr const char* kBtnPrimarySmall = "ui/btn_primary_small";
    static constexpr const char* kBtnQuest = "ui/btn_quest";
    static constexpr const char* kBtnRate = "ui/btn_rate";
    static constexpr const char* kBtnReplay = "ui/btn_replay";
    static constexpr const char* kBtnSecondary = "ui/btn_secondary";
    static constexpr const char* kBtnSecondarySmall = "ui/btn_secondary_small";
    static constexpr const char* kBtnSettings = "ui/btn_settings";
    static constexpr const char* kBtnShop = "ui/btn_shop";
    static constexpr const char* kBtnSound = "ui/btn_sound";
    static constexpr const char* kBtnTilt = "ui/btn_tilt";
    static constexpr const char* kBtnTouch = "ui/btn_touch";
    static constexpr const char* kCheck = "ui/check";
    static constexpr const char* kCoin = "ui/coin";
    // The off and on dots are separate pictures; a manifest that has one but not the other fails
    // the check.
    static constexpr const char* kDotOff = "ui/dot_off";
    static constexpr const char* kDotOn = "ui/dot_on";
    static constexpr const char* kFader = "ui/fader";
    static constexpr const char* kGift = "ui/gift";
    // As with the dots, the locked and unlocked states are two names that are checked separately.
    static constexpr const char* kLevelLocked = "ui/level_locked";
    static constexpr const char* kLevelUnlocked = "ui/level_unlocked";
    static constexpr const char* kLightRays = "ui/light_rays";
    static constexpr const char* kLock = "ui/lock";
    static constexpr const char* kLogo = "ui/logo";
    static constexpr const char* kMeterFill = "ui/meter_fill";
    static constexpr const char* kMeterFrame = "ui/meter_frame";
    static constexpr const char* kPanelCounter = "ui/panel_counter";
    static constexpr const char* kPanelDialog = "ui/panel_dialog";
    static constexpr const char* kPanelRow = "ui/panel_row";
    static constexpr const char* kPassed = "ui/passed";
    static constexpr const char* kRibbon = "ui/ribbon";
    static constexpr const char* kSliderBar = "ui/slider_bar";
    static constexpr const char* kSliderFill = "ui/slider_fill";
    static constexpr const char* kSliderHandle = "ui/slider_handle";
    // The stars come in two sizes with two states each, which makes four independent names.
    static constexpr const char* kStarActive = "ui/star_active";
    static constexpr const char* kStarBigActive = "ui/star_big_active";
    static constexpr const char* kStarBigInactive = "ui/star_big_inactive";
    static constexpr const char* kStarInactive = "ui/star_inactive";
    // Every "ui/" constant above must appear here, or Check will not miss its art and
    // IsScreenPicture will deny its name. The list has to follow the constants, since a static
    // constexpr initialiser can only use members already declared. Its size is deduced from the
    // entries, so adding one needs no count changed. The order decides which gap is reported
    // first: if both kBtnBack and kCoin are missing, the message names kBtnBack.
    static constexpr std::array kScreenPictures{kBtnAccent,
                                                kBtnAccentSmall,
                                                kBtnArrowLeft,
                                                kBtnArrowRight,
                                                kBtnBack,
                                                kBtnClose,
                                                kBtnDisabled,
                                                kBtnDisabledSmall,
                                                kBtnHome,
                                                kBtnMusic,
                                                kBtnPause,
                                                kBtnPlay,
                                                kBtnPrimary,
                                                kBtnPrimarySmall,
                                                kBtnQuest,
                                                kBtnRate,
                                                kBtnReplay,
                                                kBtnSecondary,
                                                kBtnSecondarySmall,
                                                kBtnSettings,
                                                kBtnShop,
                                                kBtnSound,
                                                kBtnTilt,
                                                kBtnTouch,
                                                kCheck,
                                                kCoin,
                                                kDotOff,
                                                kDotOn,
                                                kFader,
                                                kGift,
                                                kLevelLocked,
                                                kLevelUnlocked,
                                                kLightRays,
                                                kLock,
                                                kLogo,
                                                kMeterFill,
                                                kMeterFrame,
                                                kPanelCounter,
                                                kPanelDialog,
                                                kPanelRow,
                                                kPassed,
                                                kRibbon,
                                                kSliderBar,
                                                kSliderFill,
                                                kSliderHandle,
                                                kStarActive,
                                                kStarBigActive,
                                                kStarBigInactive,
                                                kStarInactive};

    // The world's animations that the code names itself.
    static constexpr const char* kRocketWorn = "items/rocket_worn";
    // A list even for one name, so that Check can loop over it and further animations need only
    // another entry. It cannot be left empty as written, because the array's type and size are
    // deduced from its contents.
    static constexpr std::array kAnimations{kRocketWorn};

    // The world's pictures that the run's effects draw by name (the dust puffs, the sparks and a
    // flight's trail).
    static constexpr const char* kDustPuff = "effects/cloud_1";
    // Borrowed from the items' art rather than the effects'. The folder in a name does not matter
    // to the check, only the list it stands in.
    static constexpr const char* kSpark = "items/star_0";
    static constexpr const char* kTrailPuff = "effects/cloud_0";
    // Kept apart from the screen pictures because these are looked up in the manifest without a
    // test for a file. IsScreenPicture is therefore false for all three, "items/star_0" included.
    static constexpr std::array kEffectPictures{kDustPuff, kSpark, kTrailPuff};

    /// True for a name of `kScreenPictures`.
    static bool IsScreenPicture(std::string_view name);
    /// Refused with the first name that `art` lacks (or whose screen picture file is missing from
    /// `contentDir`), as "<manifest>: <name>: <reason>", then with the first picture that cannot
    /// be drawn (`CheckPictureFiles`).
    [[nodiscard]] static eng::Check Check(const ArtManifest& art, const std::filesystem::path& contentDir);
    /// Refused with the first picture file of the manifest or of the screens that the renderer
    /// could not draw (missing, empty, not a picture, an SVG without a size), as
    /// "<manifest>: <name>: <file>: <reason>".
    [[nodiscard]] static eng::Check CheckPictureFiles(const ArtManifest& art,
                                                      const std::filesystem::path& contentDir);
};

} // namespace Torvik::Aeloria
