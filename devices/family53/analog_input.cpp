/*
 * Holds one analog input of a module: its kind, a calibration for the kinds that have one, its
 * correction coefficients, filter, hysteresis and tolerances, and moves them between the object, a
 * saved document and the controller's byte record. The kind steers nearly everything: it picks
 * which calibration is saved, packed, compared and validated, so loading and unpacking settle the
 * kind before they touch the calibration. A current input may also work as a discrete contact;
 * then the owned dsc_ supplies the record's contact part, packed over the analog bytes, and
 * comparison and validation go through it. After a record is unpacked, do_unheld packs the result
 * again and reports where the two records differ.
 */
#include "family53/analog_input.hpp"
#include "model/record_step.hpp"
#include "family53/profile.hpp"
#include "model/checks.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/views.hpp"
#include "model/input_type.hpp"

#include <boost/format.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace kit::family53 {

// Returns the begin and end of a static table, so the pointers stay valid after the call. The
// voltage row has to stay last: a module without voltage inputs gets the same table with the end
// moved back by one, five rows instead of six.
auto analog_input_definition::all() -> std::pair<tagged_enum_entry<value_type, board_tag_type> const*,
                                                 tagged_enum_entry<value_type, board_tag_type> const*>
{
    static tagged_enum_entry<value_type, board_tag_type> const rows[] = {
        {tp, {L"tp", L"Термопарный", L"П"}},
        {tr3, {L"tr3", L"Термопреобр. сопр. 3-х пров.", L"С"}},
        {tr4, {L"tr4", L"Термопреобр. сопр. 4-х пров.", L"С1"}},
        {cur, {L"cur", L"Токовый", L"Т, ТА"}},
        {pn, {L"pn", L"Пневматический", L"ПН"}},
        {vlt, {L"vlt", L"Напряжения", L"Н"}},
    };
    // Without voltage inputs the last row is left out.
    if (!module_profile().voltage_inputs)
        return {std::begin(rows), std::end(rows) - 1};
    return table_range(rows);
}

analog_input::not_universal_error::not_universal_error(analog_input const& in, analog_input_kind type)
    : exception(not_universal_text(in, type))
{}

analog_input::wrong_type_error::wrong_type_error(analog_input const& in, analog_input_kind type)
    : exception(wrong_type_text(in, type))
{}

// made_uni_ keeps the flag given here, while do_load may later change uni_; do_validate hands both
// to check_place_kind. The kind is set before init(), which picks the default units by it.
analog_input::analog_input(analog_input_kind type, bool uni) : uni_(uni), made_uni_(uni), type_(type)
{
    init();
}

// Clones the owned contact, so the two inputs never share one. The members are listed by hand here
// and again in operator=: a new member must be added to both, or copies silently lose it.
analog_input::analog_input(analog_input const& o)
    : scaled_input(o),
      uni_(o.uni_),
      made_uni_(o.made_uni_),
      type_(o.type_),
      m_(o.m_),
      n_(o.n_),
      square_(o.square_),
      dsc_(o.dsc_ ? std::make_unique<discrete_input>(*o.dsc_) : nullptr),
      oversize_(o.oversize_),
      adc_(o.adc_),
      filter_(o.filter_),
      hyster_(o.hyster_),
      hyster_value_(o.hyster_value_),
      break_(o.break_),
      tp_calibr_(o.tp_calibr_),
      tr3_calibr_(o.tr3_calibr_),
      tr4_calibr_(o.tr4_calibr_),
      curr_calibr_(o.curr_calibr_),
      volt_calibr_(o.volt_calibr_)
{
    if (dsc_)
        dsc_->set_num(o.dsc_->mod_num(), o.dsc_->num());
}

// Clones the source first and then takes the values from the clone. If cloning the contact throws,
// this input has not been changed yet.
analog_input& analog_input::operator=(analog_input const& o)
{
    if (this == &o)
        return *this;
    analog_input copy(o);
    scaled_input::operator=(copy);
    uni_ = copy.uni_;
    made_uni_ = copy.made_uni_;
    type_ = copy.type_;
    m_ = copy.m_;
    n_ = copy.n_;
    square_ = copy.square_;
    dsc_ = std::move(copy.dsc_);
    // The contact takes the place this input reports after the base assignment, so this must
    // follow scaled_input::operator=.
    if (dsc_)
        dsc_->set_num(mod_num(), num());
    oversize_ = copy.oversize_;
    adc_ = copy.adc_;
    filter_ = copy.filter_;
    hyster_ = copy.hyster_;
    hyster_value_ = copy.hyster_value_;
    break_ = copy.break_;
    tp_calibr_ = copy.tp_calibr_;
    tr3_calibr_ = copy.tr3_calibr_;
    tr4_calibr_ = copy.tr4_calibr_;
    curr_calibr_ = copy.curr_calibr_;
    volt_calibr_ = copy.volt_calibr_;
    return *this;
}

