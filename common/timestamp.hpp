#pragma once
// Calendar time and intervals as counts of 100-ns ticks (since 1601-01-01 for timestamps).

#include <compare>
#include <cstdint>

class duration {
public:
    duration() = default;
    duration(long days, long hours, long minutes, long seconds, long millis = 0, long micros = 0, long nanos = 0);

    void set(long days, long hours, long minutes, long seconds, long millis = 0, long micros = 0, long nanos = 0);
    std::int64_t get_raw() const { return raw_; }
    void set_raw(std::int64_t raw) { raw_ = raw; }

    // Whole units in the whole interval (total_) or below the next larger unit.
    std::int64_t total_days() const;
    std::int64_t days() const { return total_days(); }
    std::int64_t hours() const;
    std::int64_t total_hours() const;
    std::int64_t minutes() const;
    std::int64_t total_minutes() const;
    std::int64_t seconds() const;
    std::int64_t total_seconds() const;
    std::int64_t millis() const;
    std::int64_t total_millis() const;
    std::int64_t micros() const;
    std::int64_t nanos() const;

    bool operator==(const duration& other) const { return raw_ == other.raw_; }
    auto operator<=>(const duration& other) const { return raw_ <=> other.raw_; }

    duration& operator+=(const duration& d);
    duration& operator-=(const duration& d);
    // A zero divisor (of either kind) leaves the duration as it is.
    duration& operator%=(const duration& d);
    double operator/(const duration& d) const;
    duration operator*(double k) const;
    duration operator/(double k) const;
    duration operator*(const duration& d) const;
    friend duration operator+(duration a, const duration& b) { return a += b; }
    friend duration operator-(duration a, const duration& b) { return a -= b; }
    friend duration operator%(duration a, const duration& b) { return a %= b; }

private:
    std::int64_t raw_ = 0;
};

class timestamp {
public:
    static constexpr std::uint64_t NANO100_IN_SECOND = 10000000;
    static constexpr std::uint64_t SECONDS_IN_MINUTE = 60;
    static constexpr std::uint64_t MINUTES_IN_HOUR = 60;
    static constexpr std::uint64_t HOURS_IN_DAY = 24;
    static constexpr std::uint64_t SECONDS_IN_HOUR = 3600;
    static constexpr std::uint64_t MINUTES_IN_DAY = 1440;
    static constexpr std::uint64_t SECONDS_IN_DAY = 86400;

    struct date {
        long year = 0;
        long month = 0;       // 1-12
        long day = 0;         // 1-31
        long day_of_week = 0; // 1 = Sunday ... 7 = Saturday
        long day_of_year = 0; // 1-366
    };
    struct time {
        long hour = 0;
        long minute = 0;
        long second = 0;
        bool operator==(const time&) const = default;
    };
    struct time_frac {
        long milli = 0;
        long micro = 0;
        long nano = 0; // a multiple of 100
    };

    timestamp() = default;
    timestamp(long year, long month, long day, long hour = 0, long minute = 0, long second = 0, long milli = 0,
              long micro = 0, long nano = 0);
    timestamp(const date& d, const time& t);
    timestamp(const date& d, const time& t, const time_frac& f);

    // The month must be 1-13 (13: January of the next year); other fields carry over.
    void set(long year, long month, long day, long hour, long minute, long second, long milli = 0, long micro = 0,
             long nano = 0);
    void set(const date& d, const time& t, const time_frac& f);
    void set(const date& d, const time& t);
    void set(const date& d);

    std::uint64_t get_raw() const { return raw_; }
    void set_raw(std::uint64_t raw) { raw_ = raw; }
    bool empty() const { return raw_ == 0; }
    void reset() { raw_ = 0; }

    date get_date() const;
    time get_time() const;
    time_frac get_time_frac() const;
    long year() const { return get_date().year; }
    long month() const { return get_date().month; }
    long day() const { return get_date().day; }
    long day_of_week() const { return get_date().day_of_week; }
    long day_of_year() const { return get_date().day_of_year; }
    long hour() const { return get_time().hour; }
    long minute() const { return get_time().minute; }
    long second() const { return get_time().second; }
    int milli() const { return static_cast<int>(get_time_frac().milli); }
    int micro() const { return static_cast<int>(get_time_frac().micro); }
    int nano() const { return static_cast<int>(get_time_frac().nano); }

    // Days of the month the timestamp falls in.
    long month_day_count() const;

    // Rounded to a multiple of step ticks; a step of 0 leaves the timestamp as it is.
    timestamp ceil(std::int64_t step) const;
    timestamp floor(std::int64_t step) const;

    // UTC to local time and back, by the system's time zone rules.
    timestamp local() const;
    timestamp global() const;
    // The current time, UTC.
    static timestamp current();

    bool operator==(const timestamp& other) const { return raw_ == other.raw_; }
    auto operator<=>(const timestamp& other) const { return raw_ <=> other.raw_; }
    timestamp& operator+=(const duration& d);
    timestamp& operator-=(const duration& d);
    duration operator-(const timestamp& other) const;
    friend timestamp operator+(timestamp t, const duration& d) { return t += d; }
    friend timestamp operator-(timestamp t, const duration& d) { return t -= d; }

private:
    std::uint64_t raw_ = 0;
};
