/*
 * Keeps one UTF-8 string that typed text is appended to and erased from in whole characters,
 * passing the result to onChanged. Begin opens it to input. After End, which world shutdown also
 * calls, Type, Erase and Submit do nothing, but the text stays readable.
 */
#include "engine/input/TextTyping.h"

#include <SDL.h>

namespace eng {
namespace {

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

void TextTyping::Begin(const std::string& initial, std::size_t maxCharacters) {
    m_text = initial;
    m_maxCharacters = maxCharacters;
    m_active = true;
    // Headless runs and tests have no keyboard to show.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StartTextInput();
    }
    onChanged.Invoke(m_text);
}

void TextTyping::End() {
    if (!m_active) {
        return;
    }
    m_active = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
}

std::size_t TextTyping::Characters() const {
    std::size_t count = 0;
    for (const char c : m_text) {
        // Only the byte that starts a character counts, so "né", three bytes long, gives 2.
        count += IsUtf8Continuation(c) ? 0 : 1;
    }
    return count;
}

void TextTyping::Type(const std::string& utf8) {
    if (!m_active || utf8.empty()) {
        return;
    }
    // Character by character, so that a pasted text stops at the limit on a whole character.
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t next = i + 1;
        while (next < utf8.size() && IsUtf8Continuation(utf8[next])) {
            ++next;
        }
        // Counted afresh for each character, since the append below raises the count.
        if (Characters() >= m_maxCharacters) {
            break;
        }
        m_text.append(utf8, i, next - i);
        i = next;
    }
    onChanged.Invoke(m_text);
}

void TextTyping::Erase() {
    if (!m_active || m_text.empty()) {
        return;
    }
    std::size_t end = m_text.size() - 1;
    // Walks back to the byte that starts the last character: for "né", end goes from 2 to 1 and
    // the erase leaves "n".
    while (end > 0 && IsUtf8Continuation(m_text[end])) {
        --end;
    }
    m_text.erase(end);
    onChanged.Invoke(m_text);
}

void TextTyping::Submit() {
    if (m_active) {
        onSubmit.Invoke(m_text);
    }
}

void TextTyping::OnWorldShutdown(World&) {
    End();
}

} // namespace eng
