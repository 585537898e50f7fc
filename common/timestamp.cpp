#include "common/timestamp.hpp"

#include <cmath>
#include <ctime>

namespace {

// Days before each month of a common year; index 13 is January of the next year.
constexpr long days_before[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

constexpr long epoch_day = 584754; // day number of 1601-01-01
constexpr std::int64_t ticks_per_day =
    static_cast<std::int64_t>(timestamp::SECONDS_IN_DAY * timestamp::NANO100_IN_SECOND);
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t unix_epoch_seconds = 11644473600LL;

bool is_leap(long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

long round_nanos(long nanos)
{
    // Half away from zero, to whole 100-ns ticks.
    return nanos >= 0 ? (nanos + 50) / 100 : -((-nanos + 50) / 100);
}

std::int64_t to_unix(std::uint64_t raw)
{
    return static_cast<std::int64_t>(raw / timestamp::NANO100_IN_SECOND) - unix_epoch_seconds;
}

} // namespace

// duration

duration::duration(long days, long hours, long minutes, long seconds, long millis, long micros, long nanos)
{
    set(days, hours, minutes, seconds, millis, micros, nanos);
}

void duration::set(long days, long hours, long minutes, long seconds, long millis, long micros, long nanos)
{
    // Unsigned arithmetic: parts past the 64-bit range wrap instead of overflowing.
    const std::uint64_t secs = static_cast<std::uint64_t>(days) * 86400 + static_cast<std::uint64_t>(hours) * 3600
                               + static_cast<std::uint64_t>(minutes) * 60 + static_cast<std::uint64_t>(seconds);
    raw_ = static_cast<std::int64_t>(secs * 10000000 + static_cast<std::uint64_t>(millis) * 10000
                                     + static_cast<std::uint64_t>(micros) * 10
                                     + static_cast<std::uint64_t>(round_nanos(nanos)));
}

namespace {
std::uint64_t as_unsigned(std::int64_t raw)
{
    return static_cast<std::uint64_t>(raw);
}
} // namespace

std::int64_t duration::total_days() const
{
    return static_cast<std::int64_t>(as_unsigned(raw_) / ticks_per_day);
}

std::int64_t duration::hours() const
{
    return static_cast<std::int64_t>(as_unsigned(raw_) / 36000000000ULL % 24);
}

std::int64_t duration::total_hours() const
{
    return static_cast<std::int64_t>(as_unsigned(raw_) / 36000000000ULL);
}

std::int64_t duration::minutes() const
{
    return static_cast<std::int64_t>(as_unsigned(raw_) / 600000000ULL % 60);
}

std::int64_t duration::total_minutes() const
{
    return static_cast<std::int64_t>(as_unsigned(raw_) / 600000000ULL);
}

std::int64_t duration::seconds() const
{
    return static_cast<std::int64_t>(as_unsigned(raw_) / 10000000ULL % 60);
}

std::int64_t duration::total_seconds() const
{
    return static_cast<std::int64_t>(as_unsigned(raw_) / 10000000ULL);
}

std::int64_t duration::millis() const
{
    return static_cast<std::int64_t>(as_unsigned(raw_) / 10000ULL % 1000);
}

std::int64_t duration::total_millis() const
{
    return raw_ / 10000;
}

std::int64_t duration::micros() const
{
    return raw_ / 10 % 1000;
}

std::int64_t duration::nanos() const
{
    return raw_ % 10 * 100;
}

duration& duration::operator+=(const duration& d)
{
    raw_ = static_cast<std::int64_t>(as_unsigned(raw_) + as_unsigned(d.raw_));
    return *this;
}

duration& duration::operator-=(const duration& d)
{
    raw_ = static_cast<std::int64_t>(as_unsigned(raw_) - as_unsigned(d.raw_));
    return *this;
}

duration& duration::operator%=(const duration& d)
{
    // A zero divisor leaves the duration as it is; -1 divides everything (and INT64_MIN % -1 overflows).
    if (d.raw_ == -1)
        raw_ = 0;
    else if (d.raw_ != 0)
        raw_ %= d.raw_;
    return *this;
}

double duration::operator/(const duration& d) const
{
    return static_cast<double>(raw_) / static_cast<double>(d.raw_);
}

duration duration::operator*(double k) const
{
    duration r;
    r.raw_ = static_cast<std::int64_t>(static_cast<double>(raw_) * k);
    return r;
}

duration duration::operator/(double k) const
{
    if (k == 0)
        return *this;
    duration r;
    r.raw_ = static_cast<std::int64_t>(static_cast<double>(raw_) / k);
    return r;
}

duration duration::operator*(const duration& d) const
{
    duration r;
    r.raw_ = static_cast<std::int64_t>(as_unsigned(raw_) * as_unsigned(d.raw_));
    return r;
}

// timestamp

timestamp::timestamp(long year, long month, long day, long hour, long minute, long second, long milli, long micro,
                     long nano)
{
    set(year, month, day, hour, minute, second, milli, micro, nano);
}

timestamp::timestamp(const date& d, const time& t)
{
    set(d, t, time_frac());
}

timestamp::timestamp(const date& d, const time& t, const time_frac& f)
{
    set(d, t, f);
}

void timestamp::set(long year, long month, long day, long hour, long minute, long second, long milli, long micro,
                    long nano)
{
    micro += nano / 1000;
    nano %= 1000;
    milli += micro / 1000;
    micro %= 1000;
    second += milli / 1000;
    milli %= 1000;
    minute += second / 60;
    second %= 60;
    hour += minute / 60;
    minute %= 60;
    day += hour / 24;
    hour %= 24;
    if (month < 1 || month > 13)
        month = month < 1 ? 1 : 13;
    std::int64_t days =
        static_cast<std::int64_t>(day) + days_before[month] + 365LL * year + year / 4 - year / 100 + year / 400;
    if (is_leap(year) && month < 3)
        --days;
    days -= epoch_day;
    // Unsigned from here: years past the 64-bit range wrap instead of overflowing.
    const std::uint64_t secs = static_cast<std::uint64_t>(days) * 86400 + static_cast<std::uint64_t>(hour) * 3600
                               + static_cast<std::uint64_t>(minute) * 60 + static_cast<std::uint64_t>(second);
    raw_ = secs * 10000000 + static_cast<std::uint64_t>(milli) * 10000 + static_cast<std::uint64_t>(micro) * 10
           + static_cast<std::uint64_t>((nano + 50) / 100);
}

void timestamp::set(const date& d, const time& t, const time_frac& f)
{
    set(d.year, d.month, d.day, t.hour, t.minute, t.second, f.milli, f.micro, f.nano);
}

void timestamp::set(const date& d, const time& t)
{
    set(d, t, get_time_frac());
}

void timestamp::set(const date& d)
{
    set(d, get_time(), get_time_frac());
}

timestamp::date timestamp::get_date() const
{
    const std::uint64_t days = raw_ / NANO100_IN_SECOND / SECONDS_IN_DAY;
    date d;
    d.day_of_week = static_cast<long>((days + 584753) % 7 + 1);
    // Days since 0001-01-01, split into 400-, 100-, 4- and 1-year periods; the last period
    // of each larger one is one day longer.
    std::uint64_t n = days + static_cast<std::uint64_t>(epoch_day) - 366;
    long year = 1;
    year += static_cast<long>(n / 146097) * 400;
    n %= 146097;
    std::uint64_t c = n / 36524;
    if (c == 4)
        c = 3;
    year += static_cast<long>(c) * 100;
    n -= c * 36524;
    year += static_cast<long>(n / 1461) * 4;
    n %= 1461;
    std::uint64_t y = n / 365;
    if (y == 4)
        y = 3;
    year += static_cast<long>(y);
    n -= y * 365;
    d.year = year;
    d.day_of_year = static_cast<long>(n) + 1;
    long doy = d.day_of_year;
    const bool leap = is_leap(year);
    if (leap && doy == 60) {
        d.month = 2;
        d.day = 29;
        return d;
    }
    if (leap && doy > 60)
        --doy;
    long m = 1;
    while (m < 12 && doy > days_before[m + 1])
        ++m;
    d.month = m;
    d.day = doy - days_before[m];
    return d;
}

timestamp::time timestamp::get_time() const
{
    const std::uint64_t s = raw_ / NANO100_IN_SECOND % SECONDS_IN_DAY;
    return {static_cast<long>(s / 3600), static_cast<long>(s / 60 % 60), static_cast<long>(s % 60)};
}

timestamp::time_frac timestamp::get_time_frac() const
{
    const std::uint64_t f = raw_ % NANO100_IN_SECOND;
    return {static_cast<long>(f / 10000), static_cast<long>(f / 10 % 1000), static_cast<long>(f % 10 * 100)};
}

long timestamp::month_day_count() const
{
    const date d = get_date();
    const timestamp first(d.year, d.month, 1);
    const timestamp next = d.month == 12 ? timestamp(d.year + 1, 1, 1) : timestamp(d.year, d.month + 1, 1);
    return static_cast<long>((next.raw_ - first.raw_) / (NANO100_IN_SECOND * SECONDS_IN_DAY));
}

timestamp timestamp::ceil(std::int64_t step) const
{
    const auto s = static_cast<std::uint64_t>(step);
    if (s == 0)
        return *this;
    timestamp t;
    const std::uint64_t rest = raw_ % s;
    t.raw_ = rest == 0 ? raw_ : raw_ + s - rest;
    return t;
}

timestamp timestamp::floor(std::int64_t step) const
{
    const auto s = static_cast<std::uint64_t>(step);
    if (s == 0)
        return *this;
    timestamp t;
    t.raw_ = raw_ - raw_ % s;
    return t;
}

timestamp timestamp::local() const
{
    const std::time_t secs = static_cast<std::time_t>(to_unix(raw_));
    std::tm tm{};
    if (localtime_r(&secs, &tm) == nullptr)
        return *this;
    timestamp t;
    t.raw_ = raw_ + static_cast<std::uint64_t>(static_cast<std::int64_t>(tm.tm_gmtoff) * 10000000);
    return t;
}

timestamp timestamp::global() const
{
    // The offset in force at the local time: take the offset at that instant read as UTC,
    // then once more at the corrected instant.
    const std::time_t guess = static_cast<std::time_t>(to_unix(raw_));
    std::tm tm{};
    if (localtime_r(&guess, &tm) == nullptr)
        return *this;
    std::time_t corrected = guess - tm.tm_gmtoff;
    if (localtime_r(&corrected, &tm) == nullptr)
        return *this;
    timestamp t;
    t.raw_ = raw_ - static_cast<std::uint64_t>(static_cast<std::int64_t>(tm.tm_gmtoff) * 10000000);
    return t;
}

timestamp timestamp::current()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    timestamp t;
    t.raw_ = static_cast<std::uint64_t>((static_cast<std::int64_t>(ts.tv_sec) + unix_epoch_seconds) * 10000000
                                        + ts.tv_nsec / 100);
    return t;
}

timestamp& timestamp::operator+=(const duration& d)
{
    raw_ += static_cast<std::uint64_t>(d.get_raw());
    return *this;
}

timestamp& timestamp::operator-=(const duration& d)
{
    raw_ -= static_cast<std::uint64_t>(d.get_raw());
    return *this;
}

duration timestamp::operator-(const timestamp& other) const
{
    duration d;
    d.set_raw(static_cast<std::int64_t>(raw_ - other.raw_));
    return d;
}