analog_input::~analog_input() = default;

// Sets the starting values for the current kind. Calibrations and the contact are not touched, and
// the units change only if the kind has default ones.
void analog_input::init()
{
    hyster_value_ = 0.f;
    oversize_ = ::kit::scale(0.f, 0.f);
    adc_ = 0;
    filter_ = 0;
    hyster_ = break_ = square_ = false;
    m_ = n_ = 0;
    if (auto const eu = default_eu(type_))
        set_eu(*eu);
}

// Only a universal input may change its kind; a fixed one throws. The calibrations are separate
// members and are not reset, so switching from tp to cur and back finds the earlier thermocouple
// calibration again. Units and scale are left as they were too.
void analog_input::set_type(analog_input_kind t)
{
    if (!uni_)
        throw not_universal_error(*this, t);
    type_ = t;
}

// Takes ownership and drops the previous contact; null leaves the input without one. The place
// number is not set here: packed_dsc sets it on the copy it makes.
void analog_input::set_dsc(std::unique_ptr<discrete_input> d)
{
    dsc_ = std::move(d);
}

// Guards the calibration getters and setters below: asking for the calibration of a kind other
// than the current one throws wrong_type_error. Code that needs another kind's calibration without
// the exception uses calibr_for.
void analog_input::check_type(analog_input_kind t) const
{
    if (!(type_ == t))
        throw wrong_type_error(*this, t);
}

tagged_enum<tp_calibr_definition> analog_input::tp_calibr() const
{
    check_type(analog_input_definition::tp);
    return tp_calibr_;
}
void analog_input::set_tp_calibr(tagged_enum<tp_calibr_definition> c)
{
    check_type(analog_input_definition::tp);
    tp_calibr_ = c;
}
tagged_enum<tr_calibr_definition> analog_input::tr3_calibr() const
{
    check_type(analog_input_definition::tr3);
    return tr3_calibr_;
}
void analog_input::set_tr3_calibr(tagged_enum<tr_calibr_definition> c)
{
    check_type(analog_input_definition::tr3);
    tr3_calibr_ = c;
}
tagged_enum<tr_calibr_definition> analog_input::tr4_calibr() const
{
    check_type(analog_input_definition::tr4);
    return tr4_calibr_;
}
void analog_input::set_tr4_calibr(tagged_enum<tr_calibr_definition> c)
{
    check_type(analog_input_definition::tr4);
    tr4_calibr_ = c;
}
tagged_enum<curr_calibr_definition> analog_input::curr_calibr() const
{
    check_type(analog_input_definition::cur);
    return curr_calibr_;
}
void analog_input::set_curr_calibr(tagged_enum<curr_calibr_definition> c)
{
    check_type(analog_input_definition::cur);
    curr_calibr_ = c;
}
tagged_enum<volt_calibr_definition> analog_input::volt_calibr() const
{
    check_type(analog_input_definition::vlt);
    return volt_calibr_;
}
void analog_input::set_volt_calibr(tagged_enum<volt_calibr_definition> c)
{
    check_type(analog_input_definition::vlt);
    volt_calibr_ = c;
}

// Reads the calibration kept for any kind, current or not, and does not throw for a mismatch. A
// kind without a calibration, such as pn, gives 0.
unsigned analog_input::calibr_for(analog_input_kind t) const
{
    switch (t.value()) {
    case analog_input_definition::tp: return tp_calibr_.value();
    case analog_input_definition::tr3: return tr3_calibr_.value();
    case analog_input_definition::tr4: return tr4_calibr_.value();
    case analog_input_definition::cur: return curr_calibr_.value();
    case analog_input_definition::vlt: return volt_calibr_.value();
    default: return 0;
    }
}

