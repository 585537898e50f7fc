#pragma once
// The cyclogram: 13 stages with their timing, jumps and channel actions, and
// three flags kept in the general settings block.

#include "model/field_views.hpp"
#include "model/fields/held.hpp"
#include "common/tagged_enum.hpp"
#include "common/timestamp.hpp"
#include "common/unit.hpp"
#include "family53/profile.hpp"
#include "family53/version.hpp"
#include "model/bytes.hpp"
#include "model/control_enums.hpp"
#include "model/real.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <string>

namespace kit::family53 {

class family_device;

// What a point of a channel map does; the titles depend on the kind of the
// channel.
struct cycle_point_definition {
    enum value_type { none, zero_blk, one_all, inv_rest };
    using tag_type = default_tag_type;
    using entry = tagged_enum_entry<value_type, tag_type>;
    using range = std::pair<entry const*, entry const*>;
    // The titles for inputs.
    static range all();
    static range inp_all();
    static range out_all();
    // Without inv_rest.
    static range reg_all();
};

class cyclogram : public unit {
public:
    // Room for the largest layout; the module's layout has count() of them.
    static constexpr unsigned MAX_STAGES = 13;
    static unsigned count() { return std::min(module_profile().stages, MAX_STAGES); }

    class stage : public unit {
    public:
        static constexpr unsigned MAX_JUMPS = 12;
        static constexpr unsigned MAX_MAP_PARAMS = 12;
        static constexpr unsigned RECORD_SIZE = 544;
        static constexpr unsigned POS_SIZE = 19;
        // The causes of the records about a time the record cannot hold: the start, and point k
        // of map i at POINT_TIME_CAUSE + MAX_POINTS * i + k.
        static constexpr int START_CAUSE = 63;
        static constexpr int POINT_TIME_CAUSE = 64;
        // The stage's record in the module's layout: the maps' from byte 52.
        static unsigned record_size();

        struct jump {
            // Channel number + 1 of the triggering channel, 0 for no jump.
            unsigned cause = 0;
            unsigned stage = 0;
            friend bool operator==(jump const&, jump const&) = default;
        };

        class points_map {
        public:
            static constexpr unsigned MAX_POINTS = 12;
            static constexpr unsigned RECORD_SIZE = 41;
            // The map's record in the module's layout: without a function word 2 bytes shorter.
            static unsigned record_size();

            struct point {
                tagged_enum<cycle_point_definition> type;
                timestamp::time time;
                friend bool operator==(point const&, point const&) = default;
            };

            unsigned chan() const { return chan_; }
            void set_chan(unsigned v) { chan_ = v; }
            unsigned func() const { return func_; }
            void set_func(unsigned v) { func_ = v; }
            // The regulator's mode and target for the stage, on layouts whose maps carry them.
            reg_mode mode() const { return mode_; }
            void set_mode(reg_mode m) { mode_ = m; }
            bool has_target() const { return has_target_; }
            void set_has_target(bool on) { has_target_ = on; }
            basic_real<float, 2> target() const { return target_; }
            void set_target(basic_real<float, 2> v) { target_ = v; }
            unsigned size() const { return MAX_POINTS; }
            point& operator[](unsigned i) { return points_[i]; }
            point const& operator[](unsigned i) const { return points_[i]; }
            // No point does anything.
            bool empty() const;

            // The word at 39 holds the function channel rather than the target: the map drives a
            // regulator of the device whose task is the cyclogram, in the mode "casc_prog".
            bool takes_func(family_device const* dev) const;
            // The map as its record gives it back: the function channel where the word holds it,
            // else the target.
            points_map held(family_device const* dev) const;

            void pack(byte_t* rec, family_device const* dev = nullptr) const;
            void unpack(byte_t const* rec, family_device const* dev = nullptr);
            void save(s11n::storage& node) const;
            void load(s11n::storage const& node);

            // Records of owner, as map n of its stage, for each value the map's record cannot hold,
            // whether the stage is in use or not; true when it holds them all.
            bool check_held(unit const& owner, unit::validator& v, family_device const& dev, int n,
                            fields::held_scope scope) const;

            friend bool operator==(points_map const& a, points_map const& b);

        private:
            static auto const& field_list();

            // Channel numbers + 1 of the channel acted on and of the function
            // channel; 0 for none.
            unsigned chan_ = 0;
            unsigned func_ = 0;
            reg_mode mode_;
            bool has_target_ = false;
            basic_real<float, 2> target_ = 0.f;
            std::array<point, MAX_POINTS> points_{};
        };

