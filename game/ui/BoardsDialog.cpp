/*
 * Drives the leaderboard screen from two pieces of state, the selected index into m_boards and the
 * assisted switch, which CurrentBoard joins into one board name. Show, the arrows and the switch
 * go through Select, which asks BoardsClient for that board and calls Refresh; the client's
 * onChanged also leads to Refresh. Refresh drops the old rows and builds new ones from Lines. A
 * race button runs Race, whose reply goes to StartRace, which sets up the run, sets m_leaving and
 * closes the dialog.
 */
#include "game/ui/BoardsDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/input/TextTyping.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "framework/dialogs/DialogDB.h"
#include "game/GameEnums.h"
#include "game/Helper.h"
#include "game/SceneNames.h"
#include "game/boards/DisplayName.h"
#include "game/data/GameData.h"
#include "game/run/DailyClimb.h"
#include "game/run/LevelManager.h"
#include "game/ui/BoardRowUI.h"
#include "game/ui/DialogScenes.h"

#include <algorithm>
#include <charconv>

namespace Torvik::Aeloria {
namespace {

/// The submissions of one board the screen lists, newest first.
constexpr std::size_t kShownSubmissions = 5;

// Replaces the first occurrence only; a text without the placeholder comes back unchanged, so a
// translation that lacks it still shows.
std::string WithPlaceholder(std::string text, const std::string& placeholder, const std::string& value) {
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

constexpr std::string_view kAssistedPrefix = "assisted-";

/// The board of the same climb without assists.
std::string PlainBoard(const std::string& board) {
    // "assisted-level-3" gives "level-3"; a name without the prefix is returned as it is.
    return board.starts_with(kAssistedPrefix) ? board.substr(kAssistedPrefix.size()) : board;
}

/// The level of "level-N" (1-based), or 0.
int BoardLevel(const std::string& assistedOrPlain) {
    const std::string board = PlainBoard(assistedOrPlain);
    constexpr std::string_view prefix = "level-";
    if (!board.starts_with(prefix)) {
        return 0;
    }
    int level = 0;
    const char* first = board.data() + prefix.size();
    // The number must run to the end of the name: "level-12" gives 12, while "level-12a" stops
    // early and gives 0. "level-" alone and a number too large for an int set the error code and
    // also give 0.
    const auto [end, fault] = std::from_chars(first, board.data() + board.size(), level);
    return fault == std::errc() && end == board.data() + board.size() ? level : 0;
}

// The date part of a daily board, "2027-01-04" for "assisted-daily-2027-01-04". Other boards give
// an empty string, which callers use as the test for "not a daily board".
std::string BoardDailyDate(const std::string& assistedOrPlain) {
    const std::string board = PlainBoard(assistedOrPlain);
    return board.starts_with("daily-") ? board.substr(6) : std::string();
}

} // namespace

// Tries the level form, then the daily form; a name that is neither is titled as the endless
// board.
std::string BoardsDialog::BoardTitle(const std::string& board) {
    const bool assisted = board.starts_with(kAssistedPrefix);
    if (const int level = BoardLevel(board); level > 0) {
        return WithPlaceholder(assisted ? eng::Tr("Level {n} (assisted)") : eng::Tr("Level {n}"), "{n}",
                               std::to_string(level));
    }
    if (const std::string date = BoardDailyDate(board); !date.empty()) {
        return WithPlaceholder(assisted ? eng::Tr("Daily {date} (assisted)") : eng::Tr("Daily {date}"),
                               "{date}", date);
    }
    return assisted ? eng::Tr("Endless (assisted)") : eng::Tr("Endless");
}

BoardsClient* BoardsDialog::Client() const {
    return GetWorld().FindService<BoardsClient>();
}

void BoardsDialog::Show() {
    Dialog::Show();
    m_leaving = false;
    m_status.clear();
    ListBoards();
    // The listener is added once and kept while the dialog is closed and shown again; OnDestroy
    // removes it. If there was no client yet, the next Show tries again.
    if (!m_listening) {
        if (BoardsClient* client = Client()) {
            const eng::Ref<BoardsDialog> self(*this);
            m_listening = client->onChanged.AddListener([self] {
                if (BoardsDialog* dialog = self.Get()) {
                    dialog->Refresh();
                }
            });
        }
    }
    const GameData* data = GameData::Ins();
    // Level boards come first in the list and curLevelId counts from 0, so id 2 selects "level-3".
    // The upper bound cannot drop below 0, because ListBoards adds the endless and daily boards
    // even without levels.
    Select(data ? std::clamp(data->curLevelId, 0, static_cast<int>(m_boards.size()) - 1) : 0);
    ShowName();
}

void BoardsDialog::Close() {
    StopTyping();
    Dialog::Close();
}

void BoardsDialog::ShowName() {
    const eng::TextTyping* typing = GetWorld().FindService<eng::TextTyping>();
    // The typing service belongs to the world and not to this dialog, so its being active is not
    // enough: m_typed tells that this dialog started listening to it.
    const bool typingName = typing && typing->IsActive() && m_typed;
    if (eng::UIText* text = nameText.Get()) {
        const BoardsClient* client = Client();
        const std::string name = client ? client->CurrentIdentity().name : std::string();
        // A bar after the text says the keyboard goes into it.
        text->text = typingName     ? typing->Text() + "|"
                     : name.empty() ? eng::Tr("No name yet")
                                    : WithPlaceholder(eng::Tr("Name: {name}"), "{name}", name);
    }
    if (eng::UIText* label = nameButtonLabel.Get()) {
        label->text = typingName ? eng::Tr("Save") : eng::Tr("Change name");
    }
}

void BoardsDialog::EditName() {
    eng::TextTyping* typing = GetWorld().FindService<eng::TextTyping>();
    BoardsClient* client = Client();
    if (!typing || !client || m_leaving) {
        return;
    }
    // The same button serves both steps. A second press while typing sends the current text to
    // SaveName, as onSubmit does.
    if (typing->IsActive() && m_typed) {
        SaveName(typing->Text());
        return;
    }
    const eng::Ref<BoardsDialog> self(*this);
    m_typed = typing->onChanged.AddListener([self](const std::string&) {
        if (BoardsDialog* dialog = self.Get()) {
            dialog->ShowName();
        }
    });
    m_submitted = typing->onSubmit.AddListener([self](const std::string& name) {
        if (BoardsDialog* dialog = self.Get()) {
            dialog->SaveName(name);
        }
    });
    // Typing starts from the current name, and the listeners are already in place when it does.
    typing->Begin(client->CurrentIdentity().name, DisplayName::kMaxCharacters);
    SetStatus(eng::Tr("Type a name, then Save"));
}

void BoardsDialog::SaveName(const std::string& name) {
    BoardsClient* client = Client();
    if (!client) {
        return;
    }
    const eng::Ref<BoardsDialog> self(*this);
    // The outcome arrives in a callback, so the dialog is looked up again through the Ref and may
    // be gone by then. Only a name that was accepted ends the typing here; a refusal puts its
    // message in the status line.
    client->ChooseName(name, [self](eng::Check named) {
        BoardsDialog* dialog = self.Get();
        if (!dialog) {
            return;
        }
        if (named) {
            dialog->StopTyping();
            dialog->SetStatus(eng::Tr("Name saved"));
        } else {
            dialog->SetStatus(named.Message());
        }
        // Comes after StopTyping: with m_typed cleared, the line shows the stored name and the
        // button reads "Change name" again.
        dialog->ShowName();
    });
}

void BoardsDialog::StopTyping() {
    eng::TextTyping* typing = GetWorld().FindService<eng::TextTyping>();
    // m_typed and m_submitted are set together in EditName, so one test covers both. The listeners
    // go before End, so nothing it might raise reaches this dialog. Without a typing session of
    // its own the method only clears the tokens, which lets Close and OnDestroy both call it.
    if (typing && m_typed) {
        typing->onChanged.RemoveListener(*m_typed);
        typing->onSubmit.RemoveListener(*m_submitted);
        typing->End();
    }
    m_typed.reset();
    m_submitted.reset();
}

void BoardsDialog::OnDestroy() {
    if (BoardsClient* client = Client(); client && m_listening) {
        client->onChanged.RemoveListener(*m_listening);
    }
    m_listening.reset();
    StopTyping();
}

// The order is relied on by Show: level N sits at index N - 1, followed by endless and today's
// daily. With 3 levels the indices are 0 to 2 for levels, 3 for endless and 4 for the daily. The
// names are kept plain; CurrentBoard adds the assisted prefix.
void BoardsDialog::ListBoards() {
    m_boards.clear();
    const LevelManager* levels = LevelManager::Ins();
    const std::size_t count = levels ? levels->levels.size() : 0;
    for (std::size_t i = 1; i <= count; ++i) {
        m_boards.push_back("level-" + std::to_string(i));
    }
    m_boards.push_back("endless");
    m_boards.push_back("daily-" + DailyClimb::Today(GetWorld().GetClock()));
}

std::string BoardsDialog::CurrentBoard() const {
    if (m_boards.empty()) {
        return {};
    }
    const std::string& board = m_boards[static_cast<std::size_t>(m_selected)];
    return m_assisted ? std::string(kAssistedPrefix) + board : board;
}

void BoardsDialog::ToggleAssisted() {
    m_assisted = !m_assisted;
    // Selecting the same index again rewrites the labels and requests the board under its new
    // name.
    Select(m_selected);
}

void BoardsDialog::NextBoard() {
    if (m_boards.empty()) {
        return;
    }
    Select((m_selected + 1) % static_cast<int>(m_boards.size()));
}

void BoardsDialog::PreviousBoard() {
    if (m_boards.empty()) {
        return;
    }
    const int count = static_cast<int>(m_boards.size());
    // Adding count keeps the left side from going negative: with 5 boards, going back from 0 gives
    // (0 + 5 - 1) % 5 = 4.
    Select((m_selected + count - 1) % count);
}

void BoardsDialog::Select(int index) {
    if (m_boards.empty()) {
        return;
    }
    m_selected = std::clamp(index, 0, static_cast<int>(m_boards.size()) - 1);
    // A message about the previous board must not stay under the new one; an empty m_status also
    // lets Refresh show the loading or offline state.
    m_status.clear();
    if (eng::UIText* label = boardLabel.Get()) {
        label->text = BoardTitle(CurrentBoard());
    }
    if (eng::UIText* label = assistedLabel.Get()) {
        label->text = m_assisted ? eng::Tr("Assisted: on") : eng::Tr("Assisted: off");
    }
    if (BoardsClient* client = Client()) {
        client->RequestBoard(CurrentBoard());
    }
    Refresh();
}

void BoardsDialog::SetStatus(const std::string& text) {
    m_status = text;
    Refresh();
}

// Collects what Refresh draws, without touching the screen: the top entries, the player's rank
// with the neighbours, then the runs sent to this board. The first two need a loaded board, while
// the sent runs come from the client's queue and are listed even when the board has not loaded.
std::vector<BoardsDialog::Line> BoardsDialog::Lines() const {
    std::vector<Line> lines;
    const BoardsClient* client = Client();
    const BoardsClient::Board* board = client ? client->FindBoard(CurrentBoard()) : nullptr;
    // Daily boards show the height in metres, the others the score.
    const bool byHeight = !BoardDailyDate(CurrentBoard()).empty();
    const auto measure = [byHeight](const BoardsClient::Entry& entry) {
        return byHeight ? WithPlaceholder(eng::Tr("{n} m"), "{n}", std::to_string(entry.height))
                        : std::to_string(entry.score);
    };
    const auto entryLine = [&measure](const BoardsClient::Entry& entry, bool raceable) {
        Line line{std::to_string(entry.rank) + ". " + entry.name, measure(entry), std::nullopt};
        // A race needs a board that allows it, a ghost on the entry and a run to request it by;
        // otherwise race stays empty and AddLine hides the button.
        if (raceable && entry.ghost && !entry.run.empty()) {
            line.race = entry;
        }
        return line;
    };
    if (board && board->loaded) {
        if (board->entries.empty()) {
            lines.push_back({eng::Tr("No runs yet: be the first"), "", std::nullopt});
        }
        for (const BoardsClient::Entry& entry : board->entries) {
            // Level and daily entries can be raced, endless ones cannot. The neighbours below are
            // listed without a race button on every board.
            lines.push_back(entryLine(entry, BoardLevel(CurrentBoard()) > 0 || byHeight));
        }
        if (board->you) {
            lines.push_back(
                {WithPlaceholder(eng::Tr("You: rank {n}"), "{n}", std::to_string(board->you->rank)),
                 measure(*board->you), std::nullopt});
            for (const BoardsClient::Entry& entry : board->neighbours) {
                lines.push_back(entryLine(entry, false));
            }
        }
    }
    if (client) {
        std::vector<const BoardSubmission*> sent;
        const std::string shown = CurrentBoard();
        for (const BoardSubmission& item : client->Queue().All()) {
            if (item.board == shown) {
                sent.push_back(&item);
            }
        }
        if (!sent.empty()) {
            lines.push_back({eng::Tr("Your runs"), "", std::nullopt});
        }
        // The queue is walked from its end: of 7 runs sent to this board, the lines show the 7th
        // down to the 3rd.
        std::reverse(sent.begin(), sent.end());
        for (std::size_t i = 0; i < sent.size() && i < kShownSubmissions; ++i) {
            lines.push_back({sent[i]->StateText(), "", std::nullopt});
        }
    }
    return lines;
}

void BoardsDialog::Refresh() {
    // Once a race has been set up the dialog is on its way out, so late client changes no longer
    // rebuild its rows.
    if (m_leaving) {
        return;
    }
    const BoardsClient* client = Client();
    const BoardsClient::Board* board = client ? client->FindBoard(CurrentBoard()) : nullptr;
    if (eng::UIText* status = statusText.Get()) {
        std::string text = m_status;
        // A message set by the dialog wins. After it come offline, then the board's fault, then
        // "Loading"; a loaded board without a fault leaves the line empty.
        if (text.empty()) {
            text = !client || client->IsOffline()   ? eng::Tr("offline")
                   : board && !board->fault.empty() ? board->fault
                   : !board || !board->loaded       ? eng::Tr("Loading")
                                                    : std::string();
        }
        status->text = text;
    }
    eng::GameObject* root = rowsRoot.Get();
    if (!root || !rowTemplate) {
        return;
    }
    Helper::ClearChilds(root);
    const std::vector<Line> lines = Lines();
    if (auto* content = root->GetComponent<eng::RectTransform>()) {
        // The content is made as tall as its lines, 4 lines of 150 giving 600, to match the
        // positions set in AddLine.
        content->sizeDelta.y = rowHeight * static_cast<float>(lines.size());
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AddLine(lines[i], static_cast<int>(i));
    }
}

void BoardsDialog::AddLine(const Line& line, int index) {
    eng::GameObject& row = GetWorld().Instantiate(*rowTemplate);
    row.SetName("BoardRow" + std::to_string(index));
    Helper::AssignToRoot(*rowsRoot.Get(), row, eng::Vec2::Zero(), eng::Vec2::One());
    if (auto* rect = row.GetComponent<eng::RectTransform>()) {
        rect->anchorMin = {0.5f, 1.0f};
        rect->anchorMax = {0.5f, 1.0f};
        rect->anchoredPosition = {0.0f, -rowHeight * (static_cast<float>(index) + 0.5f)};
    }
    BoardRowUI* ui = row.GetComponent<BoardRowUI>();
    if (!ui) {
        return;
    }
    if (eng::UIText* label = ui->label.Get()) {
        label->text = line.label;
    }
    if (eng::UIText* detail = ui->detail.Get()) {
        detail->text = line.detail;
    }
    if (eng::UIButton* button = ui->raceButton.Get()) {
        button->Owner().SetActive(line.race.has_value());
        if (line.race) {
            button->Owner().SetName("BoardRace" + std::to_string(index));
            // The tap comes after Refresh's list of lines is gone, so the handler carries its own
            // copy of the entry.
            const BoardsClient::Entry entry = *line.race;
            const eng::Ref<BoardsDialog> self(*this);
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self, entry] {
                if (BoardsDialog* dialog = self.Get()) {
                    dialog->Race(entry);
                }
            });
        }
    }
}

