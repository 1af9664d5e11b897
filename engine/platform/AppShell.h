#pragma once

#include "engine/core/WorldService.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// What the platform around the game offers beyond input, drawing and sound: a newer version of
/// the game waiting to start, keeping the screen awake, handing files to and from the player,
/// whether the game can be quit at all, and how the lasting store of the saves is faring.
/// The browser build plugs in its page; elsewhere nothing of it is offered and the calls do
/// nothing, so the game asks (`IsUpdateReady`, `CanPickFiles`) before it shows a button for any.
class AppShell : public WorldService {
public:
    /// The platform's side; an empty function is a thing the platform does not offer.
    struct Backend {
        /// Starts the game again in the waiting version (after the saves are kept).
        std::function<void()> applyUpdate;
        /// Starts the game again in the same version (after the saves are kept).
        std::function<void()> restart;
        /// True: keep the screen on; false: let it dim as the device's settings say.
        std::function<void(bool awake)> keepAwake;
        /// Hands the player a file to keep (the browser's download).
        std::function<void(const std::string& name, const std::string& text)> offerFile;
        /// Lets the player choose a file; the platform answers with `DeliverPickedFile`.
        std::function<void()> pickFile;
    };

    /// A file the player chose, as text.
    struct PickedFile {
        std::string name;
        std::string text;
    };
    using PickHandler = std::function<void(const PickedFile& file)>;

    /// Things about the saves the player is told once, each when it happens.
    enum class StoreNotice {
        SaveRestored,     ///< the newest save was damaged; the one before it was read instead
        SaveUnreadable,   ///< no save could be read; the damaged files were kept aside
        KeepByInstalling, ///< the platform clears unvisited sites' saves unless the game is installed
        ExportToKeep,     ///< the platform may clear the saves when it runs short of space
    };

    /// Plugs in the platform (once, before the first frame); an empty backend offers nothing.
    void SetBackend(Backend backend) { m_backend = std::move(backend); }

    /// True once a newer version is ready to start (never without a platform that updates).
    bool IsUpdateReady() const { return m_updateReady && m_backend.applyUpdate; }
    /// Starts the newer version; the running game ends. Nothing unless one is ready.
    void ApplyUpdate();
    /// The platform: a newer version is ready.
    void SetUpdateReady() { m_updateReady = true; }

    /// Whether `Restart` can start the game again.
    bool CanRestart() const { return static_cast<bool>(m_backend.restart); }
    /// Starts the game again, for it to read stored state that changed under it. Nothing unless
    /// `CanRestart`.
    void Restart();

    /// Keeps the screen on (a run plays) or lets it dim again; the platform hears only changes.
    void KeepAwake(bool awake);
    bool IsKeptAwake() const { return m_keptAwake; }

    /// Whether `OfferFile` reaches the player.
    bool CanOfferFiles() const { return static_cast<bool>(m_backend.offerFile); }
    /// Hands `text` to the player as a file called `name`; nothing unless `CanOfferFiles`.
    void OfferFile(const std::string& name, const std::string& text);

    /// Whether the player can choose a file (`PickFile`).
    bool CanPickFiles() const { return static_cast<bool>(m_backend.pickFile); }
    /// Asks the player for a file; `onPicked` runs at the start of the frame after the platform
    /// delivered it, or never if the player turns the choice down. A later call replaces it.
    void PickFile(PickHandler onPicked);
    /// The platform: the player chose `file`. Legal outside a frame (the page's own events);
    /// the handler waits for the next frame.
    void DeliverPickedFile(PickedFile file);

    /// Whether the player can quit the game (a browser tab cannot close itself).
    bool CanQuit() const { return m_quittable; }
    void SetQuittable(bool quittable) { m_quittable = quittable; }

    /// The platform: whether the saves fail to reach the lasting store right now (it keeps
    /// trying). Legal outside a frame.
    void SetStoreFailing(bool failing) { m_storeFailing = failing; }
    /// A second source of the same news, asked on each `IsStoreFailing` (the disk's writer).
    void SetStoreCheck(std::function<bool()> failing) { m_storeCheck = std::move(failing); }
    /// True while the newest saves are not kept; the game tells the player until it clears.
    bool IsStoreFailing() const { return m_storeFailing || (m_storeCheck && m_storeCheck()); }
    /// Queues `notice` for the player; one already waiting is not queued twice.
    void TellStoreNotice(StoreNotice notice);
    /// The oldest notice not yet shown, taken off the queue.
    std::optional<StoreNotice> TakeStoreNotice();

    /// Hands a delivered file to the handler waiting for it.
    void OnFrameBegin(World& world) override;

private:
    Backend m_backend;
    bool m_updateReady = false;
    bool m_keptAwake = false;
    PickHandler m_onPicked;
    std::optional<PickedFile> m_picked;
    bool m_quittable = true;
    bool m_storeFailing = false;
    std::function<bool()> m_storeCheck;
    std::vector<StoreNotice> m_notices;
};

} // namespace eng
