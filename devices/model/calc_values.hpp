#pragma once
// Parameters of the table, hand-entry and time-function kinds of calculated inputs.

#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/reals.hpp"
#include "model/real.hpp"
#include "model/storage.hpp"
#include "model/text.hpp"
#include "common/s11n/storage.hpp"
#include "common/timestamp.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace kit {

class calc_table {
public:
    static constexpr unsigned MIN_POINTS = 2;
    static constexpr unsigned MAX_POINTS = 40;

    unsigned size() const { return size_; }
    void resize(unsigned n) { size_ = n < MAX_POINTS ? n : MAX_POINTS; }
    real operator[](unsigned i) const { return points_[i]; }
    real& operator[](unsigned i) { return points_[i]; }
    bool out_break() const { return out_break_; }
    void set_out_break(bool on) { out_break_ = on; }

    // Abscissa of point i with the points spread evenly over [low, high]; size must be 2 or more.
    float x(unsigned i, float low, float high) const;

    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);

    friend bool operator==(calc_table const& a, calc_table const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<fields::entry_view<calc_table>> field_views();
    // The points in use, with their caption.
    void each_real(fields::real_fn const& fn) const;

private:
    static auto const& field_list();

    bool out_break_ = false;
    real points_[MAX_POINTS] = {};
    unsigned size_ = MIN_POINTS;
};

class calc_const {
public:
    static constexpr unsigned MIN_POINTS = 2;
    static constexpr unsigned MAX_POINTS = 20;

    struct point {
        std::wstring title;
        real value = 0.f;
        static constexpr unsigned TITLE_LEN = 16;
        // Titles count alike when the controller's field holds them alike.
        friend bool operator==(point const& a, point const& b)
        {
            return same_text(a.title, b.title, TITLE_LEN) && a.value == b.value;
        }
    };

    unsigned size() const { return size_; }
    void resize(unsigned n) { size_ = n < MAX_POINTS ? n : MAX_POINTS; }
    point const& operator[](unsigned i) const { return points_[i]; }
    point& operator[](unsigned i) { return points_[i]; }
    bool list_only() const { return list_only_; }
    void set_list_only(bool on) { list_only_ = on; }
    real step_val() const { return step_val_; }
    void set_step_val(real v) { step_val_ = v; }

    // Longest title among the points in use; 0 unless list_only.
    unsigned get_max_name() const;
    // Widest "%g" value among the points in use, one more for a value without a sign; 0 unless list_only.
    unsigned get_max_val_len() const;

    void save(s11n::storage& node) const;
    void load(s11n::storage const& node);

    friend bool operator==(calc_const const& a, calc_const const& b);

    // The step and the values of the points in use, with their captions.
    void each_real(fields::real_fn const& fn) const;

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<fields::entry_view<calc_const>> field_views();

private:
    static auto const& field_list();

    point points_[MAX_POINTS];
    unsigned size_ = MIN_POINTS;
    bool list_only_ = false;
    real step_val_ = 1.f;
};

// "hh:mm:ss", each field at least two digits.
std::wstring time_text(timestamp::time const& t);
// Three integers separated by ':' and nothing else; otherwise a boost::bad_lexical_cast whose
// text is "bad cast".
timestamp::time parse_time(std::wstring const& text);

// A function of time given by up to N points.
template <unsigned N>
class basic_calc_task {
public:
    static constexpr unsigned MIN_POINTS = 1;
    static constexpr unsigned MAX_POINTS = N;

    struct point {
        timestamp::time time;
        real value = 0.f;
        friend bool operator==(point const& a, point const& b)
        {
            return a.time.hour == b.time.hour && a.time.minute == b.time.minute && a.time.second == b.time.second
                   && a.value == b.value;
        }
    };

    unsigned start() const { return start_; }
    void set_start(unsigned n) { start_ = n; }
    unsigned stop() const { return stop_; }
    void set_stop(unsigned n) { stop_ = n; }
    bool is_loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }
    unsigned size() const { return size_; }
    void resize(unsigned n) { size_ = n < MAX_POINTS ? n : MAX_POINTS; }
    point const& operator[](unsigned i) const { return points_[i]; }
    point& operator[](unsigned i) { return points_[i]; }

    // Records of owner with `cause` for a start or stop channel that its place in the record,
    // `width` bits, cannot hold; true when it holds both.
    bool check_held(int width, unit const& owner, unit::validator& v, int cause) const
    {
        return fields::check_held_in(field_list(), *this, width, owner, v, cause);
    }

    // Start, stop, loop flag and the points, as many as the task has (at most N).
    void save(s11n::storage& node) const { field_list().save(*this, node); }
    void load(s11n::storage const& node) { field_list().load(*this, node); }

    // Start, stop, loop flag, count and the points in use.
    friend bool operator==(basic_calc_task const& a, basic_calc_task const& b) { return field_list().equal(a, b); }

    // The field list's entries, for tools that walk a unit's fields; a point's time is kept by hand
    // (model/calc_values.cpp).
    static std::vector<fields::entry_view<basic_calc_task>> field_views();
    // The values of the points in use, with their caption.
    void each_real(fields::real_fn const& fn) const { fields::each_real(field_list(), *this, fn); }

private:
    unsigned start_ = 0;
    unsigned stop_ = 0;
    bool loop_ = false;
    point points_[MAX_POINTS];
    unsigned size_ = MIN_POINTS;

    // A start or stop channel, packed by hand into as many bits as the family's record gives it.
    struct chan_place {
        static constexpr bool placed = false;
        fields::held_range held(int width) const { return {0, (1ll << width) - 1}; }
    };

    static auto const& field_list()
    {
        using namespace fields;
        auto const put = [](s11n::storage& node, wchar_t const* key, timestamp::time const& t) {
            node.put(key, time_text(t), true);
        };
        auto const get = [](s11n::storage const& node, wchar_t const* key, timestamp::time& t) {
            std::wstring text;
            node.get(key, text, true);
            t = parse_time(text);
        };
        auto const same_time = [](timestamp::time const& a, timestamp::time const& b) {
            return a.hour == b.hour && a.minute == b.minute && a.second == b.second;
        };
        static auto const list = make(
            field(L"start", &basic_calc_task::start_).at(chan_place{}).named(L"Старт"),
            field(L"stop", &basic_calc_task::stop_).at(chan_place{}).named(L"Стоп"),
            field(L"loop", &basic_calc_task::loop_).named(L"Циклический"),
            counted_of(
                L"point", &basic_calc_task::points_, &basic_calc_task::size_, MIN_POINTS, MAX_POINTS,
                field(L"time", &point::time).named(L"Длительность этапа").stored(put, get).eq(same_time).required(),
                field(L"value", &point::value).named(L"Значение").real().required())
                .checked_reals(L"Значение задания", 0));
        return list;
    }
};

using calc_task = basic_calc_task<21>;

} // namespace kit
