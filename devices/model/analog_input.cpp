/*
 * Holds an analog input's settings and moves them between the controller's record and a document.
 * One table, built by field_list, describes the input's own fields; packing, reading, comparing,
 * saving and loading run through it after the base class has handled the scale, and the bits the
 * table gives no place are set by hand. The type decides which calibration counts, so it has to be
 * known before the table reads the rest. Two cases go their own way: an analog output has a
 * separate short record, and a current input can carry a contact input whose bytes lie over the
 * scale.
 */
#include "model/analog_input.hpp"
#include "model/channel.hpp"
#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/input_notes.hpp"
#include "model/input_type.hpp"
#include "model/model_device.hpp"
#include "model/module_profile.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace kit {

using record = unit::validator::record;
using A = analog_input_definition;

namespace {

tagged_enum_entry<A::value_type, analog_tag_type> const analog_ex_rows[] = {
    {A::tp, {L"tp", L"Термопарный", L"П"}},
    {A::tr3, {L"tr3", L"Термопреобр. сопр. 3-х пров.", L"С"}},
    {A::tr4, {L"tr4", L"Термопреобр. сопр. 4-х пров.", L"С1"}},
    {A::cur, {L"cur", L"Токовый", L"Т"}},
    {A::vlt, {L"vlt", L"Напряжения", L"Н"}},
    {A::pn, {L"pn", L"Пневматический", L"ПН"}},
    {A::dsc, {L"dsc", L"Дискретный", L"Д"}},
    {A::namur, {L"namur", L"NAMUR", L"ДН"}},
};

// Differs from the table above in the current row alone, which also covers the active current
// input and has the key "curr" instead of "cur".
tagged_enum_entry<A::value_type, analog_tag_type> const analog_no_ex_rows[] = {
    {A::tp, {L"tp", L"Термопарный", L"П"}},
    {A::tr3, {L"tr3", L"Термопреобр. сопр. 3-х пров.", L"С"}},
    {A::tr4, {L"tr4", L"Термопреобр. сопр. 4-х пров.", L"С1"}},
    {A::cur, {L"curr", L"Токовый, Токовый активный", L"Т, ТА"}},
    {A::vlt, {L"vlt", L"Напряжения", L"Н"}},
    {A::pn, {L"pn", L"Пневматический", L"ПН"}},
    {A::dsc, {L"dsc", L"Дискретный", L"Д"}},
    {A::namur, {L"namur", L"NAMUR", L"ДН"}},
};

} // namespace

// The module's own table, in the module's order, unlike all_ex and all_no_ex, which filter the
// fixed tables above.
A::range A::all()
{
    return table_range(module_profile().enums.analog_types);
}
namespace {

// The rows of a table of the kinds the module has, in the table's order; kept until another
// profile is bound.
struct kept_rows {
    // The address of the type table the rows were filtered by; null before the first use.
    void const* bound = nullptr;
    std::vector<tagged_enum_entry<A::value_type, analog_tag_type>> rows;
};

// Refills the rows only when the bound profile has another type table, told by its address alone.
// The returned range points into `kept`, so it holds until a call under another profile refills
// the vector.
template <std::size_t N>
A::range module_rows(tagged_enum_entry<A::value_type, analog_tag_type> const (&rows)[N], kept_rows& kept)
{
    auto const types = module_profile().enums.analog_types;
    if (kept.bound != types.data()) {
        kept.rows.clear();
        for (auto const& r : rows)
            if (std::any_of(types.begin(), types.end(), [&](auto const& t) { return t.value == r.value; }))
                kept.rows.push_back(r);
        kept.bound = types.data();
    }
    return {kept.rows.data(), kept.rows.data() + kept.rows.size()};
}

} // namespace

A::range A::all_ex()
{
    // Each table needs a cache of its own: the key is the profile's table and does not tell which
    // fixed table the rows came from.
    static kept_rows kept;
    return module_rows(analog_ex_rows, kept);
}
A::range A::all_no_ex()
{
    static kept_rows kept;
    return module_rows(analog_no_ex_rows, kept);
}

// The two numbers of a row are the ends of the calibration's range in degrees. do_validate warns
// when an end of the scale lies outside them.
auto tp_calibr_definition::all() -> std::pair<tagged_enum_entry<value_type, calibr_tag_type> const*,
                                              tagged_enum_entry<value_type, calibr_tag_type> const*>
{
    static tagged_enum_entry<value_type, calibr_tag_type> const rows[] = {
        {L, {L"L", L"L(XK)", -150, 700}},   {E, {L"E", L"E(XK)", -150, 1000}},  {K, {L"K", L"K(XA)", -150, 1300}},
        {R, {L"R", L"R(ПП)", 200, 1600}},   {S, {L"S", L"S(ПП)", 200, 1600}},   {B, {L"B", L"B(ПР)", 500, 1800}},
        {J, {L"J", L"J(ЖК)", -100, 1200}},  {T, {L"T", L"T(МК)", -150, 400}},   {N, {L"N", L"N(HH)", -150, 1300}},
        {A1, {L"A1", L"A-1(ВР)", 0, 2500}}, {A2, {L"A2", L"A-2(ВР)", 0, 1800}}, {A3, {L"A3", L"A-3(ВР)", 0, 1800}},
    };
    return table_range(rows);
}

