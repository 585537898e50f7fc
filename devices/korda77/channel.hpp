#pragma once
// A reference to one channel of a КОРДА-77, held as its id: inputs 0-71, outputs 72-141, timers
// 142-151, network channels 152-215 and algorithm blocks 216-251.

#include "common/unit.hpp"
#include "profile.hpp"

#include <optional>
#include <string>
#include <utility>

namespace kit::family42 {
class input;
class scaled_input;
} // namespace kit::family42

namespace kit::family77 {
class timer;
}

namespace korda77 {

using namespace ::kit;

class korda77;
class output;

class channel {
public:
    static constexpr int INPUTS = map.ids.inputs, OUTPUTS = map.ids.outputs, TIMERS = map.ids.timers,
                         NETS = map.ids.nets, ALGS = map.ids.algs, END = map.ids.end;
    static constexpr int FIRST_MODULE_OUTPUT = map.ids.first_module_output, COMPACT_SHIFT = map.ids.compact_shift,
                         ALGS_LAST_BLOCK = int(map.counts.algo_blocks) - 1;

    explicit channel(int id = -1) : id_(id) {}
    explicit channel(family42::input const& in);
    explicit channel(output const& o);

    static channel as_inp(int id) { return channel(id); }
    static channel as_out(int n) { return channel(OUTPUTS + n); }
    static channel as_tmr(int n) { return channel(TIMERS + n); }
    static channel as_net(int n) { return channel(NETS + n); }
    static channel as_alg(int n) { return channel(ALGS + n); }

    int number() const { return id_; }
    // The id of a compact number (no lamps, no sound output), and back.
    static int number(int compact) { return compact < OUTPUTS ? compact : compact + COMPACT_SHIFT; }
    static int number_filtered(int id) { return id < FIRST_MODULE_OUTPUT ? id : id - COMPACT_SHIFT; }
    int number_filtered() const { return number_filtered(id_); }

    bool is_inp() const { return id_ >= INPUTS && id_ < OUTPUTS; }
    bool is_out() const { return id_ >= OUTPUTS && id_ < TIMERS; }
    bool is_tmr() const { return id_ >= TIMERS && id_ < NETS; }
    bool is_net() const { return id_ >= NETS && id_ < ALGS; }
    bool is_alg() const { return id_ >= ALGS && id_ < END; }

    // The module and index of an input id under the device's modification.
    std::optional<std::pair<unsigned, unsigned>> input_position(korda77 const& dev) const;
    family42::input const* inp(korda77 const& dev) const;
    // The input as a measuring channel: none for a contact input or an analog output.
    family42::scaled_input const* scaled(korda77 const& dev) const;
    family77::timer const* tmr(korda77 const& dev) const;
    // The list index of an output id: a narrow case has no lamps 8-23.
    std::optional<unsigned> output_index(korda77 const& dev) const;
    output const* out(korda77 const& dev) const;
    // Gives an output id that exists the settings of `o`.
    void set_out(korda77& dev, output const& o) const;

    bool is_exists(korda77 const& dev) const;
    bool is_enabled(korda77 const& dev) const;
    bool is_dsc(korda77 const& dev) const;
    std::wstring name(korda77 const& dev) const;
    // The name from the id alone; "нет" for no channel.
    std::wstring global_name() const;
    static std::wstring net_name(int n);
    static std::wstring alg_name(int n);
    // "ЛАМПА А01", "Выход ЗВ", "Выход W01" by the offset in the wide-case numbering.
    static std::wstring out_name(int n);

    // A reference `owner` makes: the channel exists (an error), is enabled and, when it is a
    // measuring input, has the set points of `mask` enabled (records of `type`).
    bool check(unit const& owner, unit::validator& v, int cause, std::wstring const& prefix,
               unit::validator::record::type_t type, unsigned mask) const;

private:
    bool check_set_points(unit const& owner, unit::validator& v, int cause, std::wstring const& prefix,
                          unit::validator::record::type_t type, unsigned mask) const;

    int id_;
};

} // namespace korda77
