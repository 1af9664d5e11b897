#pragma once

namespace eng {

/// Turns the signals that ask a process to end (SIGTERM, SIGINT, SIGHUP) into a request that the
/// frame loop picks up between frames, so that a signalled run ends the way a closed window does:
/// saves flushed, trace complete. The handler only records the signal (nothing else is safe inside
/// one); everything else happens on the main thread.
///
/// The handlers reset themselves when they fire: a second signal of the same kind ends the process
/// at once, for a run that does not get to its next frame.
///
/// Installing also ignores SIGPIPE: a closed pipe fails the output that writes into it (see
/// `OutputFile`) instead of killing the process and the run with it. SIGPIPE stays ignored in the
/// programs the game starts (the desktop's opener of a web address), which see EPIPE as well.
class QuitSignals {
public:
    /// Installs the handlers, replacing any others, and ignores SIGPIPE; call again after `Clear`
    /// to re-arm them.
    static void Install();
    /// Only ignores SIGPIPE, for work that quits by itself (moving the progress) and needs no
    /// handlers.
    static void IgnoreBrokenPipes();
    /// The number of the signal that arrived since the last `Clear`, or 0.
    static int Received();
    /// The last signal that arrived since `Install` was first called, whatever `Clear` did since;
    /// 0 if none. For tools that run one game after another and must stop on a signal that came
    /// between two of them.
    static int EverReceived();
    /// Forgets a received signal (several games may run one after another in one process).
    static void Clear();
    /// "SIGTERM", "SIGINT" or "SIGHUP"; "signal" for any other number.
    static const char* Name(int signal);
};

} // namespace eng