auto tr_calibr_definition::all() -> std::pair<tagged_enum_entry<value_type, calibr_tag_type> const*,
                                              tagged_enum_entry<value_type, calibr_tag_type> const*>
{
    static tagged_enum_entry<value_type, calibr_tag_type> const rows[] = {
        {Ptd10, {L"Ptd10", L"Pt10", -200, 850}},    {Pt10, {L"Pt10", L"10П", -200, 850}},
        {Ptd50, {L"Ptd50", L"Pt50", -200, 850}},    {Pt50, {L"Pt50", L"50П", -200, 850}},
        {Ptd100, {L"Ptd100", L"Pt100", -200, 850}}, {Pt100, {L"Pt100", L"100П", -200, 850}},
        {Cu10, {L"Cu10", L"10M", -180, 200}},       {Cu50, {L"Cu50", L"50M", -180, 200}},
        {Cu100, {L"Cu100", L"100M", -180, 200}},    {H100, {L"H100", L"100Н", -60, 180}},
    };
    return table_range(rows);
}

auto volt_calibr_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {mv0_100, {L"mv0_100", L"0-100 мВ"}},
        {v0_1, {L"v0_1", L"0-1 В"}},
        {v0_10, {L"v0_10", L"0-10 В"}},
    };
    // The 0-10 V row has to stay last, as a module without it gets the table cut after two rows.
    return {rows, rows + (module_profile().volt_10v ? 3 : 2)};
}

auto pn_calibr_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                              tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {{p20_100, {L"p20_100", L"20-100 кПа"}}};
    return table_range(rows);
}

analog_input::not_universal_error::not_universal_error(analog_input const& in, analog_type type)
    : exception(not_universal_text(in, type))
{}

analog_input::wrong_type_error::wrong_type_error(analog_input const& in, analog_type type)
    : exception(wrong_type_text(in, type))
{}

analog_input::analog_input()
{
    init();
}

// made_uni_ keeps what the input was built as, while uni_ can change when a document is loaded;
// do_validate compares the two. The type has to be set before init, which chooses the unit and the
// precision by it.
analog_input::analog_input(analog_type type, bool uni) : uni_(uni), made_uni_(uni), type_(type)
{
    init();
}

// Sets the defaults of a new input. The calibrations are not touched here and start as their own
// types make them.
void analog_input::init()
{
    analog_out_chan_ = 0;
    analog_out_sens_ = 0.3f;
    analog_out_leak_ = true;
    sc_lim_out_ = 0;
    filter_ = 0;
    break_ = false;
    m_ = n_ = 0;
    coeff_[0] = coeff_[1] = {};
    oversize_ = scale(0.f, 0.f);
    square_ = false;
    precision_ = tagged_enum<precision_definition>();
    switch (type_.value()) {
    case A::tp:
    case A::tr3:
    case A::tr4:
        assign_meas(L"°С");
        precision_ = precision_definition::p01;
        break;
    case A::cur: assign_meas(L"А"); break;
    case A::vlt:
        // A profile without a unit for this kind gives null, and the unit then stays as the base
        // class made it.
        if (module_profile().names.voltage_meas)
            assign_meas(module_profile().names.voltage_meas);
        break;
    case A::pn:
        if (module_profile().names.pneumatic_meas)
            assign_meas(module_profile().names.pneumatic_meas);
        break;
    default: break;
    }
}

analog_input::analog_input(analog_input const& o)
    : scaled_input(o), uni_(o.uni_), made_uni_(o.made_uni_), type_(o.type_), analog_out_chan_(o.analog_out_chan_)
{
    copy_from(o);
}

// Assignment fills an existing place: uni_, made_uni_ and analog_out_chan_ stay as they are, and
// the type is taken unless the source is an analog output. The copy constructor, in contrast,
// takes all four.
analog_input& analog_input::operator=(analog_input const& o)
{
    if (this == &o)
        return *this;
    scaled_input::operator=(o);
    if (!o.is_aout())
        type_ = o.type_;
    copy_from(o);
    return *this;
}

