#pragma once

#include "engine/core/Event.h"
#include "engine/core/WorldService.h"

#include <cstddef>
#include <string>

namespace eng {

/// Text the player types into one field at a time (a name): the platform's keyboard, shown on a
/// phone, feeds it while it is active. Typed text is UTF-8, kept to `maxCharacters` characters;
/// Backspace takes the last character away and Enter raises `onSubmit`. Game thread only.
class TextTyping : public WorldService {
public:
    /// Starts taking text, with `initial` in the field; asks the platform for its keyboard.
    void Begin(const std::string& initial, std::size_t maxCharacters);
    /// Stops taking text and lets the keyboard go.
    void End();
    bool IsActive() const { return m_active; }
    const std::string& Text() const { return m_text; }

    /// What the platform typed: text, the erase key, the enter key. Ignored while not active.
    void Type(const std::string& utf8);
    void Erase();
    void Submit();

    /// Raised with the field's text on Enter.
    Event<const std::string&> onSubmit;
    /// Raised whenever the text changes.
    Event<const std::string&> onChanged;

    void OnWorldShutdown(World& world) override;

private:
    std::size_t Characters() const;

    std::string m_text;
    std::size_t m_maxCharacters = 0;
    bool m_active = false;
};

} // namespace eng
