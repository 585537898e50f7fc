/*
 * Models an analog channel: its controller record, its document form, comparison and validation.
 * The scaled base carries the scale and the set points; the derived part adds the measuring type,
 * a calibration for each kind and an optional contact input that the channel can emulate. Packing
 * and unpacking run the base, then steps by hand, then the field list, while saving and loading go
 * from the base straight to the list. What counts in a given state hangs mostly on emulates_dsc()
 * and is_out_channel(), which cannot both be true.
 */
#include "family42/analog_input.hpp"
#include "common/device.hpp"
#include "family42/device_model.hpp"
#include "family42/general.hpp"

#include "model/checks.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/held.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/input_notes.hpp"
#include "model/input_type.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <iterator>

namespace kit::family42 {

using record = unit::validator::record;

// Scaled inputs ---------------------------------------------------------------------------------

bool scaled_input::do_eq(input const& o) const
{
    // Another kind of input gives null here and compares unequal.
    auto const* s = dynamic_cast<scaled_input const*>(&o);
    if (!s || !input::do_eq(o) || !(sc_ == s->sc_))
        return false;
    for (unsigned k = 0; k < limit_definition::COUNT; ++k)
        if (!(lims_[k] == s->lims_[k]))
            return false;
    // The flag is compared as it would be sent: with no set point on, inputs whose stored flags
    // differ are still equal.
    return lim_change_bit() < 0 || lim_change_sent() == s->lim_change_sent();
}

bool scaled_input::lim_change_sent() const
{
    // The stored flag alone is not enough; one enabled set point is needed for it to reach the
    // record.
    return lim_change_
           && std::any_of(std::begin(lims_), std::end(lims_), [](::kit::limit const& l) { return l.is_enabled(); });
}

void scaled_input::do_pack(byte_t* r) const
{
    input::do_pack(r);
    // Goes along with every real below, as an input out of use may hold values that one in use may
    // not.
    bool const on = is_enabled();
    for (unsigned k = 0; k < limit_definition::COUNT; ++k) {
        // Set point k has its flag in bit 4 + k of byte 11 and its value at byte 20 + 4k: k = 2
        // takes bit 6 and bytes 28-31. Four fit at most, because k = 4 would need bit 8 and byte
        // 36, where the derived record keeps m.
        put_bit(r[11], 4 + int(k), lims_[k].is_enabled());
        pack_held_real(r + 20 + 4 * k, lims_[k].value(), on);
    }
    // A negative bit number means the record has no such flag, and byte 10 is then left alone.
    if (lim_change_bit() >= 0)
        put_bit(r[10], lim_change_bit(), lim_change_sent());
    pack_held_real(r + 12, sc_.low(), on);
    pack_held_real(r + 16, sc_.high(), on);
}

void scaled_input::unpack_part(byte_t const* r, bool with_scale)
{
    // Must come first: is_enabled() below has to answer for the record being read, not for the
    // state before it.
    input::do_unpack(r);
    bool const on = is_enabled();
    // Without with_scale the old scale stays, for a caller whose record uses these bytes for
    // something else.
    if (with_scale)
        sc_ = ::kit::scale(unpack_held_float(r + 12, on), unpack_held_float(r + 16, on));
    for (unsigned k = 0; k < limit_definition::COUNT; ++k)
        lims_[k] = ::kit::limit(get_bit(r[11], 4 + int(k)), unpack_held_float(r + 20 + 4 * k, on));
    // Stored as read, even with no set point on; lim_change_sent() applies that condition later.
    if (lim_change_bit() >= 0)
        lim_change_ = get_bit(r[10], lim_change_bit());
}

void scaled_input::do_unpack(byte_t const* r)
{
    unpack_part(r, true);
}

void scaled_input::do_validate(validator& v) const
{
    // The checks stop at the first failure, so the range checks below work on reals that passed.
    // An input out of use ends here as well.
    if (!check_head_held(v) || !check_reals(v) || !is_enabled())
        return;
    check(v, eu() < general::MAX_EU, boost::wformat(L"Недопустимая единица измерения %d") % eu(), eu_cause);
    // Causes 1 and 2 stand for the low and the high end of the scale.
    sc_.check(*this, v, 1, 2);
    // The nearest enabled set point before the one checked.
    limit_definition::entry const* previous = nullptr;
    // The table order is the order in which the values must rise. A disabled set point is passed
    // over: with the second of three off, the third is compared with the first.
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p) {
        ::kit::limit const& l = lims_[p->value];
        if (!l.is_enabled())
            continue;
        int const cause = limit_cause(p->value);
        std::wstring const key = p->record.tag;
        check_digits(l.value(), *this, v, L"Уставка " + key, cause, record::warning);
        // Both sides of the comparisons below are rounded, so a difference that rounding removes
        // raises no record.
        float const value = l.value().rounded();
        // Both ends belong to the scale: on 0 to 100, a set point of 100 is inside.
        bool const inside = !(value < sc_.low().rounded()) && !(value > sc_.high().rounded());
        check(v, inside,
              boost::wformat(L"Уставка %s %s должна быть в пределах шкалы %s") % key % real_text(value) % sc_.str(),
              cause);
        // The rise is strict, so two set points of 30 raise a record.
        if (previous)
            check(v, lims_[previous->value].value().rounded() < value,
                  boost::wformat(L"Уставка %s должна быть больше уставки %s") % key % previous->record.tag, cause);
        // Moves on even after a failed check: for 10, 50, 40, 45 the 40 is reported against 50,
        // while 45 is compared with 40 and passes.
        previous = p;
    }
}

