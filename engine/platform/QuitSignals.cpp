#include "engine/platform/QuitSignals.h"

#include <csignal>

namespace eng {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t g_received = 0;

void RecordQuitSignal(int signal) {
    g_received = signal;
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
}

int QuitSignals::Received() {
    return g_received;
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