// The part shared by copy construction and assignment. The four members that the two treat
// differently are left to them.
void analog_input::copy_from(analog_input const& o)
{
    m_ = o.m_;
    n_ = o.n_;
    square_ = o.square_;
    analog_out_sens_ = o.analog_out_sens_;
    analog_out_leak_ = o.analog_out_leak_;
    oversize_ = o.oversize_;
    precision_ = o.precision_;
    sc_lim_out_ = o.sc_lim_out_;
    break_ = o.break_;
    filter_ = o.filter_;
    tp_ = o.tp_;
    tr3_ = o.tr3_;
    tr4_ = o.tr4_;
    curr_ = o.curr_;
    volt_ = o.volt_;
    // The carried contact input is owned, so it is cloned, not shared. The clone gets the numbers
    // of this input, which may sit in another place than the source; a source without one leaves
    // none here.
    dsc_.reset();
    if (o.dsc_) {
        dsc_ = std::make_unique<discrete_input>(*o.dsc_);
        dsc_->set_num(mod_num(), num());
    }
}

// Only a universal input can change its type. The calibrations live in a field per kind, so going
// from one kind to another and back finds the former calibration again.
void analog_input::set_type(analog_type t)
{
    if (!uni_)
        throw not_universal_error(*this, t);
    type_ = t;
}

// Guards the calibration accessors: asking for the calibration of another kind throws. An analog
// output passes for any kind.
void analog_input::check_type(analog_type t) const
{
    if (type_.value() != t.value() && !is_aout())
        throw wrong_type_error(*this, t);
}

tagged_enum<tp_calibr_definition> analog_input::tp_calibr() const
{
    check_type(A::tp);
    return tp_;
}
void analog_input::set_tp_calibr(tagged_enum<tp_calibr_definition> c)
{
    check_type(A::tp);
    tp_ = c;
}
tagged_enum<tr_calibr_definition> analog_input::tr3_calibr() const
{
    check_type(A::tr3);
    return tr3_;
}
void analog_input::set_tr3_calibr(tagged_enum<tr_calibr_definition> c)
{
    check_type(A::tr3);
    tr3_ = c;
}
tagged_enum<tr_calibr_definition> analog_input::tr4_calibr() const
{
    check_type(A::tr4);
    return tr4_;
}
void analog_input::set_tr4_calibr(tagged_enum<tr_calibr_definition> c)
{
    check_type(A::tr4);
    tr4_ = c;
}
tagged_enum<curr_calibr_definition> analog_input::curr_calibr() const
{
    check_type(A::cur);
    return curr_;
}
void analog_input::set_curr_calibr(tagged_enum<curr_calibr_definition> c)
{
    check_type(A::cur);
    curr_ = c;
}
tagged_enum<volt_calibr_definition> analog_input::volt_calibr() const
{
    check_type(A::vlt);
    return volt_;
}
void analog_input::set_volt_calibr(tagged_enum<volt_calibr_definition> c)
{
    check_type(A::vlt);
    volt_ = c;
}

// Takes ownership; null removes the carried input. The numbers are set at once, so that the
// contact goes by this input's place.
void analog_input::set_dsc(std::unique_ptr<discrete_input> d)
{
    dsc_ = std::move(d);
    if (dsc_)
        dsc_->set_num(mod_num(), num());
    off_alarm_by_button();
}

void analog_input::off_alarm_by_button()
{
    // The carried input's record gives the button's alarm bit to both.
    if (dsc_ && dsc_->acknowledges()) {
        set_alarm(true);
        dsc_->set_alarm(true);
    }
}

// The calibration code held for any kind, current or not, without the type check of the accessors.
// Kinds without calibrations give 0.
unsigned analog_input::calibr_for(analog_type t) const
{
    switch (t.value()) {
    case A::tp: return tp_.value();
    case A::tr3: return tr3_.value();
    case A::tr4: return tr4_.value();
    case A::cur: return curr_.value();
    case A::vlt: return volt_.value();
    default: return 0;
    }
}

// As calibr_for, but for the input's present type and with the code passed through checked.
unsigned analog_input::calibr_value() const
{
    switch (type_.value()) {
    case A::tp: return checked(tp_);
    case A::tr3: return checked(tr3_);
    case A::tr4: return checked(tr4_);
    case A::cur: return checked(curr_);
    case A::vlt: return checked(volt_);
    default: return 0;
    }
}

namespace {

// Tolerance in tenths within one nibble.
unsigned oversize_nibble(real v)
{
    // Adding 0.5 before the floor rounds to the nearest tenth: 1.5 gives 15, the largest a nibble
    // holds, and 1.6 gives 16, which wraps to 0. The remainder is taken while the value is still a
    // double, because converting a huge one to unsigned directly would be undefined. Negative and
    // non-finite values give 0.
    double const t = std::floor(double(v.rounded()) * 10 + 0.5);
    // The low nibble of the tenths, of a huge value too.
    return t < 0 || !std::isfinite(t) ? 0u : unsigned(std::fmod(t, 16.0));
}

// The byte holds the coefficient plus 99: 0 is -99, 99 is 0 and 198 is 99. Bytes above 198 also
// read as 99.
int unpack_coeff(byte_t b)
{
    int const v = b < 199 ? int(b) - 99 : 99;
    return v < -98 ? -99 : v;
}

} // namespace