// The return type is deduced, so this definition has to stand above the methods that call it.
auto const& scaled_input::field_list()
{
    using namespace fields;
    using S = scaled_input;
    // The scale and the set points travel by hand in do_pack(): their flags lie apart from their values.
    // Out of use, a NaN of either is written back as it is; a set point's record leads to its own
    // field (limit_cause).
    auto on = [](S const& s) { return s.is_enabled(); };
    // Built on the first call and shared by all inputs, which is why the conditions take the input
    // as an argument instead of capturing one.
    static auto const list =
        make(object(L"scale", &S::sc_, true).checked_reals(1, on),
             by_tag<limit_definition>(L"limits", &S::lims_, true).checked_reals(limit_cause(0), on, true),
             by_hand(
                 [](S const& s, s11n::storage& node) {
                     // The document gets the stored flag, not the sent one, so the choice survives
                     // while every set point is off.
                     if (s.lim_change_bit() >= 0)
                         node.put(L"lim_change", s.lim_change_);
                 },
                 [](S& s, s11n::storage const& node) {
                     if (s.lim_change_bit() >= 0)
                         node.get(L"lim_change", s.lim_change_);
                 }));
    return list;
}

bool scaled_input::check_reals(validator& v) const
{
    // Out of use, a NaN a record holds is written back as it is.
    return fields::check_reals(field_list(), *this, *this, v, 1);
}

std::vector<fields::entry_view<scaled_input>> scaled_input::scaled_views()
{
    // The base's views come first, then those of the list; the flag is added by hand because the
    // list holds it as a pair of functions.
    auto out = fields::views_after<scaled_input>(head_views(), field_list());
    // The set point change flag, where the record has its bit; it reaches the controller with a set
    // point on.
    fields::entry_view<scaled_input> change;
    change.key = L"lim_change";
    change.kind = fields::entry_kind::flag;
    change.high = 1;
    // The condition of lim_change_sent() without the flag itself, so that a cleared flag still
    // counts as a value.
    change.counts = [](scaled_input const& s) {
        return s.lim_change_bit() >= 0
               && std::any_of(std::begin(s.lims_), std::end(s.lims_),
                              [](::kit::limit const& l) { return l.is_enabled(); });
    };
    change.number = [](scaled_input const& s) { return s.lim_change_ ? 1.0 : 0.0; };
    // Any nonzero number sets the flag.
    change.set_number = [](scaled_input& s, double v) { s.lim_change_ = v != 0; };
    out.push_back(std::move(change));
    return out;
}

void scaled_input::do_save(s11n::storage& node) const
{
    input::do_save(node);
    field_list().save(*this, node);
}

