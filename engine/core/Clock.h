#pragma once

namespace eng {

/// The wall clocks the game reads. Injectable so that tests and headless runs set the time by hand.
class Clock {
public:
    virtual ~Clock() = default;
    /// Local wall-clock time as seconds since 1970-01-01 00:00:00 of the local calendar
    /// (the local date and time read as if they were UTC), with fraction.
    virtual double LocalSeconds() const = 0;
    /// Seconds since 1970-01-01 00:00:00 UTC, with fraction.
    virtual double UtcSeconds() const = 0;
    /// Seconds on a clock that the user cannot set: it only moves forward, at the pace of real
    /// time, sleep included where the system counts it. Its zero is some moment before the call
    /// (the device's start), which may differ after a restart of the device.
    virtual double MonotonicSeconds() const = 0;
};

/// The device's clocks.
class SystemClock final : public Clock {
public:
    double LocalSeconds() const override;
    double UtcSeconds() const override;
    /// The time since the device started, sleep included (Linux and Android), else the standard
    /// library's steady clock.
    double MonotonicSeconds() const override;
};

/// A clock that only moves when told to; it may also be set back, as a user can do. Time passing
/// (`Advance` forward) moves the monotonic clock too; setting the wall clock (`SetUtcSeconds`, a
/// negative `Advance`, `SetUtcOffset`) does not.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double utcSeconds = 1'700'000'000.0, double utcOffsetSeconds = 0.0)
        : m_utc(utcSeconds), m_offset(utcOffsetSeconds) {}

    double LocalSeconds() const override { return m_utc + m_offset; }
    double UtcSeconds() const override { return m_utc; }
    double MonotonicSeconds() const override { return m_monotonic; }

    void SetUtcSeconds(double seconds) { m_utc = seconds; }
    /// Forward: `seconds` of time pass. Backward: the user turns the wall clock back.
    void Advance(double seconds) {
        m_utc += seconds;
        if (seconds > 0.0) {
            m_monotonic += seconds;
        }
    }
    void SetUtcOffset(double seconds) { m_offset = seconds; }
    /// The device restarts: its monotonic clock begins again from 0.
    void Restart() { m_monotonic = 0.0; }

private:
    double m_utc;
    double m_offset;
    double m_monotonic = 1000.0;
};

} // namespace eng
