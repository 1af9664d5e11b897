/*
 * Builds the grid of level buttons and carries a tap through to the gameplay scene. `Show` copies
 * the level list and stops time, `UpdateUI` turns the copy into cells, and each cell's button
 * calls back into `ItemEvent` with its index. That index is also the level's id in the save data.
 * The ways out that abandon a run set `m_leavingRun` before they close, because `Close` hands that
 * flag to `RunPause`.
 */
#include "game/ui/LevelDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "framework/dialogs/DialogDB.h"
#include "game/GameEnums.h"
#include "game/Helper.h"
#include "game/data/GameData.h"
#include "game/run/GameManager.h"
#include "game/run/LevelManager.h"
#include "game/ui/DialogScenes.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/RunPause.h"

#include <string>

namespace Torvik::Aeloria {

void LevelDialog::Show() {
    Dialog::Show();
    const LevelManager* levels = LevelManager::Ins();
    m_levels = levels ? levels->levels : std::vector<LevelItem>{};
    GetWorld().SetTimeScale(0.0f);
    // With no run, both objects keep the active state they already have.
    if (const GameManager* run = GameManager::Ins()) {
        if (eng::GameObject* buttons = bottomBtns.Get()) {
            buttons->SetActive(true);
        }
        if (eng::GameObject* close = closeBtn.Get()) {
            close->SetActive(run->state != GameState::Gameover && run->state != GameState::Completed);
        }
    }
    UpdateUI();
}

void LevelDialog::Close() {
    // A second call must stop here, or it would ask `RunPause` to resume again for a dialog that
    // is already closed.
    if (!IsShowing()) {
        return;
    }
    RunPause::ResumeAfterDialog(GetWorld(), m_leavingRun);
    Dialog::Close();
}

void LevelDialog::OnBackKey() {
    const GameManager* run = GameManager::Ins();
    if (run && (run->state == GameState::Gameover || run->state == GameState::Completed)) {
        BackHome();
    } else {
        Close();
    }
}

void LevelDialog::UpdateUI() {
    eng::GameObject* root = gridRoot.Get();
    Helper::ClearChilds(root);
    if (!root || !itemUIPb) {
        return;
    }
    for (int i = 0; i < static_cast<int>(m_levels.size()); ++i) {
        // A level without `dataSO` gets no cell but keeps its slot: position, height and id all go
        // by the index in the full list.
        if (m_levels[static_cast<std::size_t>(i)].dataSO) {
            AddCell(i);
        }
    }
    FitGridHeight(static_cast<int>(m_levels.size()));
}

void LevelDialog::AddCell(int index) {
    eng::GameObject& root = *gridRoot.Get();
    eng::GameObject& cell = GetWorld().Instantiate(*itemUIPb);
    Helper::AssignToRoot(root, cell, eng::Vec2::Zero(), eng::Vec2::One());
    cell.SetName("Level" + std::to_string(index + 1));
    if (eng::RectTransform* rect = cell.GetComponent<eng::RectTransform>()) {
        eng::RectTransform::Place(*rect, {0.5f, 1.0f}, CellPosition(index), gridLayout.cellSize);
    }
    LevelItemUI* item = cell.GetComponent<LevelItemUI>();
    if (!item) {
        return;
    }
    const LevelItem& level = m_levels[static_cast<std::size_t>(index)];
    item->UpdateUI(level, index);
    if (eng::UIButton* button = item->btn.Get()) {
        button->onClick.RemoveAllListeners();
        // The tap looks the dialog up through a `Ref`, so a button that outlives the dialog does
        // nothing.
        const eng::Ref<LevelDialog> self(this);
        button->onClick.AddListener([self, level, index] {
            if (LevelDialog* dialog = self.Get()) {
                dialog->ItemEvent(level, index);
            }
        });
    }
}

// The cell's centre, measured from the middle of the root's top edge, with y negative downwards.
// With the default layout the pitch is 240 and the row width 480, so columns sit at x -240, 0 and
// 240. Index 4 is column 1, row 1: x 0, y -20 - 100 - 240 = -360.
eng::Vec2 LevelDialog::CellPosition(int index) const {
    const int columns = gridLayout.columns > 0 ? gridLayout.columns : 1;
    const int column = index % columns;
    const int row = index / columns;
    const eng::Vec2 pitch = gridLayout.cellSize + gridLayout.spacing;
    const float rowWidth = static_cast<float>(columns - 1) * pitch.x;
    return {static_cast<float>(column) * pitch.x - rowWidth * 0.5f,
            -gridLayout.padding - gridLayout.cellSize.y * 0.5f - static_cast<float>(row) * pitch.y};
}

void LevelDialog::FitGridHeight(int count) const {
    eng::RectTransform* rect = gridRoot->GetComponent<eng::RectTransform>();
    if (!rect) {
        return;
    }
    const int columns = gridLayout.columns > 0 ? gridLayout.columns : 1;
    // Rounds up, so a part-filled last row counts. Seven cells in three columns make 3 rows: 3 *
    // 240 - 40 + 2 * 20 = 720, the 40 taken off being the gap after the last row. No cells leave
    // just the padding.
    const int rows = (count + columns - 1) / columns;
    const float height = static_cast<float>(rows) * (gridLayout.cellSize.y + gridLayout.spacing.y) -
                         (rows > 0 ? gridLayout.spacing.y : 0.0f) + 2.0f * gridLayout.padding;
    rect->sizeDelta.y = height;
}

void LevelDialog::ItemEvent(const LevelItem&, int itemId) {
    GameData* data = GameData::Ins();
    const LevelData* record = data ? data->GetLevelData(itemId) : nullptr;
    if (!record) {
        return;
    }
    if (record->isUnlocked) {
        m_leavingRun = true;
        data->curLevelId = itemId;
        if (LevelManager* levels = LevelManager::Ins()) {
            levels->endlessChosen = false;
        }
        Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
        Veilbox::Dialog* front = dialogs && dialogs->current ? dialogs->current.Get() : this;
        // The load waits for the front dialog's closed event, so the listener has to be added
        // before `Close` is called. This dialog stands in when `DialogDB` has no current one.
        front->onDialogCompleteClosed.AddListener(
            [] { DialogScenes::Load(std::string(ToString(GameScene::Gameplay))); });
        front->Close();
    }
    // Locked levels reach this too: their tap changes no level but still rebuilds and saves.
    UpdateUI();
    data->SaveData();
}

void LevelDialog::BackHome() {
    m_leavingRun = true;
    Close();
    DialogScenes::Load(std::string(ToString(GameScene::Menu)));
}

void LevelDialog::Replay() {
    m_leavingRun = true;
    Close();
    DialogScenes::Reload();
}

} // namespace Torvik::Aeloria
