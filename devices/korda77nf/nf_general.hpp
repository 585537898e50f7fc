#pragma once
// The general settings of a КОРДА-77.НФ valve controller: the two sets of input delays, the sound
// warning, the work modes with the inputs that switch them on, the scenario, the controller's own
// network settings and the passing of its terminal switches upwards. One 18-byte record.

#include "common/protocol_params.hpp"
#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "model/delay.hpp"
#include "model/field_views.hpp"
#include "korda77nf/profile.hpp"

#include <array>
#include <cstdint>
#include <utility>

namespace korda77nf {

using namespace ::kit;

struct sound_type_definition {
    enum value_type { continuos = 0, impulse05 = 1, impulse10 = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct work_mode_definition {
    enum value_type { local = 0, dist = 1, automatic = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

struct scen_type_definition {
    enum value_type { separate = 0, combined = 1 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

using sound_type = tagged_enum<sound_type_definition>;
using work_mode = tagged_enum<work_mode_definition>;
using scen_type = tagged_enum<scen_type_definition>;

class nf_general : public unit {
public:
    static constexpr unsigned record_size = map.general_record;
    static constexpr unsigned modes = map.modes;
    // The causes of the validation records: the network number, the sound time, the channel of
    // each work mode, then the additional number.
    static constexpr int net_number_cause = 1, sound_time_cause = 2;
    static int mode_chan_cause(work_mode m) { return 3 + int(m.value()); }
    static constexpr int korda83_num_cause = 6;

    nf_general();

    std::wstring name() const override { return L"Общие настройки"; }

    delays const& delays_on() const { return delays_on_; }
    void set_delays_on(delays const& d) { delays_on_ = d; }
    delays const& delays_off() const { return delays_off_; }
    void set_delays_off(delays const& d) { delays_off_ = d; }
    bool is_extra_sound_alarm() const { return extra_sound_alarm_; }
    void set_extra_sound_alarm(bool on) { extra_sound_alarm_ = on; }
    // Seconds; 0: no sound warning.
    std::uint32_t sound_time() const { return sound_time_; }
    void set_sound_time(std::uint32_t t) { sound_time_ = t; }
    sound_type sound() const { return sound_; }
    void set_sound(sound_type s) { sound_ = s; }
    bool is_mode(work_mode m) const { return mode_on_[index(m)]; }
    void set_mode(work_mode m, bool on) { mode_on_[index(m)] = on; }
    // The input that switches the mode on: 0 none, n the n-th input.
    std::uint32_t mode_chan(work_mode m) const { return mode_chan_[index(m)]; }
    void set_mode_chan(work_mode m, std::uint32_t n) { mode_chan_[index(m)] = n; }
    scen_type scen() const { return scen_; }
    void set_scen(scen_type s) { scen_ = s; }
    bool is_ctrl_enabled() const { return ctrl_enabled_; }
    void set_ctrl_enabled(bool on) { ctrl_enabled_ = on; }
    bool is_mode_change_enabled() const { return mode_change_enabled_; }
    void set_mode_change_enabled(bool on) { mode_change_enabled_ = on; }
    bool is_prev_valves() const { return prev_valves_; }
    void set_prev_valves(bool on) { prev_valves_ = on; }
    protocol::params const& net_params() const { return net_params_; }
    void set_net_params(protocol::params const& p) { net_params_ = p; }
    bool use_as_korda83() const { return as_korda83_; }
    void set_as_korda83(bool on) { as_korda83_ = on; }
    std::uint8_t korda83_num() const { return korda83_num_; }
    void set_korda83_num(std::uint8_t n) { korda83_num_ = n; }

    // The local mode's outputs' inputs travel only while it is permitted; so do the automatic
    // mode's, unless the interface controls the valves.
    bool local_permitted() const { return is_mode(work_mode_definition::local); }
    bool auto_inputs_travel() const { return is_mode(work_mode_definition::automatic) && !ctrl_enabled_; }

    std::array<unsigned char, record_size> pack() const;
    void unpack(unsigned char const* rec);

    // What the record carries: the sound type always, the sound time only while the extra sound
    // alarm is off.
    friend bool operator==(nf_general const& a, nf_general const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<nf_general>> field_views();

private:
    friend struct nf_general_fields;

    static unsigned index(work_mode m) { return unsigned(m.value()); }

    void do_validate(validator& v) const override;
    void do_read(protocol& p) override;
    void do_write(protocol& p) const override;
    void do_verify(protocol& p) const override;
    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;

    delays delays_on_, delays_off_;
    bool extra_sound_alarm_ = false;
    std::uint32_t sound_time_ = 0;
    sound_type sound_{sound_type_definition::continuos};
    std::array<bool, modes> mode_on_{true, true, true};
    std::array<std::uint32_t, modes> mode_chan_{};
    scen_type scen_{scen_type_definition::separate};
    bool ctrl_enabled_ = false;
    bool mode_change_enabled_ = false;
    bool prev_valves_ = false;
    protocol::params net_params_;
    bool as_korda83_ = false;
    std::uint8_t korda83_num_ = 0;
};

} // namespace korda77nf