void scaled_input::do_load(s11n::storage const& node)
{
    input::do_load(node);
    field_list().load(*this, node);
}

// Analog inputs ---------------------------------------------------------------------------------

auto analog_input_definition::all() -> std::pair<entry const*, entry const*>
{
    // Static, because the returned pair points into the array.
    static entry const rows[] = {
        {tp, {L"tp", L"Термопарный", L"П"}},
        {tr3, {L"tr3", L"Термопреобр. сопр. 3-х пров.", L"С"}},
        {tr4, {L"tr4", L"Термопреобр. сопр. 4-х пров.", L"С1"}},
        {cur, {L"cur", L"Токовый", L"Т, ТА"}},
        {pn, {L"pn", L"Пневматический", L"ПН"}},
        {aout, {L"aout", L"Аналоговый выход", L"АВ"}},
        {aout_inp, {L"aout_inp", L"Аналоговый вход/выход", L"АВ"}},
    };
    return table_range(rows);
}

analog_input::not_universal_error::not_universal_error(analog_input const& in, analog_type to)
    : exception(not_universal_text(in, to))
{}

analog_input::wrong_type_error::wrong_type_error(analog_input const& in, analog_type needed)
    : exception(wrong_type_text(in, needed))
{}

// A universal input starts as a thermocouple one. made_uni_ remembers what the constructor chose,
// while uni_ may change on a load; do_validate() is given both.
analog_input::analog_input() : uni_(true), made_uni_(true), type_(analog_input_definition::tp)
{
    init();
}

// An input of a fixed kind: set_type() throws on it.
analog_input::analog_input(analog_type type) : uni_(false), made_uni_(false), type_(type)
{
    init();
}

// The contact input is cloned, so the two inputs share nothing through it. A new member has to be
// added here and in operator=, as both list the members by hand.
analog_input::analog_input(analog_input const& o)
    : scaled_input(o),
      uni_(o.uni_),
      made_uni_(o.made_uni_),
      type_(o.type_),
      m_(o.m_),
      n_(o.n_),
      dsc_(o.dsc_ ? std::make_unique<discrete_input>(*o.dsc_) : nullptr),
      adc_(o.adc_),
      break_(o.break_),
      tp_(o.tp_),
      tr3_(o.tr3_),
      tr4_(o.tr4_),
      curr_(o.curr_),
      square_(o.square_),
      analog_out_(o.analog_out_)
{}

// Takes over the settings of the other input but keeps this one's place: its module and number,
// the fake mark, whether it is universal and the set point change flag.
analog_input& analog_input::operator=(analog_input const& o)
{
    if (this == &o)
        return *this;
    // Saved up front, because the base assignment below overwrites the place and the flag.
    unsigned const mod = mod_num(), number = num();
    bool const fake = is_fake(), uni = uni_, lim_change = is_lim_change();
    analog_type const own_type = type_;
    // Clones the contact input before this object is touched; the clone is moved in further down.
    analog_input copy(o);
    scaled_input::operator=(copy);
    set_num(mod, number);
    set_fake(fake);
    set_lim_change(lim_change);
    uni_ = uni;
    // Assigned directly, since set_type() would throw on an input of a fixed kind. A source for
    // which is_aout(false, false) holds leaves this input's type as it was.
    type_ = o.is_aout(false, false) ? own_type : o.type_;
    m_ = o.m_;
    n_ = o.n_;
    // Needs the place restored above, as set_dsc() numbers the contact input by it.
    set_dsc(std::move(copy.dsc_));
    adc_ = o.adc_;
    break_ = o.break_;
    tp_ = o.tp_;
    tr3_ = o.tr3_;
    tr4_ = o.tr4_;
    curr_ = o.curr_;
    square_ = o.square_;
    analog_out_ = o.analog_out_;
    // Repeated here because curr_ was copied after set_dsc() had done its own clearing.
    drop_unheld();
    return *this;
}

void analog_input::init()
{
    adc_ = 0;
    break_ = false;
    m_ = n_ = 0;
    square_ = false;
    // Depends on type_, which both constructors set before calling init(); a type with no default
    // unit leaves the unit alone.
    if (auto const eu = default_eu(type_))
        set_eu(*eu);
}