namespace {

// The margins of a 4-20 mA input compare as the record keeps them: in tenths, a nibble each.
struct oversize_nibbles {
    // These four do nothing on purpose of the split: the uncompared object entry beside this one
    // in field_list saves and loads the margins, and do_pack and do_unpack carry them in byte 85.
    void save(analog_input const&, s11n::storage&) const {}
    void load(analog_input&, s11n::storage const&) const {}
    template <class Ctx>
    bool equal(analog_input const& a, analog_input const& b, Ctx const&) const
    {
        // So 1.5 and 1.52 are equal, both being 15 tenths, and an input read back from the
        // controller does not differ from the one written.
        return oversize_nibble(a.oversize().low()) == oversize_nibble(b.oversize().low())
               && oversize_nibble(a.oversize().high()) == oversize_nibble(b.oversize().high());
    }
    void pack(analog_input const&, byte_t*) const {}
    void unpack(analog_input&, byte_t const*) const {}
};

} // namespace

// The input's own fields after the scale's, compared as the record keeps them; the record holds
// them in converted forms (do_pack). The entries' gates say where each counts.
auto const& analog_input::field_list()
{
    using namespace fields;
    using I = analog_input;
    // Where the input measures by itself: an input that carries a discrete one compares as that, an
    // analog output by its own fields.
    auto const measures = [](I const& a) { return !a.is_dsc(false) && !a.is_aout(); };
    // The page sets the type of a universal input alone.
    auto const chosen = [](I const& a) { return a.uni_ && !a.is_dsc(false) && !a.is_aout(); };
    auto const of = [](A::value_type t) { return [t](I const& a) { return a.type_.value() == t; }; };
    auto const m4_20 = [](I const& a) { return a.curr_.value() == curr_calibr_definition::m4_20; };
    auto const valve = [] { return module_profile().aout_valve; };
    // The record has a single bit for this setting, so 1 and 3 count as the same value.
    auto const as_switch = [](unsigned a, unsigned b) { return (a != 0) == (b != 0); };
    // The record has one byte for the filter, so 5 and 261 count as the same value.
    auto const low_byte = [](unsigned a, unsigned b) { return (a & 0xFF) == (b & 0xFF); };
    // A document's type is taken where its input is universal.
    auto const put_type = [](s11n::storage& node, wchar_t const* key, analog_type const& t) { put_enum(node, key, t); };
    // Reads into a copy, so that a node with an unknown type, without the universal flag or with
    // it clear leaves the present type alone.
    auto const get_type = [](s11n::storage const& node, wchar_t const* key, analog_type& t) {
        analog_type stored = t;
        bool uni = false;
        if (get_enum(node, key, stored) && node.get(L"uni", uni) && uni)
            t = stored;
    };
    // Kept only when set, so documents of inputs without it stay as they were.
    auto const put_set = [](s11n::storage& node, wchar_t const* key, bool on) {
        if (on)
            node.put(key, on);
    };
    // put_set leaves the key out when the switch is off, so a missing key has to read as off and
    // not as the value held before.
    auto const get_set = [](s11n::storage const& node, wchar_t const* key, bool& on) {
        on = false;
        node.get(key, on);
    };
    // Whether the input takes any kind is the board's, not the page's.
    auto const uni = by_hand([](I const& a, s11n::storage& node) { node.put(L"uni", a.uni_); },
                             [](I& a, s11n::storage const& node) { node.get(L"uni", a.uni_); });
    // The contact input has a child node of its own, present only when one is carried. On loading
    // it gets this input's numbers before its own fields are read.
    auto const dsc = by_hand(
        [](I const& a, s11n::storage& node) {
            if (a.dsc_)
                a.dsc_->save(node.put_child(L"dsc"));
        },
        [](I& a, s11n::storage const& node) {
            auto it = node.find(L"dsc");
            if (it != node.end()) {
                auto d = std::make_unique<discrete_input>(0);
                d->set_num(a.mod_num(), a.num());
                d->load(*it);
                a.dsc_ = std::move(d);
            }
        });
    // A kind or a calibration code the tables lack reads as their first row, and the read says so.
    auto const kind_at = worded(as(
                                    moves([](I const& a) {
                                        // The kind has the upper four bits of byte 82, and only on
                                        // a universal input; any other gets no place, as its type
                                        // cannot be chosen.
                                        return a.uni_ ? std::optional(bits{82, 4, 4}) : std::nullopt;
                                    }),
                                    [](analog_type const& t) { return module_profile().analog.of(checked(t)); },
                                    [](unsigned raw) { return analog_type(module_profile().analog.type_of(raw)); }),
                                [](I const& a, unsigned long held, unsigned long written) {
                                    return unknown_kind_note(a.name(), held, a.type_.title(), written);
                                });
    auto const calibr_note = [](I const& a, unsigned long held, unsigned long written) {
        return unknown_calibration_note(a.name(), held, a.type_.title(), written);
    };
    // The lower four bits of byte 82 serve four kinds in turn. Each calibration entry below sits
    // in the section of its own kind, so one at most claims them.
    auto const calibr_at = worded(bits{82, 0, 4}, calibr_note);
    // The calibration bits of a kind without calibrations are empty.
    auto const no_calibr = [=](I const& a) {
        auto const t = a.type_.value();
        bool const has = t == A::tp || t == A::tr3 || t == A::tr4 || t == A::cur || t == A::vlt;
        // A kind with a calibration returns no place, which keeps the blank entry off the bits its
        // calibration entry uses.
        return has ? std::nullopt : std::optional(calibr_at);
    };
    auto const coeff_at = [](unsigned at) {
        return as(
            u8{at}, [](int v) { return unsigned(pack_coeff(v)); },
            [](unsigned raw) { return unpack_coeff(byte_t(raw)); });
    };
    // The record keeps the square-root bit and the margins on every kind; where the kind's own
    // entries below do not, a document keeps a value other than a new input's apart, so that the
    // input is written alike after a save.
    auto const keeps_square = [](I const& a) {
        // These kinds have to match the sections below with a "square" entry: a kind left out of
        // both would lose the bit in a document.
        auto const t = a.type_.value();
        return t == A::vlt || t == A::cur || t == A::pn;
    };
    auto const keeps_margins = [](I const& a) {
        return a.type_.value() == A::cur && a.curr_.value() == curr_calibr_definition::m4_20;
    };
    auto const held = by_hand(
        [=](I const& a, s11n::storage& node) {
            if (a.square_ && !keeps_square(a))
                node.put(L"held_square", true);
            // Zero margins are what init sets, so an untouched input adds no keys to the document.
            if (!keeps_margins(a) && !(a.oversize_ == scale(0.f, 0.f))) {
                put_real(node, L"held_oversize_low", a.oversize_.low());
                put_real(node, L"held_oversize_high", a.oversize_.high());
            }
        },
        [=](I& a, s11n::storage const& node) {
            if (!keeps_square(a))
                node.get(L"held_square", a.square_);
            if (!keeps_margins(a)) {
                // Starting from the present margins keeps either of them when its key is missing.
                float low = a.oversize_.low(), high = a.oversize_.high();
                node.get(L"held_oversize_low", low);
                node.get(L"held_oversize_high", high);
                a.oversize_ = scale(low, high);
            }
        });
    // Built once, on the first call. What depends on the bound module is therefore asked inside
    // the lambdas at each use; a profile value captured here would stay that of the first module.
    static auto const list = make(
        field(L"type", &I::type_).named(L"Вид канала").at(kind_at).stored(put_type, get_type).when(chosen), uni,
        field(L"m", &I::m_).at(coeff_at(80)).named(L"Коэффициент m"),
        field(L"n", &I::n_).at(coeff_at(81)).named(L"Коэффициент n"),
        field(L"precision", &I::precision_).at(bits{74, 5, 3}).named(L"Точность").when(measures),
        field(L"sc_lim_out", &I::sc_lim_out_).named(L"За пределами шкалы").eq(as_switch).when(measures),
        field(L"break", &I::break_).named(L"Фиксировать обрыв при больших скачках").when(measures),
        field(L"filter", &I::filter_)
            .at(as(
                u8{84}, [](unsigned f) { return f; }, [](unsigned raw) { return raw; }))
            .eq(low_byte)
            .named(L"Фильтр")
            .when(measures),
        only(L"tp", of(A::tp), field(L"calibr", &I::tp_).named(L"Градуировка").at(calibr_at)),
        only(L"tr3", of(A::tr3), field(L"calibr", &I::tr3_).named(L"Градуировка").at(calibr_at)),
        only(L"tr4", of(A::tr4), field(L"calibr", &I::tr4_).named(L"Градуировка").at(calibr_at)),
        only(L"vlt", of(A::vlt), field(L"calibr", &I::volt_).named(L"Градуировка").at(calibr_at),
             field(L"square", &I::square_).named(L"Квадратичная шкала").stored(put_set, get_set)),
        only(L"cur", of(A::cur), field(L"calibr", &I::curr_).named(L"Градуировка").at(calibr_at),
             field(L"square", &I::square_).named(L"Квадратичная шкала"), dsc,
             only(nullptr, m4_20, object(L"oversize_", &I::oversize_).uncompared(), oversize_nibbles{}))
            .when(measures),
        only(L"pn", of(A::pn), field(L"square", &I::square_).named(L"Квадратичная шкала")),
        only(L"aout", of(A::aout), field(L"analog_out_chan", &I::analog_out_chan_).named(L"Аналоговый канал"),
             field(L"analog_out_sens", &I::analog_out_sens_).named(L"Чувствительность клапана").kept_if(valve),
             field(L"analog_out_leak", &I::analog_out_leak_).named(L"Определять утечку выходной линии").kept_if(valve)),
        blank(L"Градуировка", no_calibr), held);
    return list;
}

