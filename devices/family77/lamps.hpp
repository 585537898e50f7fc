#pragma once
// Signal lamps and the sound signal of a КОРДА-77 group panel: three prioritised conditions each,
// as algorithms of logic blocks or on/off formulas, with their colours, acknowledgement, stop type
// and delays, in 486-byte records.

#include "common/tagged_enum.hpp"
#include "common/unit.hpp"
#include "family77/lamp_set.hpp"
#include "family77/record_list.hpp"
#include "model/module_binding.hpp"
#include "model/out_algo.hpp"
#include "model/out_formula.hpp"
#include "model/output.hpp"
#include "model/field_views.hpp"
#include "model/real.hpp"

#include <span>
#include <string>
#include <vector>

namespace kit::family77 {

struct lamp_color_definition {
    enum value_type { green = 0, yellow = 1, red = 2 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
};

// The acknowledgement modes: the rows the module binds, for the lamps and for the sound signal.
struct kvit_type_definition {
    enum value_type { no = 0, kv1_on = 1, kv2_on = 2, kv1_off = 3, kv2_off = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<entry const*, entry const*> all();
    static std::pair<entry const*, entry const*> all_sound();
};

struct kvit_tables {
    std::span<kvit_type_definition::entry const> lamps;
    std::span<kvit_type_definition::entry const> sound;
};

// The rows of the module: its `init` binds them before any lamp is made, a test binds them
// through a `kvit_tables_guard`. A second, different binding and a read before any are refused.
module_binding<kvit_tables>& kvit_binding();

inline void bind_kvit_tables(kvit_tables const& t)
{
    kvit_binding().bind(t);
}

// Binds t for its life and gives the previous binding back.
class kvit_tables_guard : public module_binding<kvit_tables>::guard {
public:
    explicit kvit_tables_guard(kvit_tables const& t) : guard(kvit_binding(), t) {}
};

// The device whose formulas the lamps pack: where each channel's operands lie in the image.
class lamp_host {
public:
    virtual ~lamp_host() = default;
    virtual std::vector<formula_slot> formula_slots() const = 0;
};

class lamp : public list_entry {
public:
    static constexpr unsigned MAX_PRIORS = 3;
    static constexpr unsigned SOUND = 24;
    static constexpr unsigned RECORD_SIZE = 486, PRIOR_SIZE = 162, IMAGE_SIZE = 156;
    // The blocks of a lamp's algorithms; the operand code of block 0's result.
    static constexpr unsigned ALGO_BLOCKS = 20, FIRST_RESULT = 299;

    using color_t = tagged_enum<lamp_color_definition>;
    using kvit_t = tagged_enum<kvit_type_definition>;
    using stop_t = tagged_enum<stop_type_definition>;

    lamp();
    lamp(lamp const& o);
    lamp& operator=(lamp const& o);

    std::wstring name() const override { return name(num()); }
    // "Лампа 01".."Лампа 24"; "Звук" for any larger number.
    static std::wstring name(unsigned n);
    bool is_sound() const { return num() == SOUND; }

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on) { enabled_ = on; }
    bool is_fenabled(unsigned p) const { return pr_[p].fenabled; }
    void set_fenabled(unsigned p, bool on) { pr_[p].fenabled = on; }
    color_t color(unsigned p) const { return pr_[p].color; }
    void set_color(unsigned p, color_t c) { pr_[p].color = c; }
    bool is_arch(unsigned p) const { return pr_[p].arch; }
    void set_arch(unsigned p, bool on) { pr_[p].arch = on; }
    stop_t alarm(unsigned p) const { return pr_[p].alarm; }
    void set_alarm(unsigned p, stop_t v) { pr_[p].alarm = v; }
    kvit_t kvit(unsigned p) const { return pr_[p].kvit; }
    void set_kvit(unsigned p, kvit_t v) { pr_[p].kvit = v; }
    real del_on(unsigned p) const { return pr_[p].del_on; }
    void set_del_on(unsigned p, real v) { pr_[p].del_on = v; }
    real del_off(unsigned p) const { return pr_[p].del_off; }
    void set_del_off(unsigned p, real v) { pr_[p].del_off = v; }
    bool is_algo(unsigned p) const { return pr_[p].algo; }
    void set_algo(unsigned p, bool on) { pr_[p].algo = on; }
    out_formula& fml(unsigned p) { return pr_[p].fml; }
    out_formula const& fml(unsigned p) const { return pr_[p].fml; }
    void set_fml(unsigned p, out_formula const& f) { pr_[p].fml = f; }
    out_algo& alg(unsigned p) { return pr_[p].alg; }
    out_algo const& alg(unsigned p) const { return pr_[p].alg; }
    void set_alg(unsigned p, out_algo const& a) { pr_[p].alg = a; }
    std::wstring const& invalid_formula(unsigned p) const { return pr_[p].invalid; }
    void set_invalid_formula(std::wstring const& text, unsigned p) { pr_[p].invalid = text; }

    // The 486-byte record; formulas placed by the layout.
    void pack(std::uint8_t* r, std::vector<formula_slot> const& layout) const;
    void unpack(std::uint8_t const* r, std::vector<formula_slot> const& layout);

    friend bool operator==(lamp const& a, lamp const& b);

    static std::vector<kit::fields::entry_view<lamp>> field_views();

private:
    friend struct lamp_field_list;

    struct prior {
        bool fenabled = false;
        color_t color{lamp_color_definition::green};
        bool arch = false;
        stop_t alarm{stop_type_definition::impulse};
        kvit_t kvit{kvit_type_definition::no};
        real del_on = 0;
        real del_off = 0;
        bool algo = false;
        out_formula fml;
        out_algo alg;
        std::wstring invalid;
    };

    void do_save(s11n::storage& node) const override;
    void do_load(s11n::storage const& node) override;
    void do_validate(validator& v) const override;
    void check_blocks(validator& v, unsigned p) const;
    void check_delays(validator& v, unsigned p) const;

    bool enabled_ = true;
    prior pr_[MAX_PRIORS];
};

// The records laid out by the device's formula slots.
struct lamp_records {
    static constexpr unsigned record_size = lamp::RECORD_SIZE;
    static constexpr bool empty_write = false;
    static std::vector<formula_slot> context(protocol& p);
    static void pack(lamp const& l, std::uint8_t* r, std::vector<formula_slot> const& s) { l.pack(r, s); }
    static void unpack(lamp& l, std::uint8_t const* r, std::vector<formula_slot> const& s) { l.unpack(r, s); }
};

class lamps : public lamp_set<lamps, lamp, lamp_records> {
public:
    static constexpr unsigned ADDR = 6740, SOUND_ADDR = 18404;

    // A new configuration's lamps: priorities red, yellow and green, acknowledged by the second
    // press while lit; the sound signal acknowledged by the first press and switched off.
    lamps();

    std::wstring name() const override { return L"Лампы и Звук"; }

    // The lamps in use, at most 24.
    void setup(unsigned count);
    void set_master_mode(bool) {}

    friend bool operator==(lamps const& a, lamps const& b);

private:
    void number();
};

} // namespace kit::family77