void analog_input::set_type(analog_type t)
{
    if (!uni_)
        throw not_universal_error(*this, t);
    // The calibrations of the other kinds and the contact input stay, so going back to an earlier
    // type finds them again, except for a current calibration dropped during emulation.
    type_ = t;
    drop_unheld();
}

void analog_input::set_dsc(std::unique_ptr<discrete_input> d)
{
    // Takes ownership; null removes the contact input. The contact input gets this channel's
    // place, whatever number it came with.
    dsc_ = std::move(d);
    if (dsc_)
        dsc_->set_num(mod_num(), num());
    drop_unheld();
}

void analog_input::drop_unheld()
{
    // The record of an emulated contact has no room for the current calibration. It goes back to
    // its default here, as a kept value would be lost on the next read.
    if (emulates_dsc())
        curr_ = curr_calibration();
}

void analog_input::check_type(analog_type t) const
{
    // A channel for which is_aout(false, false) holds may ask for the calibration of any kind;
    // others get an exception on a mismatch.
    if (!(type_ == t) && !is_aout(false, false))
        throw wrong_type_error(*this, t);
}

// Each calibration has its own member, and reading or setting one through these accessors requires
// the matching type.
tp_calibration analog_input::tp_calibr() const
{
    check_type(analog_input_definition::tp);
    return tp_;
}
void analog_input::set_tp_calibr(tp_calibration c)
{
    check_type(analog_input_definition::tp);
    tp_ = c;
}
tr_calibration analog_input::tr3_calibr() const
{
    check_type(analog_input_definition::tr3);
    return tr3_;
}
void analog_input::set_tr3_calibr(tr_calibration c)
{
    check_type(analog_input_definition::tr3);
    tr3_ = c;
}
tr_calibration analog_input::tr4_calibr() const
{
    check_type(analog_input_definition::tr4);
    return tr4_;
}
void analog_input::set_tr4_calibr(tr_calibration c)
{
    check_type(analog_input_definition::tr4);
    tr4_ = c;
}
curr_calibration analog_input::curr_calibr() const
{
    check_type(analog_input_definition::cur);
    return curr_;
}
void analog_input::set_curr_calibr(curr_calibration c)
{
    check_type(analog_input_definition::cur);
    curr_ = c;
    // While a contact is emulated, the calibration just set falls back to the default at once.
    drop_unheld();
}

unsigned analog_input::calibr_for(analog_type t) const
{
    // Looks up the code for the type asked about, not the present one, so nothing throws. An
    // input/output channel shares the calibration of the current input; kinds without one give 0.
    switch (t.value()) {
    case analog_input_definition::tp: return tp_.value();
    case analog_input_definition::tr3: return tr3_.value();
    case analog_input_definition::tr4: return tr4_.value();
    case analog_input_definition::cur:
    case analog_input_definition::aout_inp: return curr_.value();
    default: return 0;
    }
}

void analog_input::keep_calibrations(analog_input const& o)
{
    // Copies all four whatever the two types are, past the type checks of the setters.
    tp_ = o.tp_;
    tr3_ = o.tr3_;
    tr4_ = o.tr4_;
    curr_ = o.curr_;
    drop_unheld();
}

bool analog_input::is_out_channel() const
{
    // An input/output channel counts as an output only while analog_out_ is set; with it cleared,
    // it can emulate a contact instead.
    return type_ == analog_input_definition::aout || (type_ == analog_input_definition::aout_inp && analog_out_);
}

bool analog_input::emulates_dsc() const
{
    // Holding a contact input is not enough: after a switch to a thermocouple type it stays in
    // dsc_ but has no effect.
    return dsc_
           && (type_ == analog_input_definition::cur || (type_ == analog_input_definition::aout_inp && !analog_out_));
}

discrete_input analog_input::head_dsc() const
{
    // Needs dsc_ to be set. The cast assigns just the common base, so the copy has this channel's
    // head and the contact's own settings.
    discrete_input d = *dsc_;
    static_cast<input&>(d) = static_cast<input const&>(*this);
    return d;
}