        std::wstring name() const override;
        // The name, then " - " and the stage's own text when that is not blank.
        std::wstring full_name() const;

        bool is_enabled() const { return enabled_ || num() == 0; }
        void set_enabled(bool on) { enabled_ = on; }
        std::wstring const& pos() const { return pos_; }
        void set_pos(std::wstring const& t) { pos_ = t; }
        bool is_arch() const { return arch_; }
        void set_arch(bool on) { arch_ = on; }
        bool is_infinite() const { return infinite_; }
        void set_infinite(bool on) { infinite_ = on; }
        timestamp::time const& length() const { return length_; }
        void set_length(timestamp::time const& t) { length_ = t; }
        unsigned next() const { return next_; }
        void set_next(unsigned v) { next_ = v; }
        bool is_timed() const { return timed_; }
        void set_timed(bool on) { timed_ = on; }
        timestamp::time const& start() const { return start_; }
        void set_start(timestamp::time const& t) { start_ = t; }
        std::bitset<7> days() const { return days_; }
        void set_days(std::bitset<7> d) { days_ = d; }
        std::array<jump, MAX_JUMPS> const& jumps() const { return jumps_; }
        std::array<jump, MAX_JUMPS>& jumps() { return jumps_; }
        void set_jumps(std::array<jump, MAX_JUMPS> const& j) { jumps_ = j; }
        std::array<points_map, MAX_MAP_PARAMS> const& maps() const { return maps_; }
        std::array<points_map, MAX_MAP_PARAMS>& maps() { return maps_; }
        void set_maps(std::array<points_map, MAX_MAP_PARAMS> const& m) { maps_ = m; }

        // No jump has a cause.
        bool is_jumps_empty() const;
        // The stage with its maps as their records give them back.
        stage held(family_device const* dev) const;

        // One 544-byte record; the device tells a map's target from its function channel.
        void pack(void* record, unsigned size, family_device const* dev = nullptr) const;
        void unpack(void const* record, unsigned size, family_device const* dev = nullptr);

        friend bool operator==(stage const& a, stage const& b);

    protected:
        void do_read(protocol&) override {}
        void do_write(protocol&) const override {}
        void do_verify(protocol&) const override {}
        void do_save(s11n::storage& node) const override;
        void do_load(s11n::storage const& node) override;
        void do_validate(validator& v) const override;

    public:
        // Records of what the stage's record cannot hold, for a stage of a cyclogram out of use,
        // which is written all the same.
        void validate_held(validator& v) const { validate_in(v, false); }

    private:
        static auto const& field_list();
        // Validation of the stage, in use or not.
        void validate_in(validator& v, bool on) const;

    public:
        // The field list's entries, for tools that walk a unit's fields.
        static std::vector<kit::fields::entry_view<stage>> field_views();

    private:
        // Next stage and jump targets beyond the stages become the last stage.
        void clamp_stage_refs();

        bool enabled_ = false;
        std::wstring pos_;
        bool arch_ = false;
        bool infinite_ = true;
        timestamp::time length_;
        unsigned next_ = 0;
        bool timed_ = false;
        timestamp::time start_;
        std::bitset<7> days_;
        std::array<jump, MAX_JUMPS> jumps_{};
        std::array<points_map, MAX_MAP_PARAMS> maps_{};
    };

    cyclogram();
    cyclogram(cyclogram const& o);
    cyclogram& operator=(cyclogram const& o);

    static std::wstring name(unsigned) { return L"Циклограмма"; }
    std::wstring name() const override { return name(0); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool can_control() const { return control_; }
    void set_control(bool on) { control_ = on; }
    bool can_pause() const { return pause_; }
    void set_pause(bool on) { pause_ = on; }

    unsigned size() const { return count(); }
    stage& operator[](unsigned i) { return stages_[i]; }
    stage const& operator[](unsigned i) const { return stages_[i]; }

    // The stages pairwise in order, up to the first pair that differs.
    static bool stages_equal(cyclogram const& a, cyclogram const& b);
    friend bool operator==(cyclogram const& a, cyclogram const& b);

protected:
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

private:
    void number();

    bool enabled_ = false;
    bool control_ = false;
    bool pause_ = false;
    std::array<stage, MAX_STAGES> stages_;
};

} // namespace kit::family53
