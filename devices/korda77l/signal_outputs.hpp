#pragma once
// The lamp outputs and the sound output of a КОРДА-77 group signalling controller: three
// priorities each, triggered by an algorithm or a formula, with colour, archiving, alarm and
// acknowledgement kinds and two delays, in 804-byte records of three 268-byte priority blocks.

#include "common/unit.hpp"
#include "family77/lamp_set.hpp"
#include "family77/lamps.hpp"
#include "family77/record_list.hpp"
#include "family77/signal_enums.hpp"
#include "family77/signal_profile.hpp"
#include "korda77l/profile.hpp"
#include "family77/signal_triggers.hpp"
#include "model/delay.hpp"
#include "model/field_views.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace korda77l {

using namespace ::kit;
using namespace ::kit::family77;

class signal_host;

class signal_output : public list_entry {
public:
    static constexpr unsigned MAX_PRIORS = map.priors, SOUND = map.sound;
    static constexpr unsigned RECORD_SIZE = map.output_record, PRIOR_SIZE = map.prior_record,
                              IMAGE_SIZE = map.trigger_image;

    using delay = basic_delay<delay_traits>;
    using color_t = tagged_enum<lamp_color_definition>;
    using alarm_t = tagged_enum<alarm_type_definition>;
    using kvit_t = tagged_enum<kvit_type_definition>;

    std::wstring name() const override { return lamp::name(num()); }
    bool is_sound() const { return num() == SOUND; }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_fenabled(unsigned p) const { return pr_[p].fenabled; }
    void set_fenabled(unsigned p, bool on) { pr_[p].fenabled = on; }
    color_t color(unsigned p) const { return pr_[p].color; }
    void set_color(unsigned p, color_t c) { pr_[p].color = c; }
    bool is_arch(unsigned p) const { return pr_[p].arch; }
    void set_arch(unsigned p, bool on) { pr_[p].arch = on; }
    alarm_t alarm(unsigned p) const { return pr_[p].alarm; }
    void set_alarm(unsigned p, alarm_t a) { pr_[p].alarm = a; }
    kvit_t kvit(unsigned p) const { return pr_[p].kvit; }
    void set_kvit(unsigned p, kvit_t k) { pr_[p].kvit = k; }
    delay del_on(unsigned p) const { return pr_[p].del_on; }
    void set_del_on(unsigned p, delay d) { pr_[p].del_on = d; }
    delay del_off(unsigned p) const { return pr_[p].del_off; }
    void set_del_off(unsigned p, delay d) { pr_[p].del_off = d; }
    bool is_algo(unsigned p) const { return pr_[p].algo; }
    void set_algo(unsigned p, bool on) { pr_[p].algo = on; }
    signal_formula const& fml(unsigned p) const { return pr_[p].fml; }
    void set_fml(unsigned p, signal_formula const& f) { pr_[p].fml = f; }
    signal_algo const& alg(unsigned p) const { return pr_[p].alg; }
    void set_alg(unsigned p, signal_algo const& a) { pr_[p].alg = a; }
    // The text of the active trigger.
    std::wstring trigger_str(unsigned p) const;

    void pack(std::uint8_t* record) const;
    // Where given, `dropped` is set when a formula's record holds set points on a discrete network
    // or external input, which the formula cannot keep.
    void unpack(std::uint8_t const* record, signal_host const& host, bool* dropped = nullptr);
    // The section of the configuration report.
    void report(std::ostream& os) const;

    // Two disabled outputs are alike; else the enabled priorities and their active triggers.
    friend bool operator==(signal_output const& a, signal_output const& b);

    static std::vector<kit::fields::entry_view<signal_output>> field_views();

private:
    friend struct signal_output_fields;

    struct prior {
        bool fenabled = false;
        color_t color{lamp_color_definition::green};
        bool arch = false;
        alarm_t alarm{alarm_type_definition::pred};
        kvit_t kvit{kvit_type_definition::no};
        delay del_on, del_off;
        bool algo = false;
        signal_formula fml;
        signal_algo alg;
    };

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    void check_algo(validator& v, unsigned p, signal_host const& host) const;
    void check_formula(validator& v, unsigned p, signal_host const& host) const;

    bool enabled_ = true;
    std::array<prior, MAX_PRIORS> pr_;
};

// How a formula's image reads by the host's channels: discrete terms and set points share an image
// bit, the channel types decide.
formula_core::kind_fn formula_kinds(signal_host const& host);

// The records the device's channel types decide when they are read; writing needs no device.
// A read notes the delays the outputs cannot hold as the controller gives them.
struct signal_output_records {
    struct context_t {
        signal_host const* host;
        protocol* p;
    };
    static constexpr unsigned record_size = signal_output::RECORD_SIZE;
    static constexpr bool empty_write = true;
    static context_t context(protocol& p);
    static void pack(signal_output const& o, std::uint8_t* r, context_t) { o.pack(r); }
    static void unpack(signal_output& o, std::uint8_t const* r, context_t c);
};

class signal_outputs : public lamp_set<signal_outputs, signal_output, signal_output_records> {
public:
    // The preset of a new configuration.
    explicit signal_outputs(signal_profile const& p);

    std::wstring name() const override { return L"Выходы"; }

    // At most 24 lamps; the sound output's first priority switches on by the inputs 1..inputs,
    // and more than 24 inputs throw std::invalid_argument.
    void setup(unsigned inputs, unsigned lamps);
    // The same for a modification changed from `from` inputs to `to`: the sound's formula is rebuilt
    // only when the count changes, and its switch stays, but for a sound that has no inputs, or
    // has them again. A sound still as an earlier change left it takes back what it held when the
    // count it held it for comes back.
    void refit(unsigned from, unsigned to, unsigned lamps);
    void set_master_mode(bool) {}
    // What the changes of the count took is no longer given back.
    void forget_taken() { taken_.reset(); }

private:
    // The sound as a change of the count found it, the count it was for, and as the change left it.
    struct taken {
        signal_output before;
        unsigned inputs;
        signal_output left;
    };
    void init(unsigned inputs);
    void number();

    std::optional<taken> taken_;
};

} // namespace korda77l