auto const& analog_input::field_list()
{
    using namespace fields;
    using A = analog_input;
    using def = analog_input_definition;
    // Compared where the channel measures by itself: an emulated contact input compares as one, two
    // output channels alike.
    auto const measures = [](A const& a) { return !a.emulates_dsc() && !a.is_out_channel(); };
    // The page sets the type of a universal input alone; the board gives the others theirs.
    auto const chosen = [](A const& a) { return a.uni_ && !a.emulates_dsc() && !a.is_out_channel(); };
    // Builds a condition that holds for one type; the type is captured by value, since the
    // condition outlives the call.
    auto const of = [](def::value_type t) { return [t](A const& a) { return a.type_ == t; }; };
    auto const as_input = [](A const& a) { return a.type_ == def::aout_inp && !a.analog_out_; };
    // A document's type is taken where its input is universal.
    auto const put_type = [](s11n::storage& node, wchar_t const* key, analog_type const& t) { node.put(key, t); };
    // This getter receives the type but not the input, so it reads "uni" from the node itself.
    // With "uni" false, the type the board gave stays.
    auto const get_type = [](s11n::storage const& node, wchar_t const* key, analog_type& t) {
        analog_type stored;
        node.get(key, stored, true);
        bool uni = false;
        node.get(L"uni", uni, true);
        if (uni)
            t = stored;
    };
    // Whether the input takes any kind is the board's, not the page's.
    auto const uni = by_hand([](A const& a, s11n::storage& node) { node.put(L"uni", a.uni_); },
                             [](A& a, s11n::storage const& node) { node.get(L"uni", a.uni_, true); });
    // Loading sets dsc_ directly and leaves it as it was when the node yields no part; do_load()
    // clears the current calibration afterwards.
    auto const dsc = by_hand(
        [](A const& a, s11n::storage& node) {
            if (a.dsc_)
                a.dsc_->save(node.put_child(L"dsc"));
        },
        [](A& a, s11n::storage const& node) {
            if (auto d = load_part<discrete_input>(node, L"dsc", a.mod_num(), a.num()))
                a.dsc_ = std::move(d);
        });
    // The type, the coefficients and the calibration travel by hand in do_pack(): the record's
    // kind and code follow the type. The read compares the kind everywhere and the code where the
    // input measures by itself; a note that gives both numbers names the bytes.
    auto const kind_at = worded(
        packed_by_unit([](A const&) {
            // Byte 38, three bits from bit 5, the place where do_pack() puts the kind.
            return std::optional(bits{38, 5, 3});
        }),
        [](A const& a, unsigned long held, unsigned long written) {
            // A universal input can be told both numbers; for a fixed one the note says that the
            // kind differs from the board's.
            if (a.uni_)
                return read_wording{unknown_kind_note(a.name(), held, a.type_.title(), written)};
            return read_wording{(boost::wformat(L"%s: вид входа в контроллере не тот, что у платы, считан как «%s»")
                                 % a.name() % a.type_.title())
                                    .str(),
                                false};
        });
    auto const calibr_at = worded(packed_by_unit([](A const& a) {
                                      // An emulated contact has no calibration, so its four bits
                                      // are not compared.
                                      return a.emulates_dsc() ? std::nullopt : std::optional(bits{38, 0, 4});
                                  }),
                                  [](A const& a, unsigned long held, unsigned long written) {
                                      return unknown_calibration_note(a.name(), held, a.type_.title(), written);
                                  });
    // A kind without a calibration writes no code.
    auto const no_calibr = [=](A const& a) {
        // Calibrated kinds return nothing, because their own entries describe the code. For the
        // others, such as a pneumatic input, the same four bits are handed to blank(). The capture
        // is by value, as the static list outlives these locals.
        bool const has = a.type_ == def::tp || a.type_ == def::tr3 || a.type_ == def::tr4 || a.type_ == def::cur
                         || (a.type_ == def::aout_inp && !a.analog_out_);
        return has ? std::nullopt : std::optional(calibr_at);
    };
    // The list has two "aout_inp" entries: the one holding is_analog_out must stay ahead of the
    // one whose condition tests that flag. The square scale entries have to agree with
    // keeps_square().
    static auto const list =
        make(field(L"type", &A::type_).named(L"Вид канала").at(kind_at).stored(put_type, get_type).when(chosen), uni,
             field(L"m", &A::m_).named(L"Коэффициент m").when(measures),
             field(L"n", &A::n_).named(L"Коэффициент n").when(measures),
             field(L"adc", &A::adc_).at(bits{39, 5, 2}).named(L"Период АЦП", ADC_CAUSE).when(measures),
             field(L"break", &A::break_).named(L"Определение обрыва").at(bits{39, 2}).when(measures),
             only(L"tp", of(def::tp), field(L"calibr", &A::tp_).named(L"Градуировка").at(calibr_at)),
             only(L"tr3", of(def::tr3), field(L"calibr", &A::tr3_).named(L"Градуировка").at(calibr_at)),
             only(L"tr4", of(def::tr4), field(L"calibr", &A::tr4_).named(L"Градуировка").at(calibr_at)),
             only(L"cur", of(def::cur), field(L"calibr", &A::curr_).named(L"Градуировка").at(calibr_at),
                  field(L"square", &A::square_).named(L"Квадратичная шкала"), dsc)
                 .when(measures),
             only(L"pn", of(def::pn), field(L"square", &A::square_).named(L"Квадратичная шкала")),
             only(L"aout_inp", of(def::aout_inp), field(L"is_analog_out", &A::analog_out_).named(L"Аналоговый выход"))
                 .when(measures),
             only(L"aout_inp", as_input, field(L"calibr", &A::curr_).named(L"Градуировка").at(calibr_at),
                  field(L"square", &A::square_).named(L"Квадратичная шкала"), dsc)
                 .when(measures),
             blank(L"Градуировка", no_calibr));
    return list;
}