// The current kind's calibration as the number do_pack puts into four bits of byte 40. Unlike
// calibr_for it passes the value through checked() first.
unsigned analog_input::calibr_code() const
{
    switch (type_.value()) {
    case analog_input_definition::tp: return checked(tp_calibr_);
    case analog_input_definition::tr3: return checked(tr3_calibr_);
    case analog_input_definition::tr4: return checked(tr4_calibr_);
    case analog_input_definition::cur: return checked(curr_calibr_);
    case analog_input_definition::vlt: return checked(volt_calibr_);
    default: return 0;
    }
}

// Stores the code in the calibration of the current kind, so type_ must be right before the call;
// do_unpack reads the kind first for this reason. For a kind without a calibration the code is
// dropped.
void analog_input::set_calibr_code(unsigned code)
{
    switch (type_.value()) {
    case analog_input_definition::tp: tp_calibr_ = tagged_enum<tp_calibr_definition>(code); break;
    case analog_input_definition::tr3: tr3_calibr_ = tagged_enum<tr_calibr_definition>(code); break;
    case analog_input_definition::tr4: tr4_calibr_ = tagged_enum<tr_calibr_definition>(code); break;
    case analog_input_definition::cur: curr_calibr_ = tagged_enum<curr_calibr_definition>(code); break;
    case analog_input_definition::vlt: volt_calibr_ = tagged_enum<volt_calibr_definition>(code); break;
    default: break;
    }
}

// Builds the contact as the record holds it: the contact's own settings, with the shared ones
// taken from this input and this input's place. It works on a copy, so dsc_ stays unchanged, and a
// missing contact is replaced by a default one. do_pack and do_eq both use it, so inputs are
// compared by what would be written.
discrete_input analog_input::packed_dsc() const
{
    discrete_input d = dsc_ ? *dsc_ : discrete_input();
    d.assign_common(*this);
    d.set_num(mod_num(), num());
    return d;
}

namespace {

// Tenths of a small real kept in a few bits.
unsigned tenths_of(real v, unsigned max)
{
    // Rounds to the nearest tenth and clamps to what the bits can hold: 1.26 gives floor(12.6 +
    // 0.5) = 13, a negative value gives 0, and 20.0 with a maximum of 127 gives 127, that is 12.7.
    double const t = std::floor(double(v.rounded()) * 10 + 0.5);
    return t <= 0 ? 0u : t >= max ? max : unsigned(t);
}

} // namespace

// A copy with the hysteresis value as it would come back from the record, in tenths and at most
// 12.7. The other members are copied as they are.
analog_input analog_input::held() const
{
    analog_input a(*this);
    a.hyster_value_ = float(tenths_of(hyster_value_, 127)) / 10.f;
    return a;
}

// Every key after "uni" and "type"; the type-dependent ones are written by hand.
auto const& analog_input::field_list()
{
    using namespace fields;
    // Shared by saving, loading, packing, unpacking, the held check and the views. Only the ADC
    // period has its record place given here; do_pack and do_unpack place the other fields by
    // hand, so a change of their layout belongs there. The return type is deduced, so this
    // definition must stay above the methods that use it.
    static auto const list =
        make(field(L"m", &analog_input::m_).named(L"Поправочные коэффициенты: m"),
             field(L"n", &analog_input::n_).named(L"Поправочные коэффициенты: n"),
             field(L"adc", &analog_input::adc_).at(bits{41, 5, 2}).named(L"Период АЦП", ADC_CAUSE),
             field(L"break", &analog_input::break_).named(L"Определение обрыва"),
             field(L"filter", &analog_input::filter_).named(L"Время фильтрации"),
             field(L"hyster", &analog_input::hyster_).named(L"Ручной гистерезис"),
             field(L"hyster_value", &analog_input::hyster_value_).real().named(L"Значение гистерезиса"));
    return list;
}