void BoardsDialog::Race(const BoardsClient::Entry& entry) {
    BoardsClient* client = Client();
    if (!client || m_leaving) {
        return;
    }
    // The name is taken now and travels with the request, so that StartRace can tell whether the
    // player has since moved to another board.
    const std::string board = CurrentBoard();
    SetStatus(eng::Tr("Fetching the ghost"));
    const eng::Ref<BoardsDialog> self(*this);
    client->RequestGhost(entry.run, [self, board](eng::Result<Replay> ghost) {
        if (BoardsDialog* dialog = self.Get()) {
            dialog->StartRace(board, std::move(ghost));
        }
    });
}

// Runs when the ghost request answers. Each check comes before the change it guards, and a failed
// one leaves the dialog open, with a message where the player can be told why.
void BoardsDialog::StartRace(const std::string& board, eng::Result<Replay> ghost) {
    BoardsClient* client = Client();
    // A reply for a board no longer shown is dropped; switching between assisted and plain counts
    // as a change too, since the prefix is part of the name.
    if (!client || m_leaving || board != CurrentBoard()) {
        return;
    }
    if (!ghost) {
        SetStatus(WithPlaceholder(eng::Tr("No ghost: {reason}"), "{reason}", ghost.Message()));
        return;
    }
    if (const eng::Check raceable = BoardsClient::CheckRaceable(*ghost, board, version, contentStamp);
        !raceable) {
        SetStatus(raceable.Message());
        return;
    }
    GameData* data = GameData::Ins();
    LevelManager* levels = LevelManager::Ins();
    if (!data || !levels) {
        return;
    }
    // Board names count levels from 1 and the save data from 0, so "level-3" looks up and selects
    // id 2.
    if (const int level = BoardLevel(board); level > 0) {
        const LevelData* record = data->GetLevelData(level - 1);
        if (!record || !record->isUnlocked) {
            SetStatus(eng::Tr("Unlock this level to race on it"));
            return;
        }
        data->curLevelId = level - 1;
        // Clears an earlier endless or daily choice, which would otherwise stay set beside the
        // chosen level.
        levels->endlessChosen = false;
        levels->dailyDate.clear();
        data->SaveData();
    } else {
        // A daily climb also sets endlessChosen; the date tells the two apart, being empty for the
        // plain endless board.
        levels->endlessChosen = true;
        levels->dailyDate = BoardDailyDate(board);
    }
    client->SetRaceGhost(std::move(ghost).Value());
    m_leaving = true;
    // The scene is loaded once the dialog has finished closing, so the listener has to be added
    // before Close is called.
    onDialogCompleteClosed.AddListener(
        [] { DialogScenes::Load(std::string(ToString(GameScene::Gameplay))); });
    Close();
}

} // namespace Torvik::Aeloria