std::vector<fields::entry_view<analog_input>> analog_input::field_views()
{
    return fields::views_after<analog_input>(scaled_views(), field_list());
}

void analog_input::do_pack(byte_t* r) const
{
    scaled_input::do_pack(r);
    unsigned kind = 0, code = 0;
    if (emulates_dsc()) {
        // Written over the scaled part, so it must follow it: the contact's record takes some of
        // the bytes of the scale. The code stays 0.
        head_dsc().pack(r);
        kind = dsc_code();
    } else {
        switch (type_.value()) {
        case analog_input_definition::tp: code = checked(tp_); break;
        case analog_input_definition::tr3:
            kind = 1;
            code = checked(tr3_);
            break;
        case analog_input_definition::tr4:
            kind = 2;
            code = checked(tr4_);
            break;
        case analog_input_definition::cur:
            kind = 3;
            code = checked(curr_);
            break;
        case analog_input_definition::pn: kind = 4; break;
        // An output writes kind 0 and code 0, the same kind as a thermocouple, so the record alone
        // does not tell the two apart.
        case analog_input_definition::aout: break;
        case analog_input_definition::aout_inp:
            // As an output the channel writes kind 6 without a code; as an input it writes kind 3,
            // like a current one.
            kind = analog_out_ ? 6 : 3;
            code = analog_out_ ? 0 : checked(curr_);
            break;
        }
    }
    // One signed byte each: -3 is stored as 253, and the cast in do_unpack() turns it back into
    // -3.
    r[36] = byte_t(std::int8_t(m_));
    r[37] = byte_t(std::int8_t(n_));
    // The code takes bits 0-3 and the kind bits 5-7: kind 2 with code 5 sets them to 0x45. Bit 4
    // is not touched.
    put_bits(r[38], 0, 4, code);
    put_bits(r[38], 5, 3, kind);
    // The square scale of a kind that has none is no part of the document: it is not written.
    put_bit(r[39], 0, square_ && keeps_square());
    // The list adds the fields that have a place of their own, the ADC period in bits 5-6 of byte
    // 39 and break detection in bit 2.
    field_list().pack(*this, r);
}

bool analog_input::keeps_square() const
{
    // Tests the type alone, so a current input that emulates a contact keeps the flag too.
    return type_ == analog_input_definition::cur || type_ == analog_input_definition::pn
           || (type_ == analog_input_definition::aout_inp && !analog_out_);
}