std::vector<fields::entry_view<analog_input>> analog_input::field_views()
{
    using A = analog_input;
    using d = analog_input_definition;
    auto out = fields::views_after<A>(scaled_input::field_views(), field_list());
    // The kind and what each kind keeps, saved by hand: the kind where the input is universal, the
    // calibration of each kind, the square root and the current input's tolerances.
    auto add = [&out]<class M>(std::wstring key, std::function<bool(A const&)> counts, M A::*ptr) {
        // The view reads and writes the member straight through its pointer, past the kind checks
        // of the public setters; the counts predicate tells whether the entry applies to a given
        // input.
        fields::entry_view<A> v;
        v.key = std::move(key);
        v.kind = fields::view_detail::kind_of<M>();
        v.counts = std::move(counts);
        fields::view_detail::value_access<M>(
            v, [ptr](A const& a) -> M const& { return a.*ptr; }, [ptr](A& a, M const& m) { a.*ptr = m; });
        out.push_back(std::move(v));
    };
    // Makes a predicate that holds for an analog input of kind t; a contact fails it whatever its
    // kind. The kind is captured by value because the predicate outlives this call.
    auto const of = [](d::value_type t) { return [t](A const& a) { return !a.is_discrete() && a.type_ == t; }; };
    add(
        L"type", [](A const& a) { return a.uni_ && !a.is_discrete(); }, &A::type_);
    // The views put the kind into the key, while the document saves whichever calibration is
    // current under the one key "calibr".
    add(L"tp/calibr", of(d::tp), &A::tp_calibr_);
    add(L"tr3/calibr", of(d::tr3), &A::tr3_calibr_);
    add(L"tr4/calibr", of(d::tr4), &A::tr4_calibr_);
    add(L"vlt/calibr", of(d::vlt), &A::volt_calibr_);
    add(L"cur/calibr", of(d::cur), &A::curr_calibr_);
    // The three square entries share the single member square_, but their predicates exclude each
    // other, so at most one applies to an input.
    add(L"cur/square", of(d::cur), &A::square_);
    add(L"pn/square", of(d::pn), &A::square_);
    add(L"vlt/square", of(d::vlt), &A::square_);
    // The scale's own views are reused for the tolerances, reached through oversize_ under a
    // prefixed key. They apply only to a 4-20 mA input that is not a contact.
    for (auto const& e : ::kit::scale::field_views())
        out.push_back(fields::view_detail::lift<A, ::kit::scale>(
            e, [](A& a) -> ::kit::scale& { return a.oversize_; }, L"cur/oversize_",
            [](A const& a) {
                return !a.is_discrete() && a.type_ == d::cur && a.curr_calibr_ == curr_calibr_definition::m4_20;
            }));
    return out;
}

void analog_input::do_save(s11n::storage& node) const
{
    scaled_input::do_save(node);
    node.put(L"type", type_);
    node.put(L"uni", uni_);
    field_list().save(*this, node);
    using d = analog_input_definition;
    // One key serves the calibrations of all kinds, so the document can be read back only when the
    // kind is known.
    switch (type_.value()) {
    case d::tp: node.put(L"calibr", tp_calibr_); break;
    case d::tr3: node.put(L"calibr", tr3_calibr_); break;
    case d::tr4: node.put(L"calibr", tr4_calibr_); break;
    case d::cur: node.put(L"calibr", curr_calibr_); break;
    case d::vlt: node.put(L"calibr", volt_calibr_); break;
    default: break;
    }
    if (type_ == d::cur || type_ == d::pn)
        node.put(L"square", square_);
    // Another kind's document holds the square scale only where it is ticked (a controller may
    // hold it for any kind).
    else if (square_)
        node.put(L"square", square_);
    // The contact is saved for a current input even while the input works as an analog one, so its
    // settings are not lost in the document.
    if (type_ == d::cur && dsc_)
        dsc_->save(node.put_child(L"dsc"));
    // The tolerances of a 4-20 mA input; another input's only where a controller held them.
    if ((type_ == d::cur && curr_calibr_ == curr_calibr_definition::m4_20) || !(oversize_ == ::kit::scale(0.f, 0.f)))
        oversize_.save(node.put_child(L"oversize_"));
}

