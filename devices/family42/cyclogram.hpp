#pragma once
// The КОРДА-42 cyclogram: five stages, each with a duration in steps, a following stage, four
// conditional jumps and five maps that drive inputs, outputs and loops at given steps; on types
// without loops the maps drive channels alone.

#include "model/field_views.hpp"
#include "family42/profile.hpp"
#include "family42/regulators.hpp"
#include "model/bytes.hpp"
#include "model/real.hpp"
#include "common/unit.hpp"

#include <array>
#include <utility>

namespace kit::family42 {

class device_model;

// What a point does; the titles depend on the kind of channel mapped.
struct cycle_point_definition {
    enum value_type { exclude = 0, include = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    using range = std::pair<entry const*, entry const*>;
    static range all();
    static range out_all();
    static range inp_all();
    static range reg_all();
};

// The caption of a point's action on channel `code` of `dev`: the output table's for an output,
// the loops' for a loop, else the inputs'; empty for an action past the table.
std::wstring stage_action_text(unsigned action, int code, device_model const& dev);

class cyclogram : public unit {
public:
    static constexpr unsigned MAX_STAGES = 5;

    class stage : public unit {
    public:
        // RECORD_SIZE: the bytes this codec lays out with the loops' maps, at most the profile's slot.
        static constexpr unsigned MAX_JUMPS = 4, MAX_MAP_PARAMS = 5, RECORD_SIZE = 67;
        // Causes of the records on the step count and the step length.
        static constexpr int STEP_COUNT_CAUSE = 20, STEP_LEN_CAUSE = 21;

        struct jump {
            // Channel code + 1 of the condition, 0 for no jump; the record keeps it relative to
            // the first output channel.
            unsigned cause = 0;
            unsigned stage = 0;

            void save(s11n::storage& node) const;
            void load(s11n::storage const& node);
            // A record of owner with `cause` for a condition the record cannot hold; true when it
            // holds it.
            bool check_held(unit const& owner, unit::validator& v, device_model const& dev, int cause) const;
            friend bool operator==(jump const&, jump const&) = default;

        private:
            static auto const& field_list();
        };

        class points_map {
        public:
            // RECORD_SIZE with the loops' fields, PLAIN_SIZE without.
            static constexpr unsigned MAX_POINTS = 4, RECORD_SIZE = 12, PLAIN_SIZE = 6;

            struct point {
                tagged_enum<cycle_point_definition> type;
                unsigned step = 1;
                bool active = false;

                void save(s11n::storage& node) const;
                void load(s11n::storage const& node);
                friend bool operator==(point const& a, point const& b)
                {
                    return a.active == b.active && (!a.active || (a.step == b.step && a.type == b.type));
                }
            };

            unsigned chan() const { return chan_; }
            void set_chan(unsigned v) { chan_ = v; }
            unsigned func() const { return func_; }
            void set_func(unsigned v) { func_ = v; }
            reg_mode mode() const { return mode_; }
            void set_mode(reg_mode m) { mode_ = m; }
            bool has_target() const { return has_target_; }
            void set_has_target(bool on) { has_target_ = on; }
            basic_real<float, 3> target() const { return target_; }
            void set_target(basic_real<float, 3> v) { target_ = v; }
            unsigned size() const { return MAX_POINTS; }
            point& operator[](unsigned i) { return points_[i]; }
            point const& operator[](unsigned i) const { return points_[i]; }
            // No point is active.
            bool empty() const;
            // The loop a map of a loop channel drives.
            regulator const* reg(device_model const& dev) const;
            // Whether the map has no loops' fields; the bytes of its record.
            bool is_plain() const { return plain_; }
            void set_plain(bool on) { plain_ = on; }
            unsigned record_size() const { return plain_ ? PLAIN_SIZE : RECORD_SIZE; }

            void pack(byte_t* r, device_model const& dev) const;
            void unpack(byte_t const* r, device_model const& dev);
            void save(s11n::storage& node) const;
            void load(s11n::storage const& node);

            // Records of owner with `cause` for each channel the map's record cannot hold; true
            // when it holds them all.
            bool check_held(unit const& owner, unit::validator& v, device_model const& dev, int cause) const;

            friend bool operator==(points_map const& a, points_map const& b);

        private:
            static auto const& field_list();

            unsigned chan_ = 0;
            unsigned func_ = 0;
            reg_mode mode_;
            bool has_target_ = false;
            basic_real<float, 3> target_ = 0.f;
            std::array<point, MAX_POINTS> points_{};
            bool plain_ = false;
        };

