/*
 * Holds the parts of the table, list and time-function parameters that need not sit in the header:
 * field lists, text widths, and conversion of times to and from text. Saving, loading, comparing
 * and listing reals all go through a static field list per class, so a field added there takes
 * part in each of them. Time text is parsed strictly but without range checks, which are left to
 * the channel's validation.
 */
#include "model/calc_values.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cwchar>

namespace kit {

// The step is rounded before it is multiplied, so the last point may miss high slightly. With 5
// points over 0 to 100 the step is 25 and x(3) is 75. The divisor is size - 1, hence the minimum
// of 2.
float calc_table::x(unsigned i, float low, float high) const
{
    float const st = rounded(float((double(rounded(high)) - double(rounded(low))) / double(size_ - 1)));
    return float(double(st) * i + double(rounded(low)));
}

// The points in use, then the break flag.
auto const& calc_table::field_list()
{
    using namespace fields;
    static auto const list = make(counted(L"point", &calc_table::points_, &calc_table::size_, MIN_POINTS, MAX_POINTS)
                                      .checked_reals(L"Значение таблицы", 0),
                                  field(L"out_brk", &calc_table::out_break_).named(L"Вне области определения"));
    return list;
}

void calc_table::each_real(fields::real_fn const& fn) const
{
    fields::each_real(field_list(), *this, fn);
}

std::vector<fields::entry_view<calc_table>> calc_table::field_views()
{
    return fields::views<calc_table>(field_list());
}

void calc_table::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void calc_table::load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

bool operator==(calc_table const& a, calc_table const& b)
{
    return calc_table::field_list().equal(a, b);
}

unsigned calc_const::get_max_name() const
{
    if (!list_only_)
        return 0;
    std::size_t n = 0;
    for (unsigned i = 0; i < size_; ++i)
        n = std::max(n, points_[i].title.size());
    return unsigned(n);
}

unsigned calc_const::get_max_val_len() const
{
    if (!list_only_ || size_ == 0)
        return 0;
    std::size_t n = 0;
    for (unsigned i = 0; i < size_; ++i) {
        float const v = points_[i].value;
        std::size_t w = real_text(v).size();
        // Leaves room for a sign on values that print without one: 12.5 and -12.5 both count as 5.
        if (!(rounded(v) < 0))
            ++w;
        n = std::max(n, w);
    }
    return unsigned(n);
}

// The list flag and the step; the points count only for a list the value is chosen from.
auto const& calc_const::field_list()
{
    using namespace fields;
    // Without the list flag the points are neither compared nor counted as settings, though they
    // stay in memory.
    auto const listed = [](calc_const const& c) { return c.list_only_; };
    static auto const list =
        make(field(L"is_list_only", &calc_const::list_only_).named(L"Выбор из списка"),
             field(L"step_val", &calc_const::step_val_).real().named(L"Шаг"),
             counted_of(L"point", &calc_const::points_, &calc_const::size_, MIN_POINTS, MAX_POINTS,
                        field(L"title", &point::title).named(L"Наименование").eq(text_eq(point::TITLE_LEN)).required(),
                        field(L"value", &point::value).named(L"Значение").real().required())
                 .when(listed)
                 .checked_reals(L"Значение из списка", 0));
    return list;
}

void calc_const::each_real(fields::real_fn const& fn) const
{
    fields::each_real(field_list(), *this, fn);
}

std::vector<fields::entry_view<calc_const>> calc_const::field_views()
{
    return fields::views<calc_const>(field_list());
}

void calc_const::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void calc_const::load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

bool operator==(calc_const const& a, calc_const const& b)
{
    return calc_const::field_list().equal(a, b);
}

std::wstring time_text(timestamp::time const& t)
{
    // Enough for three 64-bit longs at their longest: 3 * 20 characters, two colons and the
    // terminator make 63.
    wchar_t buf[64];
    std::swprintf(buf, 64, L"%02ld:%02ld:%02ld", t.hour, t.minute, t.second);
    return buf;
}

namespace {

// The cast error of a time that does not read, under its short text.
struct bad_time : boost::bad_lexical_cast {
    char const* what() const noexcept override { return "bad cast"; }
};

} // namespace

// Takes "1:2:3" and "99:99:99" alike, since only the form is checked.
timestamp::time parse_time(std::wstring const& text)
{
    timestamp::time t;
    long* fields[] = {&t.hour, &t.minute, &t.second};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != L':')
                throw bad_time();
            ++pos;
        }
        std::size_t end = pos;
        // A sign is accepted in front of each part, so negative parts can come out.
        if (end < text.size() && (text[end] == L'-' || text[end] == L'+'))
            ++end;
        std::size_t const digits = end;
        while (end < text.size() && text[end] >= L'0' && text[end] <= L'9')
            ++end;
        // An empty part, as in "1::3", is refused. Nine digits at most keep the number within a
        // 32-bit long, so stol cannot overflow.
        if (end == digits || end - digits > 9)
            throw bad_time();
        *fields[i] = std::stol(text.substr(pos, end - pos));
        pos = end;
    }
    // Anything after the seconds is refused, even a space.
    if (pos != text.size())
        throw bad_time();
    return t;
}

// Defined here and not in the header, so each N in use needs its own explicit instantiation below;
// without one the program does not link.
template <unsigned N>
std::vector<fields::entry_view<basic_calc_task<N>>> basic_calc_task<N>::field_views()
{
    return fields::views<basic_calc_task>(field_list());
}

// The tasks of 21 points (the model's) and of 6 (КОРДА-42's).
template std::vector<fields::entry_view<calc_task>> calc_task::field_views();
template std::vector<fields::entry_view<basic_calc_task<6>>> basic_calc_task<6>::field_views();

} // namespace kit