void analog_input::do_load(s11n::storage const& node)
{
    scaled_input::do_load(node);
    // Both values go into locals first, because the document's kind is accepted only if the input
    // turns out universal. A fixed input keeps its own kind, and the calibration below is then
    // read for that kind.
    bool uni = uni_;
    node.get(L"uni", uni, true);
    analog_input_kind t = type_;
    node.get(L"type", t, true);
    uni_ = uni;
    if (uni_)
        type_ = t;
    field_list().load(*this, node);
    using d = analog_input_definition;
    switch (type_.value()) {
    case d::tp: node.get(L"calibr", tp_calibr_); break;
    case d::tr3: node.get(L"calibr", tr3_calibr_); break;
    case d::tr4: node.get(L"calibr", tr4_calibr_); break;
    case d::cur: node.get(L"calibr", curr_calibr_); break;
    case d::vlt: node.get(L"calibr", volt_calibr_); break;
    default: break;
    }
    node.get(L"square", square_);
    // Only a current input can have a contact. When the document gives none, the present one
    // stays.
    if (type_ == d::cur)
        if (auto part = load_part<discrete_input>(node, L"dsc", mod_num(), num()))
            dsc_ = std::move(part);
    // Without this part in the document the tolerances keep their present values.
    auto over = node.find(L"oversize_");
    if (over != node.end())
        oversize_.load(*over);
}

// Two contacts are compared by their packed form, and the other one may be a plain discrete_input,
// so a current input working as a contact can equal a real discrete input. A contact never equals
// an analog input.
bool analog_input::do_eq(input const& o) const
{
    auto const* a = dynamic_cast<analog_input const*>(&o);
    bool const other_discrete = a ? a->is_discrete() : dynamic_cast<discrete_input const*>(&o) != nullptr;
    if (is_discrete() && other_discrete)
        return packed_dsc() == (a ? a->packed_dsc() : static_cast<discrete_input const&>(o));
    if (!a || is_discrete() || a->is_discrete() || !scaled_input::do_eq(o))
        return false;
    if (!(type_ == a->type_) || uni_ != a->uni_ || m_ != a->m_ || n_ != a->n_ || adc_ != a->adc_ || break_ != a->break_
        || filter_ != a->filter_ || hyster_ != a->hyster_ || !(hyster_value_ == a->hyster_value_))
        return false;
    using d = analog_input_definition;
    // Only what the kind uses is compared: a tolerance left over on a current input of another
    // calibration, or a square flag on a thermocouple, does not make two inputs differ.
    switch (type_.value()) {
    case d::tp: return tp_calibr_ == a->tp_calibr_;
    case d::tr3: return tr3_calibr_ == a->tr3_calibr_;
    case d::tr4: return tr4_calibr_ == a->tr4_calibr_;
    case d::vlt: return volt_calibr_ == a->volt_calibr_ && square_ == a->square_;
    case d::cur:
        return curr_calibr_ == a->curr_calibr_ && square_ == a->square_
               && (!(curr_calibr_ == curr_calibr_definition::m4_20) || oversize_ == a->oversize_);
    case d::pn: return square_ == a->square_;
    default: return false;
    }
}

// The base writes its part first, then come bytes 38 to 44. A contact goes last, because its texts
// and flags lie over bytes already written for the scale.
void analog_input::do_pack(byte_t* r, unsigned size) const
{
    scaled_input::do_pack(r, size);
    r[38] = pack_coeff(m_);
    r[39] = pack_coeff(n_);
    put_bits(r[40], 0, 4, calibr_code());
    // The record carries the kind only for a universal input; for a fixed one do_unpack leaves
    // type_ alone.
    if (uni_)
        put_bits(r[40], 5, 3, checked(type_));
    put_bit(r[41], 0, square_);
    put_bit(r[41], 2, break_);
    put_bit(r[41], 3, is_discrete());
    field_list().pack(*this, r);
    r[42] = byte_t(filter_);
    // Seven bits of tenths reach 12.7, and the eighth bit of the byte is the manual hysteresis
    // switch.
    put_bits(r[43], 0, 7, tenths_of(hyster_value_, 127));
    put_bit(r[43], 7, hyster_);
    // Each tolerance has four bits of tenths, so 1.5 is the most it can hold: 0.5 and 1.2 are
    // stored as 5 and 12.
    put_bits(r[44], 0, 4, tenths_of(oversize_.low(), 15));
    put_bits(r[44], 4, 4, tenths_of(oversize_.high(), 15));
    if (is_discrete())
        packed_dsc().pack(r, size);
}

