#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/dialogs/Dialog.h"
#include "game/boards/BoardsClient.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class UIText;
} // namespace eng

namespace Torvik::Aeloria {

/// The Boards screen: one board at a time (each level, the endless climb, today's daily climb),
/// chosen with the arrows: its top entries, the player's rank and neighbours, and the state of
/// each run sent to it; "Race this ghost" on an entry whose replay the server keeps. Without a
/// server, or with one that does not answer, it says "offline" and shows what the device holds.
class BoardsDialog : public Veilbox::Dialog {
public:
    eng::Ref<eng::UIText> boardLabel;
    /// One line under the board's name: "offline", a fault, or the outcome of a race request.
    eng::Ref<eng::UIText> statusText;
    /// Parent of the lines, and the template of one line (a `BoardRowUI`).
    eng::Ref<eng::GameObject> rowsRoot;
    eng::TemplatePtr rowTemplate;
    /// The player's name, and the label of the button that changes it ("Change name", "Save").
    eng::Ref<eng::UIText> nameText;
    eng::Ref<eng::UIText> nameButtonLabel;
    /// The label of the button that switches between the boards of runs with and without assists.
    eng::Ref<eng::UIText> assistedLabel;
    /// Height of one line with the gap below it, logical px.
    float rowHeight = 150.0f;
    /// The running game's version and content stamp, which a ghost must share.
    std::string version;
    std::string contentStamp;

    void Show() override;
    void Close() override;
    /// The name button: starts typing a new name, or saves the one typed.
    void EditName();
    void NextBoard();
    void PreviousBoard();
    /// Shows the same board of the runs played with assists, or back.
    void ToggleAssisted();
    /// The board shown ("level-1", "endless", "daily-YYYY-MM-DD"), behind "assisted-" while the
    /// assisted boards are shown.
    std::string CurrentBoard() const;
    /// The text a board is named by on the screen: "Level 3", "Endless", "Daily 2027-01-04",
    /// "Level 3 (assisted)".
    static std::string BoardTitle(const std::string& board);
    /// Rebuilds the lines from what the client holds.
    void Refresh();

protected:
    void OnDestroy() override;

private:
    struct Line {
        std::string label;
        std::string detail;
        std::optional<BoardsClient::Entry> race;
    };
    void ListBoards();
    void Select(int index);
    std::vector<Line> Lines() const;
    void AddLine(const Line& line, int index);
    void Race(const BoardsClient::Entry& entry);
    void StartRace(const std::string& board, eng::Result<Replay> ghost);
    void SetStatus(const std::string& text);
    void SaveName(const std::string& name);
    void ShowName();
    void StopTyping();
    BoardsClient* Client() const;

    std::vector<std::string> m_boards;
    int m_selected = 0;
    std::optional<eng::Event<>::Token> m_listening;
    std::optional<eng::Event<const std::string&>::Token> m_typed;
    std::optional<eng::Event<const std::string&>::Token> m_submitted;
    std::string m_status;
    bool m_leaving = false;
    bool m_assisted = false;
};

} // namespace Torvik::Aeloria
