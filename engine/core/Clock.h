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
};

/// The device's clocks.
class SystemClock final : public Clock {
public:
    double LocalSeconds() const override;
    double UtcSeconds() const override;
};

/// A clock that only moves when told to; it may also be set back, as a user can do.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double utcSeconds = 1'700'000'000.0, double utcOffsetSeconds = 0.0)
        : m_utc(utcSeconds), m_offset(utcOffsetSeconds) {}

    double LocalSeconds() const override { return m_utc + m_offset; }
    double UtcSeconds() const override { return m_utc; }

    void SetUtcSeconds(double seconds) { m_utc = seconds; }
    void Advance(double seconds) { m_utc += seconds; }
    void SetUtcOffset(double seconds) { m_offset = seconds; }

private:
    double m_utc;
    double m_offset;
};

} // namespace eng