// Writes the record the controller keeps. The order matters: the scale part first, then the
// input's own fields and single bits, and the carried contact input last, as its bytes lie over
// some of those written before.
void analog_input::do_pack(byte_t* b, unsigned len) const
{
    if (is_aout()) {
        // An analog output's record: the source channel in bytes 0-1, the coefficients in 2 and 3,
        // the sensitivity in 4-7 and the leak switch in bit 0 of byte 8. The channel is its number
        // plus 1, with 0 for none.
        pack_u16(b, analog_out_chan_);
        b[2] = pack_coeff(m_);
        b[3] = pack_coeff(n_);
        // The separate analog-output record, not the input's place in the board's block.
        if (len >= 9 && len <= AOUT_RECORD_SIZE) {
            pack_float(b + 4, analog_out_sens_);
            put_bit(b[8], 0, analog_out_leak_);
        }
        return;
    }
    scaled_input::do_pack(b, len);
    field_list().pack(*this, b);
    // From here on come the values whose table entries have no place in the record.
    put_bit(b[83], 0, square_);
    // A contact input is carried by a current input alone.
    discrete_input* const carried = type_.value() == A::cur ? dsc_.get() : nullptr;
    put_bit(b[83], 2, carried != nullptr);
    put_bit(b[22], 3, break_);
    put_bit(b[22], 6, sc_lim_out_ != 0);
    // The lower margin takes the low nibble, the upper one the high: 0.5 and 1.5 are 5 and 15
    // tenths and give 0xF5.
    b[85] = byte_t(oversize_nibble(oversize_.low()) | oversize_nibble(oversize_.high()) << 4);
    // Packing a const input still updates the contact it carries, which is reached through a
    // pointer.
    if (carried) {
        // The carried input's bytes are its own: the scale leaves nothing above its alarm kind,
        // which a read could not give back.
        if (!module_profile().input_record.keeps_scale_bits)
            b[33] = 0;
        // The carried input shows this input's state, names and signalling.
        carried->set_enabled(is_enabled());
        carried->set_posit(posit());
        carried->assign_meas(meas());
        carried->set_arch(is_arch());
        carried->set_alarm(is_alarm());
        carried->pack(b, len);
    }
}

