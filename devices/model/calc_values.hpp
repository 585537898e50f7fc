#pragma once
// Parameters of the table, hand-entry and time-function kinds of calculated inputs.

#include "model/real.hpp"
#include "model/storage.hpp"
#include "model/text.hpp"
#include "common/s11n/storage.hpp"
#include "common/timestamp.hpp"

#include <algorithm>
#include <string>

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

private:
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

private:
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

    void save(s11n::storage& node) const
    {
        node.put(L"start", start_);
        node.put(L"stop", stop_);
        node.put(L"loop", loop_);
        for (unsigned i = 0; i < size_; ++i) {
            auto& p = node.put_child(L"point");
            p.put(L"time", time_text(points_[i].time), true);
            put_real(p, L"value", points_[i].value);
        }
    }
    // The points of the document, at most N; size is their number.
    void load(s11n::storage const& node)
    {
        node.get(L"start", start_);
        node.get(L"stop", stop_);
        node.get(L"loop", loop_);
        unsigned n = 0;
        for (auto it = node.begin(); it != node.end() && n < MAX_POINTS; ++it)
            if (it->name() == L"point") {
                point p;
                std::wstring text;
                float v = 0;
                it->get(L"time", text, true);
                it->get(L"value", v, true);
                p.time = parse_time(text);
                p.value = v;
                points_[n++] = p;
            }
        size_ = n;
    }

    friend bool operator==(basic_calc_task const& a, basic_calc_task const& b)
    {
        return a.start_ == b.start_ && a.stop_ == b.stop_ && a.loop_ == b.loop_ && a.size_ == b.size_
               && std::equal(a.points_, a.points_ + a.size_, b.points_);
    }

private:
    unsigned start_ = 0;
    unsigned stop_ = 0;
    bool loop_ = false;
    point points_[MAX_POINTS];
    unsigned size_ = MIN_POINTS;
};

using calc_task = basic_calc_task<21>;

} // namespace kit