void analog_input::do_unpack(byte_t const* r, unsigned size)
{
    if (size < RECORD_SIZE)
        throw std::length_error("analog_input");
    // Remembered before the record is read, since reading a contact with a button changes the
    // alarm and it has to be put back.
    bool const own_alarm = is_alarm();
    // A contact's texts and flags lie over the scale: the scale stays as it is.
    bool const contact =
        get_bit(r[41], 3) && (uni_ ? get_bits(r[40], 5, 3) : unsigned(type_.value())) == analog_input_definition::cur;
    // Whether this is a contact was decided from the record's own kind, as type_ still holds the
    // old one here. The discrete bit counts only together with the current kind; with another kind
    // the record is read as analog.
    unpack_scaled(r, size, !contact);
    // The byte is the coefficient shifted by 99: 0 gives -99, 99 gives 0 and 198 gives 99. Larger
    // bytes are clamped to 99.
    auto coeff = [](byte_t b) { return std::clamp(int(b) - 99, -99, 99); };
    m_ = coeff(r[38]);
    n_ = coeff(r[39]);
    if (uni_)
        type_ = analog_input_kind(get_bits(r[40], 5, 3));
    // Must follow the change of type_, which selects the calibration that receives the code.
    set_calibr_code(get_bits(r[40], 0, 4));
    square_ = get_bit(r[41], 0);
    break_ = get_bit(r[41], 2);
    field_list().unpack(*this, r);
    filter_ = r[42];
    hyster_value_ = float(get_bits(r[43], 0, 7)) / 10.f;
    hyster_ = get_bit(r[43], 7);
    oversize_ = ::kit::scale(float(get_bits(r[44], 0, 4)) / 10.f, float(get_bits(r[44], 4, 4)) / 10.f);
    if (contact) {
        keep_high_under_contact(r);
        auto part = std::make_unique<discrete_input>();
        part->set_num(mod_num(), num());
        // The new contact takes over the alarm of the one it replaces before its record is read.
        if (dsc_)
            part->set_alarm(dsc_->is_alarm());
        part->unpack(r, size);
        // The contact's button sets the alarm bit over the input's own alarm.
        if (part->butt() > 0)
            set_alarm(own_alarm);
        dsc_ = std::move(part);
    } else {
        // An analog record drops the contact, so is_discrete() cannot go on reporting a state left
        // from an earlier read.
        dsc_.reset();
    }
}

// A contact's record covers the scale but for the upper half of its high end (bytes 19-20): a high
// that packs to those bytes is kept, else the first that does of the one those bytes start and the
// one amid them. The low end is left as it is.
void analog_input::keep_high_under_contact(byte_t const* r)
{
    // These two bytes are compared with the upper 16 bits of a float. With 0x41A0 held, a present
    // high end of 20.0 (0x41A00000) matches and is kept; with 0x41C8 held it does not, and the
    // first candidate is 25.0 (0x41C80000).
    unsigned const held = unpack_u16(r + 19);
    auto const upper = [](float v) { return std::bit_cast<std::uint32_t>(v) >> 16; };
    if (std::isfinite(float(sc().high())) && upper(rounded(sc().high())) == held)
        return;
    // The first candidate lies on the edge of the range sharing these upper bits, so rounding may
    // push it out; the second lies in the middle with room on both sides. If neither is finite and
    // still matches after rounding, the scale stays as it is and do_unheld reports the difference.
    for (std::uint32_t const lower : {0x0000u, 0x8000u})
        if (float const high = rounded(std::bit_cast<float>(held << 16 | lower));
            std::isfinite(high) && upper(high) == held) {
            set_sc(::kit::scale(sc().low(), high));
            return;
        }
}

// Expects the input to have just been unpacked from r. It packs the input into a zeroed buffer and
// compares selected places, giving one message for each value that writing back would change.
std::vector<std::wstring> analog_input::do_unheld(byte_t const* r, unsigned size) const
{
    std::vector<std::wstring> out = scaled_input::do_unheld(r, size);
    std::vector<byte_t> back(size, 0);
    pack(back.data(), size);
    if (unsigned const held = get_bits(r[40], 0, 4); get_bits(back[40], 0, 4) != held)
        out.push_back((boost::wformat(L"%s: градуировки с кодом %d у типа «%s» нет, записывается код %d") % name()
                       % held % type_.title() % get_bits(back[40], 0, 4))
                          .str());
    if (uni_)
        if (unsigned const held = get_bits(r[40], 5, 3); get_bits(back[40], 5, 3) != held)
            out.push_back((boost::wformat(L"%s: в контроллере задан тип входа с кодом %d, которого у модуля нет; "
                                          L"считан как «%s», записывается код %d")
                           % name() % held % type_.title() % get_bits(back[40], 5, 3))
                              .str());
    // A coefficient byte above 198 is read as 99 and can no longer be told from 198, so the
    // message gives both the byte read and the byte that will be written.
    for (auto const& [at, which] : {std::pair{38u, L"m"}, {39u, L"n"}})
        if (back[at] != r[at])
            out.push_back((boost::wformat(L"%s: в контроллере коэффициент %s задан байтом %d, считан как %d; "
                                          L"записывается байт %d")
                           % name() % which % unsigned(r[at]) % (at == 38 ? m_ : n_) % unsigned(back[at]))
                              .str());
    // Reached when keep_high_under_contact found no high end that reproduces these bytes.
    if (is_discrete() && (back[19] != r[19] || back[20] != r[20]))
        out.push_back(name()
                      + L": шкала токового входа, работающего как дискретный, хранится не так, как в контроллере");
    return out;
}

