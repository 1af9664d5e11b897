/*
 * Sends each line to stderr, as far as the echo switches allow, and then to the sinks in ascending
 * id order. The sinks and both switches sit in one function-local static, built on first use, so
 * logging also works during static initialisation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int lastId = 0;
    bool echo = true;
    bool echoDebug = false;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug: ";
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.echo && (level != LogLevel::Debug || state.echoDebug)) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    // Iterates over a copy, so a sink may add or remove sinks while it runs without invalidating
    // the loop.
    const auto sinks = state.sinks;
    for (const auto& [id, sink] : sinks) {
        sink(level, message);
    }
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    state.sinks[++state.lastId] = std::move(sink);
    return state.lastId;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

void Log::SetEchoDebug(bool echo) {
    State().echoDebug = echo;
}

} // namespace eng
