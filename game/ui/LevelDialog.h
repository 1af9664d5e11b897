#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/dialogs/Dialog.h"
#include "game/run/LevelItem.h"

#include <vector>

namespace eng {
class GameObject;
class RectTransform;
} // namespace eng

namespace Torvik::Aeloria {

/// The level selection: a grid of level buttons, rebuilt on every show and after every tap.
/// Game time stands still while it shows. Choosing an unlocked level makes it the current one
/// and starts it once the dialog is gone.
class LevelDialog : public Veilbox::Dialog {
public:
    /// How the grid's cells are placed in `gridRoot`: rows of `columns` cells from the top
    /// edge, centred across; `gridRoot`'s height grows to hold every row (so a scroll view
    /// around it can move it). Logical px.
    struct GridLayout {
        int columns = 3;
        eng::Vec2 cellSize{200.0f, 200.0f};
        eng::Vec2 spacing{40.0f, 40.0f};
        /// Space above the first row and below the last.
        float padding = 20.0f;
    };

    /// The parent of the level buttons: a rectangle anchored at one height of its parent (its
    /// top edge, in a scroll view), whose height the grid sets.
    eng::Ref<eng::GameObject> gridRoot;
    /// One level button; its root carries a `LevelItemUI`.
    eng::TemplatePtr itemUIPb;
    /// Buttons shown only when the dialog opens in the gameplay scene.
    eng::Ref<eng::GameObject> bottomBtns;
    eng::Ref<eng::GameObject> closeBtn;
    GridLayout gridLayout;

    /// Stops game time, shows the run's buttons when there is a run (the close button only over
    /// a run that goes on: closing over an ended run would leave it without a way on) and builds
    /// the grid.
    void Show() override;
    /// Closes. Every way out passes here: over a run that goes on, back into it through the
    /// count-down; otherwise with game time running again.
    void Close() override;
    /// The back key: over an ended run, what the home button does; otherwise it closes.
    void OnBackKey() override;
    /// Rebuilds the grid from the level list and the save data.
    void UpdateUI();
    /// A level button: an unlocked level becomes the current one and is started once this
    /// dialog is gone; any tap rebuilds the grid and saves.
    void ItemEvent(const LevelItem& levelItem, int itemId);
    /// Button: closes, then the menu.
    void BackHome();
    /// Button: closes, then the active scene again.
    void Replay();

private:
    void AddCell(int index);
    eng::Vec2 CellPosition(int index) const;
    void FitGridHeight(int count) const;

    std::vector<LevelItem> m_levels;
    /// Set by the ways out that leave the run, so closing does not count down into it.
    bool m_leavingRun = false;
};

} // namespace Torvik::Aeloria
