#include "engine/trace/Trace.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>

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
        // Lower levels are dropped first, and a message logged while no world is current is not
        // traced, since Record needs a world's clock.
        if (level == LogLevel::Debug || level == LogLevel::Info || !IsRecording()) {
            return;
        }
        if (World* world = World::Current()) {
            Record(*world, "log", Json{{"level", LevelName(level)}, {"message", std::string(message)}});
        }
    });
}

Trace::~Trace() {
    // The sink captures this, so it must be gone before the object is.
    Log::RemoveSink(m_logSink);
}

Check Trace::Open(const std::string& path) {
    m_toConsole = path == OutputFile::kStandardOutput;
    if (const Check opened = m_output.Open(path); !opened) {
        return Error("cannot write the trace file " + opened.Message());
    }
    return {};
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
    // A name from the disk or the user may hold bytes that are not UTF-8; the line still goes out.
    const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (WritesOutput()) {
        WriteLine(text);
    }
    if (m_keepLines) {
        m_lines.push_back(text);
    }
}

void Trace::WriteLine(const std::string& text) {
    // One write per line, through at once: a run killed without warning keeps every line but the
    // one being written, and a browser turns each line into one console message.
    const std::string written = (m_toConsole ? kConsolePrefix + text : text) + '\n';
    if (!m_output.Write(written)) {
        // Logged after the output has failed, so this line does not come back here.
        Log::Error("the trace stops here, the run goes on: " + m_output.Error());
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

} // namespace eng