bool analog_input::packs_kind_of(byte_t const* r) const
{
    // Packs the present state into a zeroed buffer and compares the three kind bits. A fixed
    // thermocouple input that has read a record of kind 2 packs kind 0, and the answer is false.
    std::vector<byte_t> again(ANALOG_SIZE, 0);
    pack(again.data());
    return get_bits(again[38], 5, 3) == get_bits(r[38], 5, 3);
}

std::vector<std::wstring> analog_input::unheld(byte_t const* r) const
{
    std::vector<std::wstring> out;
    // Packs the input again and compares the result with the record just read; each difference
    // becomes a note for the user.
    for (auto const& d : fields::unkept(field_list(), *this, r, ANALOG_SIZE, [&](byte_t* again) { pack(again); }))
        out.push_back(fields::read_note(*this, d));
    return out;
}

void analog_input::do_unpack(byte_t const* r)
{
    unsigned const kind = get_bits(r[38], 5, 3), code = get_bits(r[38], 0, 4);
    // A pneumatic input reads its own code where that is also the emulation's.
    // A slot of a fixed kind other than a current input reads the contact code as its own kind: the
    // read names it.
    bool const takes_contact =
        uni_ || type_ == analog_input_definition::cur || type_ == analog_input_definition::aout_inp;
    // The type tested here is the one held before the read, so the same record can read
    // differently depending on what the slot was.
    bool const emulated = takes_contact && kind == dsc_code()
                          && !(type_ == analog_input_definition::pn && kind == unsigned(analog_input_definition::pn));
    // The discrete record of an emulated input fills the first bytes of the scale.
    unpack_part(r, !emulated);
    // The contact's record leaves of the scale bit 5 of byte 17 and bytes 18-19, the upper part of
    // its high end: a read takes them, so that it writes them back.
    if (emulated) {
        byte_t const high[4] = {0, byte_t(r[17] & 0x20), r[18], r[19]};
        // The low end keeps its value from before the read, as the contact's record occupies its
        // bytes.
        set_sc(::kit::scale(sc().low(), unpack_float(high)));
    }
    m_ = std::int8_t(r[36]);
    n_ = std::int8_t(r[37]);
    if (emulated) {
        // Numbered first, so that what its read says names the input.
        auto d = std::make_unique<discrete_input>();
        d->set_num(mod_num(), num());
        d->unpack(r);
        set_dsc(std::move(d));
        // An input/output slot stays one: it emulates as an input.
        if (!(type_ == analog_input_definition::aout_inp))
            type_ = analog_input_definition::cur;
        analog_out_ = false;
    } else if (kind == 6) {
        // Kind 6 makes an output of an input/output slot alone. Another slot keeps its type and
        // calibrations, but the contact input goes in both cases.
        analog_out_ = type_ == analog_input_definition::aout_inp;
        dsc_.reset();
    } else {
        dsc_.reset();
        analog_out_ = false;
        if (type_ == analog_input_definition::aout_inp) {
            // Another kind leaves the calibration as it was, since its code would mean something
            // else.
            if (kind == 3)
                curr_ = curr_calibration(code);
        } else if (!(type_ == analog_input_definition::aout)) {
            // A universal input takes its type from the record, so the values of the first five
            // types have to match the kinds 0 to 4 that do_pack() writes. A fixed input keeps its
            // type and reads the code as its own calibration, even when the kind differs.
            if (uni_)
                type_ = analog_type(kind);
            switch (type_.value()) {
            case analog_input_definition::tp: tp_ = tp_calibration(code); break;
            case analog_input_definition::tr3: tr3_ = tr_calibration(code); break;
            case analog_input_definition::tr4: tr4_ = tr_calibration(code); break;
            case analog_input_definition::cur: curr_ = curr_calibration(code); break;
            default: break;
            }
        }
    }
    // Taken for every kind, though do_pack() writes it back only for those that keeps_square()
    // accepts.
    square_ = get_bit(r[39], 0);
    // Comes last, when the type and the contact input that the conditions of the list test are
    // settled.
    field_list().unpack(*this, r);
}