// Reads the record do_pack writes. The type comes before everything that depends on it: whether
// bit 2 of byte 83 means a carried contact, and which calibration the table reads.
void analog_input::do_unpack(byte_t const* b, unsigned len)
{
    if (is_aout()) {
        analog_out_chan_ = unpack_u16(b);
        m_ = unpack_coeff(b[2]);
        n_ = unpack_coeff(b[3]);
        // An 8-byte record ends with the sensitivity and a ninth byte brings the leak switch. What
        // a shorter record lacks keeps its present value.
        if (len >= 8 && len <= AOUT_RECORD_SIZE)
            analog_out_sens_ = unpack_float(b + 4);
        if (len >= 9 && len <= AOUT_RECORD_SIZE)
            analog_out_leak_ = get_bit(b[8], 0);
        return;
    }
    // A carried discrete input's own bytes lie over the scale and the first set points: the values
    // they cover are not in the record, so the input keeps its own.
    scale const own_sc = sc();
    // Copied before the base class reads the record, since that overwrites the set points with
    // whatever lies in their bytes.
    real own_lims[LIMIT_COUNT];
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        own_lims[i] = lim(limit_kind(i)).value();
    scaled_input::do_unpack(b, len);
    // On an input that is not universal these bits are ignored and the type stays as it was.
    if (uni_)
        type_ = analog_type(module_profile().analog.type_of(get_bits(b[82], 4, 4)));
    // Only a current input carries a contact input; on another kind the bit is cleared at the read.
    bool const carries = get_bit(b[83], 2) && type_.value() == A::cur;
    if (carries) {
        ext_chan_places const& at = module_profile().input_record;
        // Each end of the scale is judged by its own four bytes, so one can come from the record
        // while the other is restored.
        set_sc(scale(at.discrete_covers(28, 4) ? own_sc.low() : sc().low(),
                     at.discrete_covers(32, 4) ? own_sc.high() : sc().high()));
        // Set point i has the four bytes from 36 + 4 * i, so the third, i = 2, starts at 44. Only
        // the covered value is restored; whether the set point is enabled still comes from the
        // record.
        for (unsigned i = 0; i < LIMIT_COUNT; ++i)
            if (at.discrete_covers(36 + 4 * i, 4))
                set_lim(limit_kind(i), limit(lim(limit_kind(i)).is_enabled(), own_lims[i]));
    }
    field_list().unpack(*this, b);
    square_ = get_bit(b[83], 0);
    break_ = get_bit(b[22], 3);
    sc_lim_out_ = get_bit(b[22], 6);
    // The reverse of the packing: 0xF5 gives a lower margin of 0.5 and an upper one of 1.5.
    oversize_ = scale(float((b[85] & 0x0F) / 10.0), float((b[85] >> 4) / 10.0));
    if (carries) {
        // set_dsc comes first to give the new contact its numbers, then the contact reads its own
        // bytes from the same record.
        set_dsc(std::make_unique<discrete_input>(0));
        dsc_->unpack(b, len);
        // Repeated here because set_dsc ran before the contact had read whether it acknowledges.
        off_alarm_by_button();
    } else {
        dsc_.reset();
    }
}

