/*
 * Converts calculated channels between memory, the controller's byte records and saved documents,
 * and checks them before use. One static field list describes a channel's own fields; packing,
 * unpacking, comparing, saving, loading and the check for finite reals walk it, while pack and
 * unpack add by hand the bytes whose meaning changes with the kind. The kind therefore has to be
 * known before anything else in a record can be read. The set of channels moves all its records
 * through one buffer and one memory transfer, then compares by reading them back. Counts and
 * available kinds come from the module profile, so results depend on the module in use.
 */
#include "model/calc_input.hpp"
#include "model/module_profile.hpp"
#include "model/checks.hpp"
#include "model/control_enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/model_device.hpp"
#include "model/names.hpp"
#include "model/storage.hpp"
#include "model/text.hpp"
#include "model/unpack_item.hpp"

#include <boost/format.hpp>

#include <cmath>
#include <vector>

namespace kit {

using record = unit::validator::record;
using C = calc_type_definition;

// The kinds on offer come from the current module's profile, so the range has to be asked for
// again once the module changes.
auto calc_type_definition::all() -> std::pair<entry const*, entry const*>
{
    return table_range(module_profile().enums.calc_types);
}

// Static, so a caller can name a channel by its number without having the channel at hand.
std::wstring calc_input::name(unsigned number)
{
    return calc_input_name(number);
}

namespace {

// Room for the formula's byte codes behind their length field.
constexpr unsigned FORMULA_ROOM = calc_input::RECORD_SIZE - 90;

// Does not return. pack calls it before any byte is written, so a count below the minimum never
// reaches the subtraction that stores it.
void refuse_size(calc_input const& c, wchar_t const* what, unsigned min)
{
    throw exception(boost::wformat(L"%s: %s должно быть не меньше %d") % c.name() % what % min);
}

} // namespace

// A calculated channel's own fields in documents; the kind decides which of the formula, table,
// list and task counts. The record is laid out by kind (pack and unpack).
auto const& calc_input::field_list()
{
    using namespace fields;
    // The field list is static and outlives this call, so the predicates and codecs built here
    // capture by value. A captured reference to a local would dangle after the first call.
    auto kind_is = [](C::value_type k) { return [k](calc_input const& c) { return c.type_.value() == k; }; };
    // The record has one bit for this flag, so any two nonzero values are equal: 1 and 4 match, 0
    // and 1 do not.
    auto same_flag = [](unsigned a, unsigned b) { return (a != 0) == (b != 0); };
    // The record keeps the out-of-scale flag for formulas only, the precision also for lists.
    auto shows_value = [](calc_input const& c) { return c.type_.value() == C::fml || c.type_.value() == C::hand; };
    // Gives a field a place on one kind and none on the others. Kinds share bytes: from byte 84,
    // bit 2 up, a table keeps its count in six bits and a task in five, and bit 7 is then the
    // task's loop flag.
    auto on_kind = [](C::value_type k, auto codec) {
        return moves([=](calc_input const& c) { return c.type_.value() == k ? std::optional(codec) : std::nullopt; });
    };
    // A precision past its table is read as it is, and the write refuses it.
    auto const precision_at = as(
        moves([=](calc_input const& c) {
            // Other kinds get no place here, so the bits are neither filled from precision_ nor
            // read into it.
            return shows_value(c) ? std::optional(bits{74, 5, 3}) : std::nullopt;
        }),
        [](tagged_enum<precision_definition> const& p) { return unsigned(p.value()); },
        [](unsigned raw) { return tagged_enum<precision_definition>(raw); });
    // The counts of points less the fewest a kind has; a task's channels in twelve bits of a word.
    auto const table_count = part_at(
        {84, 2, 6}, [](calc_table const& t) { return t.size() - 2; },
        [](calc_table& t, unsigned n) { t.resize(n + 2); });
    // A task of 21 points is stored as 20. The five bits can hold up to 31, which reads as 32 and
    // is cut to 21 by resize; a table's raw 63 is cut to 40 in the same way.
    auto const task_count = part_at(
        {84, 2, 5}, [](calc_task const& t) { return t.size() - 1; }, [](calc_task& t, unsigned n) { t.resize(n + 1); });
    // The place is a whole 16-bit word but only its low twelve bits are taken on reading: 0x3005
    // gives channel 5.
    auto const task_start = part_at(
        {88, 0, 16}, [](calc_task const& t) { return t.start(); },
        [](calc_task& t, unsigned n) { t.set_start(n & 0xFFF); });
    auto const task_stop = part_at(
        {90, 0, 16}, [](calc_task const& t) { return t.stop(); },
        [](calc_task& t, unsigned n) { t.set_stop(n & 0xFFF); });
    // The formula's byte codes behind their length, in the record's room for them.
    auto const formula_codes = formula_at<modif::version>(
        {88, 0, 16}, 90, [] { return FORMULA_ROOM; },
        [](calc_input const& c, unsigned n) {
            // The length field is 16 bits wide, yet the codes are held to 255. With this record
            // the room is 576 - 90 = 486 bytes, so 255 is the limit that applies; the second test
            // matters only if the record shrinks.
            if (n > 255 || n > FORMULA_ROOM)
                throw exception(boost::wformat(L"%s: формула слишком длинная") % c.name());
        },
        L"Длина формулы", L"Код формулы");
    // Keep the type entry first. The entries behind it test type_ to decide whether they count,
    // and on unpack that has to be the kind just read, not the one the object had before.
    static auto const list =
        make(field(L"type", &calc_input::type_).at(untaken(bits{84, 0, 2})).required().named(L"Тип"),
             field(L"init", &calc_input::init_value_).real().required().named(L"Начальное значение"),
             object(L"formula", &calc_input::formula_).when(kind_is(C::fml)),
             // The table, the list and the task are written whatever the kind: their reals are
             // checked on every kind.
             object(L"table", &calc_input::table_).when(kind_is(C::tbl)).checked_reals(0),
             field(L"sc_out", &calc_input::sc_out_).named(L"За пределами шкалы").eq(same_flag).when(kind_is(C::fml)),
             field(L"precision", &calc_input::precision_).at(precision_at).named(L"Точность").when(shows_value),
             object(L"c_const", &calc_input::const_).when(kind_is(C::hand)).checked_reals(12),
             object(L"task", &calc_input::task_).when(kind_is(C::task)).checked_reals(0),
             placed_only(&calc_input::table_, on_kind(C::tbl, table_count), L"Количество точек таблицы"),
             placed_only(&calc_input::task_, on_kind(C::task, task_count), L"Количество точек задания"),
             placed_only(&calc_input::task_, on_kind(C::task, task_start), L"Старт"),
             placed_only(&calc_input::task_, on_kind(C::task, task_stop), L"Стоп"),
             placed_only(&calc_input::formula_, on_kind(C::fml, formula_codes)));
    return list;
}

// Kind, precision and point minimums are checked before the first write, but an overlong formula
// is refused only inside the field list's pack, when part of buf is already filled. The offsets
// are fixed, so buf must reach the end of the longest layout, the list: 112 + 20 * 19 + 4 = 496
// bytes.
void calc_input::pack(void* buf, unsigned size, modif::version const& ver) const
{
    auto* b = static_cast<byte_t*>(buf);
    unsigned const type = checked(type_);
    if (type == C::fml || type == C::hand)
        checked(precision_);
    if (type == C::tbl && table_.size() < calc_table::MIN_POINTS) {
        refuse_size(*this, L"число точек таблицы", calc_table::MIN_POINTS);
    } else if (type == C::hand && const_.size() < calc_const::MIN_POINTS) {
        refuse_size(*this, L"число пунктов списка", calc_const::MIN_POINTS);
    } else if (type == C::task && task_.size() < calc_task::MIN_POINTS) {
        refuse_size(*this, L"число точек функции", calc_task::MIN_POINTS);
    }

    // The common part goes first, because the code below then sets single bits, such as bit 6 of
    // b[22], on top of what is there.
    input::pack(b, size);
    pack_real(b + 80, init_value_);
    // The formula's codec takes the version from this scope rather than from an argument, so the
    // scope must be alive while the field list packs.
    fields::packing_scope<modif::version> const on(ver);
    field_list().pack(*this, b);
    switch (type) {
    case C::fml: put_bit(b[22], 6, sc_out_ != 0); break;
    case C::tbl:
        // The same bit carries a formula's out-of-scale flag, so it can be understood only
        // together with the kind.
        put_bit(b[22], 6, table_.out_break());
        // Points past the count are written as a file keeps them: none.
        for (unsigned i = 0; i < calc_table::MAX_POINTS; ++i)
            pack_real(b + 88 + 4 * i, i < table_.size() ? table_[i] : real(0.f));
        break;
    case C::hand:
        pack_real(b + 88, const_.step_val());
        // Byte 92 holds the count less two in its low six bits and the list flag in bit 6. A list
        // of 20 items with the flag on is 18 + 64 = 82.
        put_bits(b[92], 0, 6, const_.size() - 2);
        put_bit(b[92], 6, const_.list_only());
        // A file keeps the points of a list only, as many as it counts: the others are blank.
        for (unsigned i = 0; i < calc_const::MAX_POINTS; ++i) {
            calc_const::point const p = const_.list_only() && i < const_.size() ? const_[i] : calc_const::point{};
            // An item takes 20 bytes, a title of 16 and then its value: item 0 is at 96 and 112,
            // item 1 at 116 and 132.
            pack_text(b + 96 + 20 * i, calc_const::point::TITLE_LEN, p.title);
            pack_real(b + 112 + 20 * i, p.value);
        }
        break;
    case C::task:
        put_bit(b[84], 7, task_.is_loop());
        // Points past the count are written as a file keeps them: none.
        for (unsigned i = 0; i < calc_task::MAX_POINTS; ++i) {
            calc_task::point const p = i < task_.size() ? task_[i] : calc_task::point{};
            // A point takes 8 bytes, the value and then one byte each for hours, minutes and
            // seconds; the eighth byte is not set here. The casts keep the low eight bits, so 300
            // would go out as 44, which is why validation checks these parts even on a disabled
            // channel.
            pack_real(b + 92 + 8 * i, p.value);
            b[96 + 8 * i] = byte_t(p.time.hour);
            b[97 + 8 * i] = byte_t(p.time.minute);
            b[98 + 8 * i] = byte_t(p.time.second);
        }
        break;
    }
}

// Mirrors pack: common part, field list, then the bytes that depend on the kind. Members belonging
// to the other kinds are mostly left as they were, so unpack into a fresh channel if old values
// must not linger.
void calc_input::unpack(void const* buf, unsigned size, modif::version const& ver)
{
    auto const* b = static_cast<byte_t const*>(buf);
    input::unpack(b, size);
    init_value_ = unpack_float(b + 80);
    // A kind the module does not have reads as the first; the read names it.
    fields::packing_scope<modif::version> const on(ver);
    // Sets type_ and the table and task counts, so it has to run before the switch.
    field_list().unpack(*this, b);
    switch (type_.value()) {
    case C::fml: sc_out_ = get_bit(b[22], 6); break;
    case C::tbl:
        table_.set_out_break(get_bit(b[22], 6));
        // Fills all 40 slots whatever the count says; indexing is not limited by size(), and
        // comparison looks only at the points in use.
        for (unsigned i = 0; i < calc_table::MAX_POINTS; ++i)
            table_[i] = unpack_float(b + 88 + 4 * i);
        break;
    case C::hand: {
        const_.set_step_val(unpack_float(b + 88));
        const_.set_list_only(get_bit(b[92], 6));
        unsigned const n = get_bits(b[92], 0, 6);
        // Six bits can hold 0 to 63 but a list has at most 20 items: 18 gives 20, and so does
        // anything above it.
        const_.resize(n > 18 ? 20 : n + 2);
        for (unsigned i = 0; i < calc_const::MAX_POINTS; ++i) {
            const_[i].title = unpack_text(b + 96 + 20 * i, calc_const::point::TITLE_LEN, true);
            const_[i].value = unpack_float(b + 112 + 20 * i);
        }
        break;
    }
    case C::task:
        task_.set_loop(get_bit(b[84], 7));
        for (unsigned i = 0; i < calc_task::MAX_POINTS; ++i) {
            auto& p = task_[i];
            p.value = unpack_float(b + 92 + 8 * i);
            p.time.hour = b[96 + 8 * i];
            p.time.minute = b[97 + 8 * i];
            p.time.second = b[98 + 8 * i];
        }
        break;
    }
    // The comparison below packs the channel again, so it is made only while a read is in
    // progress.
    if (!fields::reading())
        return;
    // Must use the size and version the record was read with. Another version would choose other
    // formula codes and show differences the record does not have.
    auto const again = [&](byte_t* r) { pack(r, size, ver); };
    auto found = fields::unkept(field_list(), *this, b, size, again);
    // The scaled level's other places are compared with the whole record.
    for (auto& d : accounting_unkept(b, size, again))
        found.push_back(std::move(d));
    if (!found.empty())
        fields::add_read_notes(*this, found);
}

// The inherited entries come first, the same order in which do_save and do_load treat the two
// parts.
std::vector<fields::entry_view<calc_input>> calc_input::field_views()
{
    return fields::views_after<calc_input>(scaled_input::field_views(), field_list());
}

// An input of another class gives a null cast and so is unequal. Fields that do not count for the
// kind are ignored: two formula channels with different tables are still equal.
bool calc_input::do_eq(input const& o) const
{
    auto p = dynamic_cast<calc_input const*>(&o);
    return p && scaled_input::do_eq(o) && field_list().equal(*this, *p);
}

void calc_input::do_save(s11n::storage& node) const
{
    scaled_input::do_save(node);
    field_list().save(*this, node);
}

void calc_input::do_load(s11n::storage const& node)
{
    scaled_input::do_load(node);
    field_list().load(*this, node);
}

namespace {

// A task's channels in twelve bits and its times in a byte a part, as the record keeps them on a
// channel out of use too.
void check_task_held(calc_input const& c, unit::validator& v)
{
    // The other kinds have no channel numbers or times of their own to hold.
    if (c.type().value() != C::task)
        return;
    c.task().check_held(12, c, v, 17);
    for (unsigned i = 1; i <= c.task().size(); ++i) {
        auto const& t = c.task()[i - 1].time;
        std::wstring const label = (boost::wformat(L"Время %d-й точки") % i).str();
        // The same cause numbers as the time check of an enabled channel: point 1 reports 378.
        int const cause = 377 + int(i);
        check_range(t.hour, 0, 255, c, v, label + L" (часы)", cause);
        check_range(t.minute, 0, 255, c, v, label + L" (минуты)", cause);
        check_range(t.second, 0, 255, c, v, label + L" (секунды)", cause);
    }
}

} // namespace

// Works in stages. Reals must be finite on every channel because they are written whatever the
// state; a disabled channel then needs only values its record can hold; an enabled one goes on to
// the rules of its kind. In the table case check_reals_finite stands first in its expression so
// that it runs, and reports, even when an earlier real has already failed.
void calc_input::do_validate(validator& v) const
{
    // The reals of every kind's values are written whatever the kind.
    bool finite = fields::check_reals(field_list(), *this, *this, v, 12);
    // The scaled part's reals are written whatever the kind; a table in use is the one kind whose
    // scaled part is not checked.
    if (is_enabled() && type_.value() == C::tbl)
        finite = check_reals_finite(v) && finite;
    if (!is_enabled()) {
        scaled_input::do_validate(v); // the scale and set points are finite
        check_task_held(*this, v);
        return;
    }
    // Range checks on infinities or NaN would say nothing useful, since any ordering test with NaN
    // is false.
    if (!finite)
        return;
    float const low = sc().low().rounded(), high = sc().high().rounded();
    // Run by each kind except the table, whose scale bounds its argument rather than its output.
    auto init_check = [&] { sc().check(*this, v, init_value_, L"Начальное значение", 12, record::error); };
    switch (type_.value()) {
    case C::fml:
        scaled_input::do_validate(v);
        init_check();
        formula_.validate(*this, v);
        break;
    case C::tbl:
        // Calls the check of input, not of scaled_input, because here the scale is the table's
        // domain and has its own rules and messages below.
        input::do_validate(v);
        // The scaled part is written all the same.
        check_scaled_held(v);
        // Equal limits pass. The chain stops at the first failure, so the upper limit's digits are
        // looked at only when the order and the lower limit are fine.
        if (v.check(
                !(low > high),
                (boost::wformat(L"Нижний предел области определения должен быть не больше верхнего %s") % sc().str())
                    .str(),
                this, 13, record::error)
            && check_digits(sc().low(), *this, v, L"Значение нижнего предела области определения", 13, record::warning))
            check_digits(sc().high(), *this, v, L"Значение верхнего предела области определения", 14, record::warning);
        check(v, table_.size() >= calc_table::MIN_POINTS,
              (boost::wformat(L"Число точек таблицы должно быть не меньше %d") % calc_table::MIN_POINTS).str(), 0,
              record::error);
        // Counts from 1 for the messages; the cause takes one off again, so point 1 reports
        // first_point itself.
        for (unsigned i = 1; i <= table_.size(); ++i)
            check_digits(table_[i - 1], *this, v, (boost::wformat(L"Значение %d-й точки") % i).str(),
                         module_profile().chan_causes.first_point + int(i) - 1, record::warning);
        break;
    case C::hand: {
        scaled_input::do_validate(v);
        init_check();
        // The step may run from 0.0001 to the full width of the scale: for a scale of -50 to 50
        // that is up to 100.
        scale(0.0001f, float(double(high) - double(low)))
            .check(*this, v, const_.step_val(), L"Шаг изменения", 15, record::warning);
        // The step must be a whole number of the smallest shown units, r. Precision 1 gives r =
        // 0.01: a step of 0.05 is 5 units and passes, 0.025 is 2.5 units and warns. The last test
        // admits a step equal to r that float storage puts just below it, as 0.01f is. The cast to
        // int lets precision 0 give 10^-1 * 0.01 = 0.001 instead of wrapping. A list has no step
        // to show, so it is skipped.
        if (precision_.value() != precision_definition::max && !const_.list_only()) {
            double const r = std::pow(10.0, int(precision_.value()) - 1) * 0.01;
            double const s = const_.step_val().rounded();
            double const q = s / r;
            bool const ok = (s >= r && std::fabs(q - std::floor(q + 0.5)) < 1e-4) || std::fabs(s - r) < 1e-7;
            check(v, ok, L"Точность отображения недостаточна для заданного шага изменения", 15, record::warning);
        }
        check(v, const_.size() >= calc_const::MIN_POINTS,
              (boost::wformat(L"Число пунктов списка должно быть не меньше %d") % calc_const::MIN_POINTS).str(), 0,
              record::error);
        if (const_.list_only()) {
            // Gathered over the whole list and reported after the loop, so each finding appears
            // once however many items cause it.
            bool dup = false, falls = false, has_init = false;
            for (unsigned i = 1; i <= const_.size(); ++i) {
                real const x = const_[i - 1].value;
                sc().check(*this, v, x, (boost::wformat(L"Значение %d-го пункта") % i).str(),
                           module_profile().chan_causes.first_item + int(i) - 1, record::error);
                // i counts from 1, so j covers just the items before the current one, and none for
                // the first.
                for (unsigned j = 0; j + 1 < i; ++j)
                    dup = dup || const_[j].value == x;
                // Equal neighbours do not count as falling: 5, 5, 7 gives only the duplicate
                // warning, while 5, 7, 6 is an error.
                if (i > 1 && x.rounded() < const_[i - 2].value.rounded())
                    falls = true;
                has_init = has_init || x == init_value_;
            }
            check(v, !dup, L"Значения списка совпадают", 0, record::warning);
            check(v, !falls, L"Значения списка должны монотонно возрастать", 0, record::error);
            check(v, has_init, L"Начальное значение отсутствует в списке значений", 0, record::warning);
        }
        break;
    }
    // Start and stop may both be 0, but any other equal pair is an error: 5 and 5 is refused. They
    // are compared only when both fit their twelve bits.
    case C::task:
        scaled_input::do_validate(v);
        init_check();
        check(v, task_.size() >= calc_task::MIN_POINTS,
              (boost::wformat(L"Число точек функции должно быть не меньше %d") % calc_task::MIN_POINTS).str(), 0,
              record::error);
        for (unsigned i = 1; i <= task_.size(); ++i) {
            auto const& p = task_[i - 1];
            sc().check(*this, v, p.value, (boost::wformat(L"Значение %d-й точки") % i).str(), 17 + int(i),
                       record::error);
            // The record keeps the hours, minutes and seconds in a byte each.
            auto const& t = p.time;
            // Each part has its own range and nothing carries over: 0:60:00 is refused rather than
            // taken as 1:00:00, and the longest time is 11:59:59.
            check(v, t.hour >= 0 && t.hour <= 11 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59,
                  (boost::wformat(L"Время %d-й точки вне области значений [0..11:59:59]") % i).str(), 377 + int(i),
                  record::error);
        }
        // The record keeps the channels in twelve bits.
        if (task_.check_held(12, *this, v, 17) && (task_.start() != 0 || task_.stop() != 0))
            check(v, task_.start() != task_.stop(), L"В полях Старт и Стоп задан один и тот же канал", 17,
                  record::error);
        break;
    }
}

calc_inputs::calc_inputs()
{
    number();
}

// Copies the channels and then numbers them again, so a channel's number follows its slot whatever
// the source carried.
calc_inputs::calc_inputs(calc_inputs const& o) : unit(o)
{
    for (unsigned i = 0; i < MAX_CALC; ++i)
        c_[i] = o.c_[i];
    number();
}

// Copies the channels only; the unit part of this object stays as it is.
calc_inputs& calc_inputs::operator=(calc_inputs const& o)
{
    for (unsigned i = 0; i < MAX_CALC; ++i)
        c_[i] = o.c_[i];
    return *this;
}

// Names in messages are made from these numbers, so slot and number have to agree.
void calc_inputs::number()
{
    for (unsigned i = 0; i < MAX_CALC; ++i)
        c_[i].set_num(0, i);
}

// Each argument narrows the search when true and is ignored when false: (false, false) finds any
// hand-entry channel, even a disabled one. Looks at all 16 slots, not just the first size().
bool calc_inputs::has_hand_inp(bool list_only, bool enabled) const
{
    for (auto const& c : c_)
        if (c.type().value() == C::hand && (!list_only || c.c_const().list_only()) && (!enabled || c.is_enabled()))
            return true;
    return false;
}

bool operator==(calc_inputs const& a, calc_inputs const& b)
{
    for (unsigned i = 0; i < calc_inputs::MAX_CALC; ++i)
        if (!(a.c_[i] == b.c_[i]))
            return false;
    return true;
}

// All records are packed before the single transfer, so a channel that pack refuses throws before
// anything is sent. The buffer starts zeroed, and bytes no channel sets go out as 0.
void calc_inputs::do_write(protocol& p) const
{
    auto const& dev = model_of(p);
    record_block const& blk = dev.profile().calcs;
    std::vector<byte_t> buf(blk.size());
    for (unsigned i = 0; i < MAX_CALC && i < blk.count; ++i)
        c_[i].pack(buf.data() + i * blk.record, blk.record, dev.mod().ver());
    p.write_mem(blk.addr(dev.is_new_firmware()), buf.data(), unsigned(buf.size()));
}

void calc_inputs::do_read(protocol& p)
{
    auto const& dev = model_of(p);
    record_block const& blk = dev.profile().calcs;
    std::vector<byte_t> buf(blk.size());
    p.read_mem(blk.addr(dev.is_new_firmware()), buf.data(), unsigned(buf.size()));
    // Slots beyond the profile's count keep what they held.
    for (unsigned i = 0; i < MAX_CALC && i < blk.count; ++i)
        unpack_item(c_[i], [&] { c_[i].unpack(buf.data() + i * blk.record, blk.record, dev.mod().ver()); });
}

// Reads into a separate set and stops at the first difference. A slot disabled on both sides is
// not compared, so leftover settings there do not fail the check.
void calc_inputs::do_verify(protocol& p) const
{
    calc_inputs got;
    got.read(p);
    for (unsigned i = 0; i < MAX_CALC; ++i)
        if ((c_[i].is_enabled() || got.c_[i].is_enabled()) && !(c_[i] == got.c_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % c_[i].name()).str());
}

// A profile with 8 channels gives 8, one with 32 gives 16, so indexing up to size() stays inside
// the array.
unsigned calc_inputs::size() const
{
    unsigned const n = module_profile().calcs.count;
    return n < calc_inputs::MAX_CALC ? n : calc_inputs::MAX_CALC;
}

void calc_inputs::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < size(); ++i)
        c_[i].save(node.put_child(L"calc_input"));
}

// All 16 slots are reset first, so a channel the document lacks ends up at its defaults instead of
// keeping old settings.
void calc_inputs::do_load(s11n::storage const& node)
{
    for (auto& c : c_)
        c = calc_input();
    load_list(node, L"calc_input", c_, size(), *this);
}

void calc_inputs::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size(); ++i)
        c_[i].validate(v);
}

} // namespace kit
