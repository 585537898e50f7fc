#pragma once
// The 24 calculated channels of a КОРДА-53 controller: a formula, a piecewise-linear function of
// time or a table of one argument over a scaled input's settings, and their 271-byte records.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/timestamp.hpp"
#include "family53/calc_formula.hpp"
#include "family53/profile.hpp"
#include "family53/scaled_input.hpp"
#include "model/real.hpp"

namespace kit::family53 {

struct calc_type_definition {
    enum value_type : unsigned { fml = 0, task = 1, tbl = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all();
};

// A piecewise-linear function of time, started and stopped by channels.
class calc_task {
public:
    static constexpr unsigned MIN_POINTS = 1;
    static constexpr unsigned MAX_POINTS = 32;

    struct point {
        unsigned hours = 0, minutes = 0, seconds = 0; // the duration of the stage ending here
        real value = 0.f;
        // The time of a coded point: a code of 0.1 s steps, or of 5 s steps when `slow`.
        unsigned code = 0;
        bool slow = false;

        // A time above 25.5 s goes in 5 s steps, any other in 0.1 s steps, at most 255 steps.
        void set_time(double t);
        unsigned tenths() const { return slow ? code * 50 : code; }
        double time() const { return tenths() / 10.0; }

        // Equal times and values equal at the model's step.
        friend bool operator==(const point& a, const point& b);
        void save(s11n::storage& node) const;
        void load(const s11n::storage& node);

        // The field list's entries, for tools that walk a unit's fields: a coded time is seen in
        // seconds, a time of day is kept by hand.
        static std::vector<kit::fields::entry_view<point>> field_views();
        static auto const& field_list();
        // The value, with its caption.
        void each_real(kit::fields::real_fn const& fn) const;
    };

    unsigned start() const { return start_; }
    void set_start(unsigned c) { start_ = c; }
    unsigned stop() const { return stop_; }
    void set_stop(unsigned c) { stop_ = c; }
    bool is_loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }
    unsigned size() const { return count_; }
    void resize(unsigned n) { count_ = n > MAX_POINTS ? MAX_POINTS : n; }
    point& operator[](unsigned i) { return points_[i]; }
    const point& operator[](unsigned i) const { return points_[i]; }

    // Start, stop, loop flag, count and the active points.
    friend bool operator==(const calc_task& a, const calc_task& b);
    void save(s11n::storage& node) const;
    void load(const s11n::storage& node);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<calc_task>> field_views();

    // Records of owner with `cause` for a start or stop channel the record cannot hold; true when
    // it holds both.
    bool check_held(unit const& owner, unit::validator& v, int cause) const;
    // Records of owner for each value of a point in use that is no number, "Значение %d-й точки"
    // with `cause` plus the point's number; true when all are numbers.
    bool check_finite(unit const& owner, unit::validator& v, int cause) const;

private:
    static auto const& field_list();

    unsigned start_ = 0, stop_ = 0;
    bool loop_ = false;
    std::array<point, MAX_POINTS> points_{};
    unsigned count_ = 1;
};

// A function of one argument sampled at equidistant points of the channel's domain.
class calc_table {
public:
    static constexpr unsigned MIN_POINTS = 2;
    static constexpr unsigned MAX_POINTS = 41;

    bool out_break() const { return out_break_; }
    void set_out_break(bool on) { out_break_ = on; }
    unsigned size() const { return count_; }
    void resize(unsigned n) { count_ = n > MAX_POINTS ? MAX_POINTS : n; }
    real operator[](unsigned i) const { return values_[i]; }
    real& operator[](unsigned i) { return values_[i]; }
    // The X value of point i on the domain [low, high].
    real x(unsigned i, real low, real high) const;

    friend bool operator==(const calc_table& a, const calc_table& b);
    void save(s11n::storage& node) const;
    void load(const s11n::storage& node);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<calc_table>> field_views();
    // As calc_task::check_finite(), for the points in use.
    bool check_finite(unit const& owner, unit::validator& v, int cause) const;

private:
    static auto const& field_list();

    bool out_break_ = false;
    std::array<real, MAX_POINTS> values_{};
    unsigned count_ = 2;
};

class calc_input : public scaled_input {
public:
    static constexpr unsigned RECORD_SIZE = 271;
    // The record whose task points are time codes; its formula room ends at the points' step mask.
    static constexpr unsigned CODED_RECORD_SIZE = 211;
    static constexpr unsigned STEP_MASK_AT = 203;
    // Where a formula starts in a record; the rest of the record is its room.
    static constexpr unsigned FORMULA_START = 44;
    // The cause of the record about a kind the layout's record has no code for.
    static constexpr int TYPE_CAUSE = 4101;

    calc_input();

    // "Расчетный канал Р%02d" of n + 1.
    static std::wstring name(unsigned n);
    std::wstring name() const override { return name(num()); }

    tagged_enum<calc_type_definition> type() const { return type_; }
    void set_type(tagged_enum<calc_type_definition> t) { type_ = t; }
    real init_value() const { return init_value_; }
    void set_init_value(real v) { init_value_ = v; }
    const calc_formula& formula() const { return formula_; }
    void set_formula(const calc_formula& f) { formula_ = f; }
    const calc_task& task() const { return task_; }
    void set_task(const calc_task& t) { task_ = t; }
    const calc_table& table() const { return table_; }
    void set_table(const calc_table& t) { table_ = t; }

    // The field list's entries, for tools that walk a unit's fields; the formula is seen as its text.
    static std::vector<kit::fields::entry_view<calc_input>> field_views();

    // One controller record; a packed formula longer than the record's room is refused.
    void pack(void* record, unsigned size, const firmware_version& version) const;
    void unpack(const void* record, unsigned size, const firmware_version& version);

protected:
    void do_save(s11n::storage& node) const override;
    void do_load(const s11n::storage& node) override;
    void do_validate(validator& v) const override;
    bool do_eq(const input& o) const override;
    std::unique_ptr<input> do_clone() const override { return std::make_unique<calc_input>(*this); }

private:
    static auto const& field_list();

    // The task checks of the coded record.
    void validate_coded(validator& v) const;
    // A task's or a table's points are written in use or not: each value must be a number.
    bool check_points_finite(validator& v) const;

    tagged_enum<calc_type_definition> type_;
    real init_value_ = 0.f;
    calc_formula formula_;
    // Whether the task or the table holds points past its count, as a controller may.
    bool holds_points_past_count() const;

    calc_task task_;
    calc_table table_;
    // The task or the table read from a controller held points past its count: its document keeps
    // them.
    bool held_points_ = false;
};

class calc_inputs : public unit {
public:
    // Room for the largest layout; the module's layout has count() of them.
    static constexpr unsigned MAX_CALC = 24;
    static unsigned count() { return std::min(module_profile().calcs, MAX_CALC); }

    calc_inputs();
    calc_inputs(const calc_inputs& o);
    calc_inputs& operator=(const calc_inputs& o);

    std::wstring name() const override { return L"Расчетные каналы"; }
    unsigned size() const { return count(); }
    calc_input& operator[](unsigned i) { return items_[i]; }
    const calc_input& operator[](unsigned i) const { return items_[i]; }
    friend bool operator==(const calc_inputs& a, const calc_inputs& b);

private:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(const s11n::storage& node) override;
    void do_validate(validator& v) const override;

    std::array<calc_input, MAX_CALC> items_;
};

} // namespace kit::family53