// Finds what the record holds and this input would not write back, and words a note on each. It
// works after do_unpack, by packing the input again and comparing the result with the bytes read.
std::vector<std::wstring> analog_input::do_unheld(byte_t const* b, unsigned len) const
{
    // An analog output's record keeps other places.
    if (is_aout() || len <= 85)
        return dsc_ ? dsc_->unheld(b, len) : std::vector<std::wstring>{};
    auto found = fields::unkept(field_list(), *this, b, len, [&](byte_t* again) { do_pack(again, len); });
    std::vector<std::wstring> notes;
    if (dsc_) {
        // A carried contact input keeps its own places; of this input's, the coefficients, the
        // calibration and the type stay in the record beside it.
        std::erase_if(found, [](fields::read_difference const& d) {
            // Drops the differences in places that the contact's own bytes take over, which would
            // be reported as losses of settings the input does not use.
            return d.unwritable || (d.key != L"m" && d.key != L"n" && d.key != L"calibr" && d.key != L"type");
        });
        notes = dsc_->unheld(b, len);
        // The calibration stays in the record beside the carried input, which measures nothing.
        std::vector<byte_t> again(b, b + len);
        // The copy starts from the bytes read, so whatever packing leaves alone compares equal.
        do_pack(again.data(), len);
        if (unsigned const held = get_bits(b[82], 0, 4), written = get_bits(again[82], 0, 4); held != written) {
            fields::read_difference d;
            d.record = b;
            d.place = {82, 0, 4};
            fields::name_read_bytes(d);
            notes.push_back(unknown_calibration_note(name(), held, type_.title(), written));
        }
    }
    for (auto const& d : found)
        notes.push_back(fields::read_note(*this, d));
    // Under a carried contact the scale's bytes belong to the contact, whose notes were added
    // above.
    if (!dsc_)
        for (auto& n : scaled_unheld(b, len))
            notes.push_back(std::move(n));
    return notes;
}

// Compares as what each input acts as: two contacts by their discrete settings, two analog outputs
// by the table alone, and measuring inputs by the scale, the type and the table.
bool analog_input::do_eq(input const& o) const
{
    if (is_dsc(false) && o.is_dsc(false)) {
        // The other side may be a discrete input itself or an analog input that carries one.
        // Either can equal this input.
        discrete_input const* other = dynamic_cast<discrete_input const*>(&o);
        if (!other) {
            // The current input's calibration stays in the record beside the carried input.
            auto const& a = static_cast<analog_input const&>(o);
            if (dsc_ && a.dsc_ && !(curr_ == a.curr_))
                return false;
            other = a.dsc();
        }
        return *dsc_ == *other;
    }
    auto p = dynamic_cast<analog_input const*>(&o);
    if (!p)
        return false;
    // The base class comparison is skipped, as an analog output's record holds no scale.
    if (is_aout() && o.is_aout())
        return field_list().equal(*this, *p);
    // The board's type counts whether or not the page sets it; a current input that carries a
    // contact input is no measuring one.
    if (!scaled_input::do_eq(o) || !(type_ == p->type_) || uni_ != p->uni_
        || (type_.value() == A::cur && (dsc_ || p->dsc_)))
        return false;
    return field_list().equal(*this, *p);
}

std::vector<fields::entry_view<analog_input>> analog_input::field_views()
{
    return fields::views_after<analog_input>(scaled_input::field_views(), field_list());
}

void analog_input::do_save(s11n::storage& node) const
{
    scaled_input::do_save(node);
    field_list().save(*this, node);
}

// uni_ is set before the table runs, because the table's type entry stands ahead of its uni entry
// and its gate looks at uni_.
void analog_input::do_load(s11n::storage const& node)
{
    scaled_input::do_load(node);
    // A node without the input's kind leaves its own fields as they are.
    if (!node.get(L"uni", uni_) || node.find(L"type") == node.end())
        return;
    field_list().load(*this, node);
    // The contact may have just been loaded, and its button setting decides the alarm flag of
    // both.
    off_alarm_by_button();
}