void analog_input::do_validate(validator& v) const
{
    check_place_kind(uni_, made_uni_, *this, v);
    // The record is written in use or not, a contact's too: what its places cannot hold is refused.
    fields::check_held(field_list(), *this, *this, v, 0, fields::held_scope::out_of_use);
    // A contact is checked by its own rules and returns here, so the scale, coefficient and filter
    // checks below do not apply to it. The contact's checks run only if the shared settings pass.
    if (is_discrete()) {
        // The contact's record carries the input's own shared settings over the contact's.
        if (check_common_held(v))
            dsc_->validate(v);
        return;
    }
    scaled_input::do_validate(v);
    if (!is_enabled())
        return;
    check_coeff(m_, *this, v, L"m", 8);
    check_coeff(n_, *this, v, L"n", 9);
    using d = analog_input_definition;
    bool const thermal = type_ == d::tp || type_ == d::tr3 || type_ == d::tr4;
    // The profile decides whether the filter is checked before or after absolute zero. The two
    // conditions are opposite, so the check runs once either way and only the order of the
    // messages changes.
    bool const filter_first = module_profile().filter_before_zero;
    unsigned const filter_most = module_profile().filter_most;
    auto const filter_text = boost::wformat(L"Время фильтрации должно быть в диапазоне [1 .. %d]") % filter_most;
    if (filter_first)
        check(v, filter_ <= filter_most, filter_text, 10);
    if (thermal)
        check_above_absolute_zero(sc(), *this, v);
    if (!filter_first)
        check(v, filter_ <= filter_most, filter_text, 10);
    // The record keeps the value with the switch off too: its step is checked either way.
    if (!hyster_
        || ::kit::scale(0.f, 5.f).check(*this, v, hyster_value_, L"Значение гистерезиса", 13, validator::record::error))
        check_step(hyster_value_, float(tenths_of(hyster_value_, 127)) / 10.f, *this, v, L"Значение гистерезиса", 13);
    if (thermal) {
        // Both resistance kinds look up the same calibration table, but each with its own stored
        // value.
        calibr_tag_type const& c = type_ == d::tp    ? tagged_enum<tp_calibr_definition>::find_tag(tp_calibr_.value())
                                   : type_ == d::tr3 ? tagged_enum<tr_calibr_definition>::find_tag(tr3_calibr_.value())
                                                     : tagged_enum<tr_calibr_definition>::find_tag(tr4_calibr_.value());
        check_in_grading(sc(), c, *this, v);
    }
    if (type_ == d::cur && curr_calibr_ == curr_calibr_definition::m4_20) {
        auto tolerance = [](real x) { return 0.f <= x.rounded() && x.rounded() <= 1.5f; };
        // The step is checked only after the range passes, so a tolerance gets one message at a
        // time. The step check compares with the value the record would hold: 0.52 is stored as 5
        // tenths and comes back as 0.5.
        auto step = [&](real x, wchar_t const* which, int cause) {
            if (check(v, tolerance(x), boost::wformat(L"%s допуск по шкале должен быть в диапазоне [0 .. 1,5]") % which,
                      cause))
                check_step(x, float(tenths_of(x, 15)) / 10.f, *this, v, std::wstring(which) + L" допуск по шкале",
                           cause);
        };
        step(oversize_.low(), L"Нижний", 11);
        step(oversize_.high(), L"Верхний", 12);
    }
}

} // namespace kit::family53