        using jumps_t = std::array<jump, MAX_JUMPS>;
        using maps_t = std::array<points_map, MAX_MAP_PARAMS>;

        std::wstring name() const override;

        bool is_enabled() const { return enabled_; }
        void set_enabled(bool on) { enabled_ = on; }
        bool is_infinite() const { return infinite_; }
        void set_infinite(bool on) { infinite_ = on; }
        unsigned step_count() const { return step_count_; }
        void set_step_count(unsigned v) { step_count_ = v; }
        unsigned step_len() const { return step_len_; }
        void set_step_len(unsigned v) { step_len_ = v; }
        // Whether an infinite stage keeps the step count and step length its controller's record
        // holds (a stage made infinite there after it ran finite), to write them back; otherwise
        // an infinite stage writes none.
        bool is_length_held() const { return length_held_; }
        void set_length_held(bool on) { length_held_ = on; }
        // What the record's step count and step length hold: a finite stage's, or the ones an
        // infinite stage keeps from its controller.
        bool writes_length() const { return !infinite_ || (length_held_ && (step_count_ != 0 || step_len_ != 0)); }
        // What a stored file held of the waiting stage the load took enabled and infinite
        // ("выключена", "конечна", ...), or null; neither saved nor compared.
        wchar_t const* held_in_file() const { return held_in_file_; }
        void set_held_in_file(wchar_t const* held) { held_in_file_ = held; }
        unsigned next() const { return next_; }
        void set_next(unsigned v) { next_ = v; }
        jumps_t const& jumps() const { return jumps_; }
        void set_jumps(jumps_t const& j) { jumps_ = j; }
        maps_t const& maps() const { return maps_; }
        maps_t& maps() { return maps_; }
        bool is_jumps_empty() const;
        // Maps without the loops' fields, and the bytes of the record they make.
        void set_plain(bool on);
        unsigned record_size() const { return 7 + MAX_MAP_PARAMS * maps_[0].record_size(); }

        void pack(byte_t* r, unsigned size, device_model const& dev) const;
        void unpack(byte_t const* r, unsigned size, device_model const& dev);

        friend bool operator==(stage const& a, stage const& b);

    private:
        void do_read(protocol&) override {}
        void do_write(protocol&) const override {}
        void do_verify(protocol&) const override {}
        void do_save(s11n::storage& node) const override;
        void do_load(s11n::storage const& node) override;
        void do_validate(validator& v) const override;
        // Validation of the stage, in use or not.
        void validate_in(validator& v, bool on) const;
        // The jumps and the maps with their points, each list as long as the record's, told where
        // the file holds another number.
        void load_jumps_and_maps(s11n::storage const& node);

        static auto const& field_list();

    public:
        // Records of what the stage's record cannot hold, for a stage of a cyclogram out of use,
        // which is written all the same.
        void validate_held(validator& v) const { validate_in(v, false); }

        // The field list's entries, for tools that walk a unit's fields.
        static std::vector<kit::fields::entry_view<stage>> field_views();

    private:
        bool enabled_ = false;
        bool infinite_ = true;
        unsigned step_count_ = 1;
        unsigned step_len_ = 1;
        bool length_held_ = false;
        wchar_t const* held_in_file_ = nullptr;
        unsigned next_ = 0;
        jumps_t jumps_{};
        maps_t maps_{};
    };

    explicit cyclogram(profile const& prof);
    cyclogram(cyclogram const& o);
    cyclogram& operator=(cyclogram const& o);

    static std::wstring name(unsigned) { return L"Циклограмма"; }
    std::wstring name() const override { return name(0); }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_arch() const { return arch_; }
    void set_arch(bool on) { arch_ = on; }
    // The pause mode is allowed, where the profile's stages are plain.
    bool is_pause() const { return pause_; }
    void set_pause(bool on) { pause_ = on; }
    unsigned size() const { return MAX_STAGES; }
    stage& operator[](unsigned i) { return stages_[i]; }
    stage const& operator[](unsigned i) const { return stages_[i]; }

    friend bool operator==(cyclogram const& a, cyclogram const& b);

private:
    // Stage i against the controller's or another cyclogram's, as the controller runs them.
    bool same_stage(unsigned i, stage const& other) const;
    bool same_stage(unsigned i, stage const& mine, stage const& other) const;
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    // Numbers the stages; the waiting stage is always enabled and without end.
    void init();

    profile const* prof_;
    bool enabled_ = false;
    bool pause_ = false;
    bool arch_ = false;
    std::array<stage, MAX_STAGES> stages_;
};

} // namespace kit::family42
