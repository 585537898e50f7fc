#pragma once
// The lamps and the sound output of a ЗВМ-12/24 signalling unit: each switched by a formula of two
// brackets or by an algorithm of 32 blocks, delayed on and off, in 137-byte records.

#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family77/lamp_set.hpp"
#include "family77/record_list.hpp"
#include "family77/signal_enums.hpp"
#include "model/field_views.hpp"
#include "zvm/profile.hpp"
#include "family77/signal_triggers.hpp"
#include "zvm/zvm_triggers.hpp"
#include "zvm/zvm_general.hpp"
#include "zvm/zvm_inputs.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

// What the outputs ask of their device during an exchange: the connection mode and its list.
class zvm_host {
public:
    virtual ~zvm_host() = default;
    virtual net_mode mode() const = 0;
    virtual zvm_net_inputs const& net_inps() const = 0;
    // The inputs the modification's boards give.
    virtual unsigned input_count() const = 0;
};

// The alarm kinds of the КОРДА-77 group under the unit's own captions.
struct zvm_alarm_type_definition {
    using value_type = alarm_type_definition::value_type;
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

class zvm_output : public list_entry {
public:
    static constexpr unsigned SOUND = map.sound;
    static constexpr unsigned record_size = map.output_record, image_size = map.trigger_image;

    using alarm_t = tagged_enum<zvm_alarm_type_definition>;

    zvm_output();

    // "Лампа А1" .. "Лампа В8" by column and row; "Звук".
    std::wstring name() const override;
    bool is_sound() const { return num() >= SOUND; }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    alarm_t alarm() const { return alarm_; }
    void set_alarm(alarm_t a) { alarm_ = a; }
    delay const& del_on() const { return del_on_; }
    void set_del_on(delay d) { del_on_ = d; }
    delay const& del_off() const { return del_off_; }
    void set_del_off(delay d) { del_off_ = d; }
    bool is_algo() const { return algo_; }
    void set_algo(bool on) { algo_ = on; }
    zvm_formula const& fml() const { return fml_; }
    void set_fml(zvm_formula const& f) { fml_ = f; }
    signal_algo const& alg() const { return alg_; }
    void set_alg(signal_algo const& a) { alg_ = a; }
    // The text of the active trigger.
    std::wstring trigger_str() const { return algo_ ? alg_.str() : fml_.str(); }
    void set_master_mode(bool m);
    // The first input at or past `inputs` that the active trigger names.
    std::optional<unsigned> input_past(unsigned inputs) const;

    void pack(std::uint8_t* record) const;
    // The trigger not chosen by the record keeps what it held. Where given, `dropped` is set when
    // the formula's record holds set points on a discrete network input, which it cannot keep.
    void unpack(std::uint8_t const* record, zvm_host const& host, bool* dropped = nullptr);

    // The active trigger only.
    friend bool operator==(zvm_output const& a, zvm_output const& b);

    // The field list's entries, for tools that walk a unit's fields.
    static std::vector<kit::fields::entry_view<zvm_output>> field_views();

private:
    friend struct zvm_output_fields;

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;

    bool enabled_ = true;
    alarm_t alarm_{alarm_type_definition::pred};
    delay del_on_, del_off_;
    bool algo_ = false;
    zvm_formula fml_;
    signal_algo alg_;
};

struct zvm_output_records {
    static constexpr unsigned record_size = zvm_output::record_size;
    static constexpr bool empty_write = false;
    // The device's connection mode and list, and the exchange that notes what a read changes.
    struct context_t {
        zvm_host const* host;
        protocol* p;
    };
    static context_t context(protocol& p);
    static void pack(zvm_output const& o, std::uint8_t* r, context_t const&) { o.pack(r); }
    static void unpack(zvm_output& o, std::uint8_t const* r, context_t const& c);
};

class zvm_outputs : public lamp_set<zvm_outputs, zvm_output, zvm_output_records> {
public:
    static constexpr unsigned MAX_LAMP_COLS = map.lamp_cols, MAX_LAMP_ROWS = map.lamp_rows;

    explicit zvm_outputs(signal_profile const& p = signal_map);

    std::wstring name() const override { return L"Выходы"; }

    // min(lamps, 24) lamps with the default formulas of `input_count` inputs.
    void setup(unsigned input_count, unsigned lamps);
    // The same for a changed modification from was_inputs inputs, keeping what it leaves valid: a
    // formula goes to its default when it was the default for was_inputs, names an input the
    // change takes away, or its lamp comes into use. An output that an earlier change took from,
    // and that is still as it left it, takes back what it held when this one gives it room again.
    void refit(unsigned was_inputs, unsigned input_count, unsigned lamps);
    // The names of the outputs in use whose formula the user set and refit from was_inputs to
    // input_count inputs replaces with its default: it names an input the change takes away.
    std::vector<std::wstring> formulas_replaced(unsigned was_inputs, unsigned input_count) const;
    // Every lamp in use and the sound output.
    void set_master_mode(bool m);
    // Every lamp and the sound output as they are, for a change of the connection mode.
    using outputs_held = std::array<zvm_output, MAX_LAMPS + 1>;
    outputs_held held() const;
    // After a change of the connection mode from `from` to `to`, the outputs held before it: what
    // the change took (the terms and blocks on network entries) comes back when the mode it was
    // for is chosen again, unless the outputs were changed meanwhile.
    void give_back_mode(outputs_held const& was, int from, int to);
    // What the changes of the modification and of the mode took is no longer given back.
    void forget_taken()
    {
        taken_ = {};
        mode_taken_.reset();
    }

private:
    // An output as a change of the modification found it and as it left it.
    struct taken {
        zvm_output before, left;
    };
    // The outputs as a change of the mode found them, the mode they were for, and as it left them.
    struct mode_taken {
        outputs_held before;
        int mode;
        outputs_held left;
    };
    // Slot i is lamp i, the last one the sound output.
    zvm_output& slot(unsigned s) { return s < MAX_LAMPS ? lamps_[s] : sound_; }
    void init(unsigned input_count);
    void number();
    void give_back(std::array<zvm_output, MAX_LAMPS + 1> const& was, unsigned before, unsigned input_count);

    std::array<std::optional<taken>, MAX_LAMPS + 1> taken_;
    std::optional<mode_taken> mode_taken_;
};

} // namespace zvm