void analog_input::do_validate(validator& v) const
{
    check_place_kind(uni_, made_uni_, *this, v);
    // Margins that are not finite end the checks here, so the range comparisons below see only
    // numbers.
    if (!oversize_.check_finite(*this, v, 0))
        return;
    // With a contact carried, the scale, coefficient and calibration rules do not apply and the
    // contact's own take their place.
    if (type_.value() == A::cur && dsc_) {
        // The contact lies over the scale; the channel's reals are written all the same.
        check_reals_finite(v);
        dsc_->validate(v);
        return;
    }
    scaled_input::do_validate(v);
    // A disabled input is held to the checks above only.
    if (!is_enabled())
        return;
    auto const& dev = model_of(v.dev());
    if (is_aout()) {
        // Regulators name their analog output by its number plus 1, with 0 for none, hence the
        // added 1.
        int const self = channel(*this).number() + 1;
        // An output that has a source channel of its own must not also be driven by an enabled
        // regulator. With analog_out_chan_ at 0 there is no conflict and the loop reports nothing.
        for (unsigned r = 0; r < channel::REG_COUNT; ++r)
            if (dev.is_reg_enabled(r) && analog_out_chan_ != 0 && dev.reg_out_type(r) == 0 && dev.reg_aout(r) != 0)
                check(v, int(dev.reg_aout(r)) != self, L"Канал уже используется в регуляторе", 0, record::error);
        check_coeff(m_, *this, v, L"Km", 14);
        check_coeff(n_, *this, v, L"Kn", 15);
        // The record keeps the channel in 16 bits.
        if (analog_out_chan_ != 0 && check_range(analog_out_chan_, 0, 0xFFFF, *this, v, aout_chan_label, 15)) {
            // The stored value is one above the channel's number: 5 means channel 4. The range
            // check comes first, so the conversion to int cannot overflow.
            channel const c(int(analog_out_chan_) - 1);
            check(v, c.is_enabled(dev) && !c.is_dsc(dev),
                  std::wstring(L"В поле \"") + aout_chan_label
                      + L"\" должен быть задан активный аналоговый входной/внешний или расчетный канал",
                  15, record::error);
        }
        return;
    }
    check_coeff(m_, *this, v, L"m", 12);
    check_coeff(n_, *this, v, L"n", 13);
    bool const thermo = type_.value() == A::tp || type_.value() == A::tr3 || type_.value() == A::tr4;
    // Going below absolute zero is an error, while leaving the calibration's range further down is
    // only a warning.
    if (thermo)
        check(v, !(sc().low().rounded() < rounded(-273.15f)),
              L"Значение нижнего предела шкалы не должны быть меньше -273,15 (абсолютный нуль температуры)", 1,
              record::error);
    channel_causes const& causes = module_profile().chan_causes;
    check(v, filter_ <= 25, L"Время фильтрации должно быть в диапазоне [1 .. 25]", causes.filter, record::error);
    if (thermo) {
        float low = 0, high = 0;
        if (type_.value() == A::tp) {
            low = tp_.record().low;
            high = tp_.record().high;
        } else {
            auto const& r = (type_.value() == A::tr3 ? tr3_ : tr4_).record();
            low = r.low;
            high = r.high;
        }
        std::wstring const range = L"[" + real_text(low) + L" .. " + real_text(high) + L"]";
        // Both ends belong to the range, and both sides are rounded before comparing. For type L,
        // -150 to 700, a scale of 0 to 800 passes at the lower end and warns at the upper one.
        auto in_range = [&](real x) { return !(x.rounded() < rounded(low)) && !(x.rounded() > rounded(high)); };
        check(v, in_range(sc().low()),
              (boost::wformat(L"%s предел шкалы должен быть в пределах градуировки %s") % L"Нижний" % range).str(), 1,
              record::warning);
        check(v, in_range(sc().high()),
              (boost::wformat(L"%s предел шкалы должен быть в пределах градуировки %s") % L"Верхний" % range).str(), 2,
              record::warning);
    }
    // Only the 4-20 mA calibration uses the margins. The limit of 1.5 is 15 tenths, the most that
    // fits the nibble each margin has in byte 85; 1.6 would be written as 0.
    if (type_.value() == A::cur && curr_.value() == curr_calibr_definition::m4_20) {
        auto ok = [](real x) { return !(x.rounded() < 0) && !(x.rounded() > rounded(1.5f)); };
        check(v, ok(oversize_.low()),
              (boost::wformat(L"%s допуск по шкале должен быть в диапазоне [0 .. 1,5]") % L"Нижний").str(),
              causes.oversize_low, record::error);
        check(v, ok(oversize_.high()),
              (boost::wformat(L"%s допуск по шкале должен быть в диапазоне [0 .. 1,5]") % L"Верхний").str(),
              causes.oversize_high, record::error);
    }
}

} // namespace kit