bool analog_input::do_eq(input const& o) const
{
    // Two contacts compare as contacts, so an emulating analog input can equal a plain discrete
    // one, which the cast below turns into null.
    if (is_dsc(false) && o.is_dsc(false)) {
        auto const* a = dynamic_cast<analog_input const*>(&o);
        if (!a)
            return head_dsc() == o;
        return head_dsc() == a->head_dsc();
    }
    auto const* a = dynamic_cast<analog_input const*>(&o);
    if (!a)
        return false;
    // Two outputs are equal without a look at their names, scales or set points.
    if (is_out_channel() && a->is_out_channel())
        return true;
    // The board's type counts whether or not the page sets it; a current input that carries a
    // contact input is no measuring one.
    bool const current =
        type_ == analog_input_definition::cur || (type_ == analog_input_definition::aout_inp && !analog_out_);
    // Reached by a pair that is not both contacts: if either carries a contact input while this
    // one is of a current kind, they differ.
    if (!scaled_input::do_eq(o) || !(type_ == a->type_) || uni_ != a->uni_ || is_out_channel() != a->is_out_channel()
        || (current && (dsc_ || a->dsc_)))
        return false;
    return field_list().equal(*this, *a);
}

void analog_input::do_validate(validator& v) const
{
    check_place_kind(uni_, made_uni_, *this, v);
    // Values that the record cannot hold are reported first, and nothing further is checked on
    // them.
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    // The head and the reals are written whether the input is in use or not; one in use checks
    // them with the rest of its scaled part.
    if (!is_enabled() || emulates_dsc()) {
        // The head's result is kept rather than returned at once, so that check_reals() runs too
        // and both report their problems.
        bool const head = check_head_held(v);
        if (!check_reals(v) || !head)
            return;
    }
    if (emulates_dsc()) {
        // The contact reports with this input as the source, so its records lead to this channel.
        // Its further check runs once its own fields are found to fit.
        if (dsc_->check_own_held(v, *this))
            dsc_->check_moto(v, is_enabled());
        return;
    }
    if (!is_enabled())
        return;
    scaled_input::do_validate(v);
    check_coeff(m_, *this, v, L"m", 8);
    check_coeff(n_, *this, v, L"n", 9);
    grading_tag const* grading = nullptr;
    // Only the three temperature kinds go on to the grading checks; the rest are finished here.
    switch (type_.value()) {
    case analog_input_definition::tp: grading = &tp_.record(); break;
    case analog_input_definition::tr3: grading = &tr3_.record(); break;
    case analog_input_definition::tr4: grading = &tr4_.record(); break;
    default: return;
    }
    // Placed after the switch because absolute zero limits temperatures, not currents or
    // pressures.
    check_above_absolute_zero(sc(), *this, v);
    // Inputs of other families' devices built on this kit keep the family's texts.
    auto const* dev = dynamic_cast<device_model const*>(&v.dev());
    if (!dev || !dev->profile().grading_by_name) {
        check_in_grading(sc(), *grading, *this, v);
        return;
    }
    // The limits of the grading are rounded like the ends of the scale, and both count as inside:
    // an end equal to a limit raises no warning.
    float const lowest = rounded(grading->low), highest = rounded(grading->high);
    auto const inside = [&](real x) { return x.rounded() >= lowest && x.rounded() <= highest; };
    // Each end has its own check, so the record leads to the field at fault, cause 1 for the low
    // end and 2 for the high one.
    check(v, inside(sc().low()),
          boost::wformat(L"Нижний предел шкалы должен быть в пределах градуировки %s") % grading->title, 1,
          record::warning);
    check(v, inside(sc().high()),
          boost::wformat(L"Верхний предел шкалы должен быть в пределах градуировки %s") % grading->title, 2,
          record::warning);
}

void analog_input::do_save(s11n::storage& node) const
{
    scaled_input::do_save(node);
    field_list().save(*this, node);
}

void analog_input::do_load(s11n::storage const& node)
{
    scaled_input::do_load(node);
    field_list().load(*this, node);
    // The list loads the current calibration and the contact input separately, so the clearing has
    // to wait until both are in.
    drop_unheld();
}

} // namespace kit::family42
