#pragma once
// The cyclogram: 20 stages, each running for a time or without end, repeating, passing to a
// next stage and firing commands at its control points.

#include "model/field_views.hpp"
#include "model/bytes.hpp"
#include "model/device_body.hpp"
#include "common/tagged_enum.hpp"
#include "common/timestamp.hpp"
#include "common/unit.hpp"

#include <array>
#include <string>

namespace kit {

class control_device;

struct event_point_type_definition {
    enum value_type { time, event, finish };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<entry const*, entry const*> all();
};

class stage : public unit {
public:
    static constexpr unsigned MAX_POINTS = 50;
    static constexpr unsigned RECORD_SIZE = 224;

    struct point {
        tagged_enum<event_point_type_definition> type;
        unsigned command_num = 0;
        // Channel number of the output whose event fires the point (the first output's + output), 0
        // for none.
        unsigned out_num = 0;
        timestamp::time time;

        void save(s11n::storage& node) const;
        void load(s11n::storage const& node);
        // Equal types and command numbers, and the time, output or nothing by type.
        friend bool operator==(point const& a, point const& b);
    };

    std::wstring name() const override;

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    std::wstring const& pos() const { return pos_; }
    // Where the module asks for it, the text as the controller will show it.
    void set_pos(std::wstring const& t);
    bool is_infinite() const { return infinite_; }
    void set_infinite(bool on) { infinite_ = on; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    unsigned step_count() const { return step_count_; }
    void set_step_count(unsigned v) { step_count_ = v; }
    timestamp::time const& duration() const { return duration_; }
    void set_duration(timestamp::time const& t) { duration_ = t; }
    // Whether an infinite stage keeps the repetitions and duration its controller's record holds
    // (a stage made infinite there after it ran finite), to write them back; otherwise an infinite
    // stage writes none.
    bool is_length_held() const { return length_held_; }
    void set_length_held(bool on) { length_held_ = on; }
    // What the record's repetitions and duration hold: a finite stage's, or the ones an infinite
    // stage keeps from its controller.
    bool writes_length() const;
    // 0 none, k for stage k - 1.
    unsigned next() const { return next_; }
    void set_next(unsigned v) { next_ = v; }
    // The point count of the record; the points in use follow it (at most 50), and it follows them.
    unsigned point_cnt() const { return point_cnt_; }
    void set_point_cnt(unsigned v)
    {
        point_cnt_ = v;
        size_ = v < MAX_POINTS ? v : MAX_POINTS;
    }

    unsigned size() const { return size_; }
    void resize(unsigned n) { set_point_cnt(n < MAX_POINTS ? n : MAX_POINTS); }
    point& operator[](unsigned i) { return points_[i]; }
    point const& operator[](unsigned i) const { return points_[i]; }

    void pack(byte_t* rec, unsigned size, control_device const* dev = nullptr) const;
    void unpack(byte_t const* rec, unsigned size, control_device const* dev = nullptr);

    // The stage as its record gives it back, for comparing with the controller's.
    stage held() const;

    friend bool operator==(stage const& a, stage const& b);

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    static auto const& field_list();

public:
    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<stage>> field_views();

private:
    bool enabled_ = false;
    std::wstring pos_;
    bool infinite_ = false;
    bool arch_ = false;
    unsigned step_count_ = 0;
    timestamp::time duration_{0, 0, 1};
    bool length_held_ = false;
    unsigned next_ = 0;
    unsigned point_cnt_ = 0;
    std::array<point, MAX_POINTS> points_;
    unsigned size_ = 0;
};

class cyclogram : public unit {
public:
    static constexpr unsigned MAX_STAGES = 20;

    cyclogram();
    cyclogram(cyclogram const& o);
    cyclogram& operator=(cyclogram const& o);

    std::wstring name() const override { return name(0); }
    static std::wstring name(unsigned) { return L"Циклограмма"; }

    unsigned size() const { return MAX_STAGES; }
    stage& operator[](unsigned i) { return stages_[i]; }
    stage const& operator[](unsigned i) const { return stages_[i]; }

    friend bool operator==(cyclogram const& a, cyclogram const& b) { return a.stages_ == b.stages_; }

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void number();

    std::array<stage, MAX_STAGES> stages_;
};

// The controller's cyclogram as a write finds it; the controller re-initialises its cyclogram
// when the write changed it.
std::unique_ptr<device_body::present_state> read_present_cycle(protocol& p);
void reinit_changed_cycle(protocol& p, device_body::present_state const* present, cyclogram const& written);

} // namespace kit
