#include "engine/trace/Trace.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>
#include <cstdio>

namespace eng {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

} // namespace

Trace::Trace() {
    m_logSink = Log::AddSink([this](LogLevel level, std::string_view message) {
        if (level == LogLevel::Debug || level == LogLevel::Info || !IsRecording()) {
            return;
        }
        if (World* world = World::Current()) {
            Record(*world, "log", Json{{"level", LevelName(level)}, {"message", std::string(message)}});
        }
    });
}

Trace::~Trace() {
    Log::RemoveSink(m_logSink);
}

std::string Trace::Open(const std::string& path) {
    if (path == "-") {
        m_toConsole = true;
        return {};
    }
    m_file.open(path, std::ios::out | std::ios::trunc);
    return m_file.is_open() ? std::string{} : "cannot write the trace file " + path;
}

void Trace::Record(World& world, std::string_view event, const Json& fields) {
    if (!IsRecording()) {
        return;
    }
    Json line = Json::object();
    // Milliseconds keep the trace readable and identical across runs of the same seed.
    line["t"] = std::round(world.GetTime().time * 1000.0) / 1000.0;
    line["frame"] = world.GetTime().frameCount;
    line["event"] = std::string(event);
    if (fields.is_object()) {
        for (const auto& [key, value] : fields.items()) {
            line[key] = value;
        }
    }
    const std::string text = line.dump();
    if (m_file.is_open()) {
        // Written through at once: a run killed without warning keeps every line but the one
        // being written.
        m_file << text << '\n' << std::flush;
    }
    if (m_toConsole) {
        // One write per line: a browser turns each flushed line into one console message.
        std::printf("%s%s\n", kConsolePrefix, text.c_str());
        std::fflush(stdout);
    }
    if (m_keepLines) {
        m_lines.push_back(text);
    }
}

void Trace::Emit(std::string_view event, const Json& fields) {
    if (Trace* trace = Recording()) {
        trace->RecordInRunningWorld(event, fields);
    }
}

void Trace::RecordInRunningWorld(std::string_view event, const Json& fields) {
    Record(*World::Current(), event, fields);
}

Trace* Trace::Recording() {
    World* world = World::Current();
    Trace* trace = world ? world->FindService<Trace>() : nullptr;
    return trace && trace->IsRecording() ? trace : nullptr;
}

void Trace::OnWorldShutdown(World&) {
    if (m_file.is_open()) {
        m_file.flush();
    }
}

} // namespace eng
