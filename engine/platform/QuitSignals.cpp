#include "engine/platform/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace eng {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Lock-free atomics are safe in a signal handler and may be read from any thread (the kill test
// watches for a signal from each of its lanes).
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free);
/// Never cleared: a tool that runs game after game in one process sees a signal that arrived
/// between two of them, after one game cleared it.
std::atomic<int> g_everReceived{0};

void RecordQuitSignal(int signal) {
    g_received = signal;
    g_everReceived = signal;
}

} // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = RecordQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarting keeps a signal from failing the writes a save is doing on another thread; the
    // reset lets a second signal end a process that never reaches its next frame.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : kQuitSignals) {
        sigaction(signal, &action, nullptr);
    }
    IgnoreBrokenPipes();
}

void QuitSignals::IgnoreBrokenPipes() {
    // A reader of the trace that goes away must fail that output, not end the game: with
    // SIGPIPE ignored the write reports EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
}

int QuitSignals::Received() {
    return g_received;
}

int QuitSignals::EverReceived() {
    return g_everReceived;
}

void QuitSignals::Clear() {
    g_received = 0;
}

const char* QuitSignals::Name(int signal) {
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "signal";
    }
}

} // namespace eng
