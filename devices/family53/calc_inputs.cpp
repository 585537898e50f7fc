/*
 * Keeps calculated channels in three forms, the controller's record, the storage tree and the
 * field views, and validates them. Field lists describe what the forms share; what they can't
 * place, the points and counts of tasks and tables, is packed and unpacked by hand after them,
 * once the channel's kind is known. The profile's time code flag chooses between two layouts of a
 * task, and packing, storage, views and checks all ask it, so they have to change together. The
 * channel list moves all records as one memory block and gives each channel its index as its
 * number.
 */
#include "family53/calc_inputs.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <boost/format.hpp>

#include "family53/family_device.hpp"
#include "model/bytes.hpp"
#include "model/checks.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"
#include "model/time_value.hpp"

namespace kit::family53 {

using record = unit::validator::record;
namespace {
using CT = calc_type_definition;

// Reals compare as the record keeps them: both rounded to the model's step first, so that a typed
// value verifies equal to its rounded image also near half a step.
bool same_step(real a, real b)
{
    return a.rounded() == b.rounded();
}

} // namespace

std::pair<const calc_type_definition::entry*, const calc_type_definition::entry*> calc_type_definition::all()
{
    static const entry rows[] = {
        {fml, {L"fml", L"Формула"}},
        {task, {L"task", L"Кусочно-линейная функция"}},
        {tbl, {L"tbl", L"Таблица"}},
    };
    return table_range(rows);
}

// Task ---------------------------------------------------------------------------------------------

namespace {

bool time_codes()
{
    return module_profile().calc_time_codes;
}

} // namespace

// Picks the finer step that can hold the time. 25.5 s becomes code 255 in 0.1 s steps; 25.6 s
// needs 5 s steps and becomes code 5, that is 25 s. Negative times end at code 0, and times above
// 1275 s at code 255.
void calc_task::point::set_time(double t)
{
    slow = t > 25.5;
    const double steps = std::round(t / (slow ? 5.0 : 0.1));
    code = steps <= 0 ? 0u : steps >= 255 ? 255u : static_cast<unsigned>(steps);
}

// The time (in seconds with time codes, else a time of day) by hand, then the value.
auto const& calc_task::point::field_list()
{
    using namespace fields;
    // The list below is static and made once, so both functions ask for the time form at each call
    // instead of fixing it when the list is built.
    auto const save_time = [](const point& p, s11n::storage& node) {
        if (time_codes())
            put_real(node, L"time", real(static_cast<float>(p.time())));
        else
            put_time(node, L"time", timestamp::time{long(p.hours), long(p.minutes), long(p.seconds)});
    };
    auto const load_time = [](point& p, const s11n::storage& node) {
        node.get_child(L"time");
        if (time_codes()) {
            float t = 0;
            node.get(L"time", t, true);
            p.set_time(t);
            return;
        }
        timestamp::time t;
        get_time(node, L"time", t);
        p.hours = static_cast<unsigned>(t.hour);
        p.minutes = static_cast<unsigned>(t.minute);
        p.seconds = static_cast<unsigned>(t.second);
    };
    static auto const list = make(by_hand(save_time, load_time),
                                  field(L"value", &point::value).real().named(L"Значение").eq(same_step).required());
    return list;
}

std::vector<fields::entry_view<calc_task::point>> calc_task::point::field_views()
{
    // The list handles the time through a pair of functions, so its view is made here and placed
    // before those of the list. With time codes it is one real number, else the separate parts of
    // a time of day.
    fields::entry_view<point> t;
    t.key = L"time";
    if (time_codes()) {
        t.kind = fields::entry_kind::real;
        t.number = [](const point& p) { return p.time(); };
        t.set_number = [](point& p, double x) { p.set_time(x); };
    }
    std::vector<fields::entry_view<point>> all;
    if (time_codes()) {
        all.push_back(t);
    } else {
        // A time of day, number by number.
        auto const time_of = [](point const& p) { return timestamp::time{p.hours, p.minutes, p.seconds}; };
        auto const set_time = [](point& p, timestamp::time const& t) {
            p.hours = unsigned(t.hour);
            p.minutes = unsigned(t.minute);
            p.seconds = unsigned(t.second);
        };
        for (auto& v : fields::part_views<timestamp::time, point>(L"time", time_of, set_time))
            all.push_back(std::move(v));
    }
    for (auto& e : fields::views<point>(field_list()))
        all.push_back(std::move(e));
    return all;
}

void calc_task::point::each_real(fields::real_fn const& fn) const
{
    fields::each_real(field_list(), *this, fn);
}

void calc_task::point::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void calc_task::point::load(const s11n::storage& node)
{
    field_list().load(*this, node);
}

bool operator==(const calc_task::point& a, const calc_task::point& b)
{
    // The list compares only the value, so the times are compared here. Tenths are used in place
    // of code and step, which makes 25 s equal whether kept as 250 steps of 0.1 s or as 5 steps of
    // 5 s.
    return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds && a.tenths() == b.tenths()
           && calc_task::point::field_list().equal(a, b);
}

// Start, stop and loop flag only without time codes, then the points in use.
auto const& calc_task::field_list()
{
    using namespace fields;
    // A condition asked at use, since the static list outlives a single call and must not freeze
    // the answer.
    auto const kept = [] { return !time_codes(); };
    static auto const list =
        // The channels in twelve bits of a word each.
        make(field(L"start", &calc_task::start_).at(hand{0, 0x0FFF}).named(L"Пуск").kept_if(kept),
             field(L"stop", &calc_task::stop_).at(hand{0, 0x0FFF}).named(L"Останов").kept_if(kept),
             field(L"loop", &calc_task::loop_).named(L"Циклически").kept_if(kept),
             counted_units(L"point", &calc_task::points_, &calc_task::count_, MIN_POINTS, MAX_POINTS)
                 .numbered_reals(L"Значение %d-й точки"));
    return list;
}

bool calc_task::check_held(unit const& owner, unit::validator& v, int cause) const
{
    return fields::check_held(field_list(), *this, owner, v, cause);
}

bool calc_task::check_finite(unit const& owner, unit::validator& v, int cause) const
{
    return fields::check_reals(field_list(), *this, owner, v, cause);
}

std::vector<fields::entry_view<calc_task>> calc_task::field_views()
{
    return fields::views<calc_task>(field_list());
}

bool operator==(const calc_task& a, const calc_task& b)
{
    return calc_task::field_list().equal(a, b);
}

void calc_task::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void calc_task::load(const s11n::storage& node)
{
    field_list().load(*this, node);
}

// Table --------------------------------------------------------------------------------------------

real calc_table::x(unsigned i, real low, real high) const
{
    // Spreads the points evenly from the lower to the upper end: with 0, 100 and five points the
    // spacing is 25 and point 2 lies at 50. The index counts from zero.
    const float from = low.rounded();
    // A table of fewer than two points has no spacing: every point lies at the lower end.
    if (count_ < 2)
        return from;
    // Dividing by the count less one is possible only after the return above: one point would
    // divide by zero, and none would wrap the unsigned count. The step is rounded before it is
    // multiplied, so the last point can lie slightly off the upper end.
    const float step = rounded((high.rounded() - from) / static_cast<float>(count_ - 1));
    return from + static_cast<float>(i) * step;
}

// The points in use, then the break flag.
auto const& calc_table::field_list()
{
    using namespace fields;
    auto const put = [](s11n::storage& node, wchar_t const* key, real v) { node.put(key, saved_real_text(v), true); };
    static auto const list = make(counted(L"point", &calc_table::values_, &calc_table::count_, MIN_POINTS, MAX_POINTS)
                                      .saved_by(put)
                                      .eq(same_step)
                                      .numbered_reals(L"Значение %d-й точки"),
                                  field(L"out_brk", &calc_table::out_break_).named(L"Вне области определения"));
    return list;
}

bool calc_table::check_finite(unit const& owner, unit::validator& v, int cause) const
{
    return fields::check_reals(field_list(), *this, owner, v, cause);
}

std::vector<fields::entry_view<calc_table>> calc_table::field_views()
{
    return fields::views<calc_table>(field_list());
}

bool operator==(const calc_table& a, const calc_table& b)
{
    return calc_table::field_list().equal(a, b);
}

void calc_table::save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void calc_table::load(const s11n::storage& node)
{
    field_list().load(*this, node);
}

// Channel ------------------------------------------------------------------------------------------

calc_input::calc_input()
{
    // calc_inputs::do_load() resets channels by assigning a new one, so this default also holds
    // for channels a stored list leaves out.
    if (module_profile().calcs_start_off)
        set_enabled(false);
}

std::wstring calc_input::name(unsigned n)
{
    // Numbers count from zero inside and from one in the name: channel 0 is "Р01".
    return (boost::wformat(L"Расчетный канал Р%02d") % (n + 1)).str();
}

namespace {

// The layout's record: 271 bytes, 211 with time codes, 208 without tasks.
unsigned record_size()
{
    return module_profile().calc_record;
}

// The task of the coded record: the count in bits 2-7 of byte 42, 32 slots of a time code and a
// value from byte 43, and the points' 5 s step flags from byte 203.
void pack_coded(std::uint8_t* r, const calc_task& task)
{
    // The record keeps the excess over the minimum count. Raising a shorter task to the minimum
    // first gives 0, where a plain unsigned subtraction would wrap.
    put_bits(r[42], 2, 6, std::max(task.size(), calc_task::MIN_POINTS) - calc_task::MIN_POINTS);
    std::uint32_t mask = 0;
    for (unsigned k = 0; k < calc_task::MAX_POINTS; ++k) {
        const auto& p = task[k];
        // Five bytes a slot: the time code, then the four bytes of the value. The last of the 32
        // slots takes bytes 198 to 202, right before the step flags. Slots past the count are
        // written as well, so points held there go back to the controller.
        std::uint8_t* slot = r + 43 + 5 * k;
        slot[0] = static_cast<std::uint8_t>(p.code);
        pack_real(slot + 1, p.value);
        if (p.slow)
            mask |= std::uint32_t(1) << k;
    }
    pack_u32(r + calc_input::STEP_MASK_AT, mask);
}

void unpack_coded(const std::uint8_t* r, calc_task& task)
{
    // The count limits only the points in use; the loop below fills every slot, and
    // holds_points_past_count() relies on finding the others there.
    task.resize(get_bits(r[42], 2, 6) + calc_task::MIN_POINTS);
    const std::uint32_t mask = unpack_u32(r + calc_input::STEP_MASK_AT);
    for (unsigned k = 0; k < calc_task::MAX_POINTS; ++k) {
        const std::uint8_t* slot = r + 43 + 5 * k;
        auto& p = task[k];
        p.value = unpack_float(slot + 1);
        // Stored again by the setter: a 5 s code of 25.5 s or less comes back in 0.1 s steps.
        p.set_time(slot[0] * ((mask >> k) & 1 ? 5.0 : 0.1));
    }
}

// The kind in bits 0-1 of byte 42; the two-kind record reads every code but the table's as a
// formula.
struct kind_place {
    static constexpr bool placed = true;
    // Byte 42 from bit 0, two bits wide, which is why the held range is 0 to 3. The bits above
    // belong to the count and the loop flag and are packed separately.
    fields::read_place place() const { return {42, 0, 2}; }
    fields::held_range held() const { return {0, 3}; }
    template <class M>
    void pack(std::uint8_t* r, const M& v) const
    {
        put_bits(r[42], 0, 2, fields::raw_of(v));
    }
    template <class M>
    void unpack(const std::uint8_t* r, M& v) const
    {
        fields::assign_raw(v, get_bits(r[42], 0, 2));
        if (module_profile().calc_two_types && v != CT::tbl)
            v = CT::fml;
    }
};

// The formula's room: up to the step flags of the coded record, else to the record's end.
unsigned formula_room()
{
    // In the coded record the formula has to end before byte 203; in the others it may run to the
    // last byte.
    return (time_codes() ? calc_input::STEP_MASK_AT : record_size()) - calc_input::FORMULA_START;
}

} // namespace

// Byte 38: the initial value; byte 42, bits 0-1: the kind; the formula's length and codes from byte
// 43 on, and the start and stop of a task without time codes; the rest of the task and the table by
// hand from byte 42 on, each compared where it is the channel's kind.
auto const& calc_input::field_list()
{
    using namespace fields;
    auto of = [](CT::value_type k) { return [k](const calc_input& c) { return c.type_ == k; }; };
    auto const formula_codes = formula_at<firmware_version>(
        {43, 0, 8}, FORMULA_START, formula_room,
        [](const calc_input& c, unsigned n) {
            // A program longer than the room is refused with the channel's name instead of being
            // cut or running over the bytes behind it.
            if (n > formula_room())
                throw exception(boost::wformat(L"%s: формула занимает %d байт, а в записи контроллера для нее есть %d")
                                % c.name() % n % formula_room());
        },
        L"Длина формулы", L"Код формулы");
    // Byte 43 has a different use in each kind: a formula's length, a table's break flag, the
    // start channel of an untimed task or the first time code of a coded one. The place therefore
    // exists only while the channel is a formula.
    auto const formula_at_kind =
        moves([=](const calc_input& c) { return c.type_ == CT::fml ? std::optional(formula_codes) : std::nullopt; });
    // A task's channels in words of their own where the record has no time codes.
    auto const untimed_task = [](auto codec) {
        return moves([=](const calc_input& c) {
            return c.type_ == CT::task && !time_codes() ? std::optional(codec) : std::nullopt;
        });
    };
    // Bytes 43 and 44. Reading keeps the low twelve bits, so 0x1005 gives channel 5.
    auto const task_start = part_at(
        {43, 0, 16}, [](const calc_task& t) { return t.start(); },
        [](calc_task& t, unsigned n) { t.set_start(n & 0x0FFF); });
    // Bytes 45 and 46, which is why the points of an untimed task begin at byte 47.
    auto const task_stop = part_at(
        {45, 0, 16}, [](const calc_task& t) { return t.stop(); },
        [](calc_task& t, unsigned n) { t.set_stop(n & 0x0FFF); });
    // The type stands first because the conditions of the entries after it ask for the channel's
    // kind. The formula and the task appear twice: as objects with a key for storage, and as
    // placed entries for their bytes in the record.
    static auto const list = make(field(L"type", &calc_input::type_).at(kind_place{}).required().named(L"Тип"),
                                  field(L"init", &calc_input::init_value_)
                                      .at(real32{38})
                                      .real()
                                      .eq(same_step)
                                      .required()
                                      .named(L"Начальное значение"),
                                  object(L"formula", &calc_input::formula_).when(of(CT::fml)),
                                  object(L"task", &calc_input::task_).when(of(CT::task)),
                                  object(L"table", &calc_input::table_).when(of(CT::tbl)),
                                  placed_only(&calc_input::formula_, formula_at_kind),
                                  placed_only(&calc_input::task_, untimed_task(task_start), L"Старт"),
                                  placed_only(&calc_input::task_, untimed_task(task_stop), L"Стоп"));
    return list;
}

std::vector<fields::entry_view<calc_input>> calc_input::field_views()
{
    auto all = fields::views_as<calc_input>(scaled_input::field_views());
    for (auto& e : fields::views<calc_input>(field_list())) {
        // Where the record has no code for a function of time, a channel of that kind is a validation
        // error and never written: the task's fields count nowhere a write reaches.
        if (e.key.starts_with(L"task/"))
            e.counts = [own = e.counts](const calc_input& c) {
                // A view without a condition of its own counts everywhere, so an empty one is
                // taken as true; an existing condition still has to hold as well.
                return !module_profile().calc_two_types && (!own || own(c));
            };
        all.push_back(std::move(e));
    }
    return all;
}

void calc_input::pack(void* out, unsigned size, const firmware_version& version) const
{
    // A buffer smaller than the layout's record is left untouched, without an error, so the caller
    // has to pass at least calc_record bytes.
    if (size < record_size())
        return;
    auto* r = static_cast<std::uint8_t*>(out);
    input::pack(r, size);
    // Makes the version known to the formula's codec, which needs it to choose the tokens; it has
    // to live until the list has been packed.
    fields::packing_scope<firmware_version> const on(version);
    // Writes the kind into the low two bits of byte 42. The switch below adds the count above
    // them, so each step may touch only its own bits.
    field_list().pack(*this, r);
    switch (type_.value()) {
    case CT::fml: break;
    case CT::task:
        if (time_codes()) {
            pack_coded(r, task_);
            break;
        }
        // A count below the minimum is a validation error; the record gets the minimum, not a wrapped count.
        put_bits(r[42], 2, 5, std::max(task_.size(), calc_task::MIN_POINTS) - calc_task::MIN_POINTS);
        // An untimed task has five bits for the count, 2 to 6, because bit 7 is the loop flag; the
        // coded task and the table use all six.
        put_bit(r[42], 7, task_.is_loop());
        // Only the points the record has room for: a shorter record holds no task.
        for (unsigned k = 0; k < calc_task::MAX_POINTS && 47 + 7 * (k + 1) <= size; ++k) {
            const auto& p = task_[k];
            // Seven bytes a slot: the value in four, then hours, minutes and seconds. In a
            // 271-byte record the last of 32 slots starts at byte 264 and ends with the record.
            std::uint8_t* slot = r + 47 + 7 * k;
            pack_real(slot, p.value);
            slot[4] = static_cast<std::uint8_t>(p.hours);
            slot[5] = static_cast<std::uint8_t>(p.minutes);
            slot[6] = static_cast<std::uint8_t>(p.seconds);
        }
        break;
    case CT::tbl:
        put_bits(r[42], 2, 6, std::max(table_.size(), calc_table::MIN_POINTS) - calc_table::MIN_POINTS);
        // The flag takes byte 43, so the values start at 44, four bytes each. A 208-byte record
        // has room for 41 of them, the last in bytes 204 to 207.
        put_bit(r[43], 0, table_.out_break());
        for (unsigned k = 0; k < calc_table::MAX_POINTS && 44 + 4 * (k + 1) <= size; ++k)
            pack_real(r + 44 + 4 * k, table_[k]);
        break;
    }
}

void calc_input::unpack(const void* in, unsigned size, const firmware_version& version)
{
    // A record that is too short changes nothing, and the channel keeps its former contents.
    if (size < record_size())
        return;
    const auto* r = static_cast<const std::uint8_t*>(in);
    input::unpack(r, size);
    fields::packing_scope<firmware_version> const on(version);
    // Sets the kind from the record, so it has to run before the switch, which reads the remaining
    // bytes by that kind.
    field_list().unpack(*this, r);
    switch (type_.value()) {
    case CT::fml: break;
    case CT::task:
        if (time_codes()) {
            unpack_coded(r, task_);
            break;
        }
        task_.set_loop(get_bit(r[42], 7));
        // Adds back the minimum that packing took off: a stored 0 is the minimum count, not an
        // empty task.
        task_.resize(get_bits(r[42], 2, 5) + calc_task::MIN_POINTS);
        for (unsigned k = 0; k < calc_task::MAX_POINTS && 47 + 7 * (k + 1) <= size; ++k) {
            // Slots past the count are read too, as far as the record reaches, so that a later
            // write can give them back.
            const std::uint8_t* slot = r + 47 + 7 * k;
            auto& p = task_[k];
            p.value = unpack_float(slot);
            p.hours = slot[4];
            p.minutes = slot[5];
            p.seconds = slot[6];
        }
        break;
    case CT::tbl:
        table_.set_out_break(get_bit(r[43], 0));
        table_.resize(get_bits(r[42], 2, 6) + calc_table::MIN_POINTS);
        for (unsigned k = 0; k < calc_table::MAX_POINTS && 44 + 4 * (k + 1) <= size; ++k)
            table_[k] = unpack_float(r + 44 + 4 * k);
        break;
    }
    // Set only while a controller is being read; any other unpacking clears the flag. The notes
    // below are gathered in that case alone.
    held_points_ = fields::reading() && holds_points_past_count();
    if (!fields::reading())
        return;
    std::vector<std::wstring> notes = unheld(r, size);
    // Packs the channel just read once more, with the same size and version, to compare the result
    // with the bytes it came from; each difference becomes a note. A change to pack() without its
    // counterpart in unpack() therefore shows up as notes on reading.
    for (auto const& d :
         fields::unkept(field_list(), *this, r, size, [&](byte_t* again) { pack(again, size, version); }))
        notes.push_back(fields::read_note(*this, d));
    fields::add_read_notes(std::move(notes));
}

bool calc_input::holds_points_past_count() const
{
    // A slot past the count matters only if it differs from a new point: a task of 3 points with a
    // value left in slot 5 gives true, one with blank slots gives false. The table is searched in
    // the same way, whatever the channel's kind.
    for (unsigned k = task_.size(); k < calc_task::MAX_POINTS; ++k)
        if (!(task_[k] == calc_task::point{}))
            return true;
    for (unsigned k = table_.size(); k < calc_table::MAX_POINTS; ++k)
        if (!(table_[k] == real{}))
            return true;
    return false;
}

void calc_input::do_save(s11n::storage& node) const
{
    scaled_input::do_save(node);
    field_list().save(*this, node);
    // The presence of the node is itself the flag that do_load() restores, so it is not created
    // for a channel without held points.
    if (!held_points_)
        return;
    // The points a controller held past the count, which a write gives back.
    auto& held = node.put_child(L"held_points");
    for (unsigned k = task_.size(); k < calc_task::MAX_POINTS; ++k)
        if (!(task_[k] == calc_task::point{})) {
            auto& one = held.put_child(L"task_point");
            // The index of the slot, from zero, and not the number shown to the user. Only slots
            // that differ from a new point are saved, so the index can't be told from the order.
            one.put(L"n", k);
            task_[k].save(one);
        }
    for (unsigned k = table_.size(); k < calc_table::MAX_POINTS; ++k)
        if (!(table_[k] == real{})) {
            auto& one = held.put_child(L"table_point");
            one.put(L"n", k);
            put_real(one, L"value", table_[k]);
        }
}

void calc_input::do_load(const s11n::storage& node)
{
    scaled_input::do_load(node);
    // Loads the counted points first; the held ones are then put into their slots by index without
    // changing the count.
    field_list().load(*this, node);
    auto const held = node.find(L"held_points");
    held_points_ = held != node.end();
    if (!held_points_)
        return;
    for (auto it = held->begin(); it != held->end(); ++it) {
        unsigned n = 0;
        it->get(L"n", n);
        // The index comes from the stored node, so it is compared with the number of slots before
        // use; an entry beyond the last slot is passed over.
        if (it->name() == L"task_point" && n < calc_task::MAX_POINTS)
            task_[n].load(*it);
        else if (it->name() == L"table_point" && n < calc_table::MAX_POINTS) {
            float v = 0.f;
            it->get(L"value", v);
            table_[n] = v;
        }
    }
}

bool calc_input::do_eq(const input& o) const
{
    // An input of another class gives a null pointer and so compares unequal. The held points flag
    // takes no part in the comparison.
    const auto* other = dynamic_cast<const calc_input*>(&o);
    return other && scaled_input::do_eq(o) && field_list().equal(*this, *other);
}

// Runs in two stages. The first covers what the record keeps for a channel in use or not: the
// kind, finite reals and, for a table, the shared settings. The second applies the rules of a
// working channel. A failure in the first stage ends the validation, so the later comparisons with
// the scale don't meet values that are not finite.
void calc_input::do_validate(validator& v) const
{
    // The two-kind record reads any code but the table's as a formula, on a channel in use or not.
    if (!check(v, !(module_profile().calc_two_types && type_ == CT::task),
               boost::wformat(L"Тип \"%s\" в контроллере отсутствует") % type_.title(), TYPE_CAUSE))
        return;
    // A table's record keeps the shared settings, in use or not, as every channel's does, and the
    // scale and set points its points do not lie over.
    if (type_ == CT::tbl && !(check_common_held(v) && check_reals_finite(v)))
        return;
    // So does its initial value, which the scale checks only on a channel in use that is no table.
    if ((type_ == CT::tbl || !is_enabled()) && !fields::check_reals(field_list(), *this, *this, v, 8))
        return;
    if (!check_points_finite(v))
        return;
    if (!is_enabled()) {
        // Out of use its scale and set points are written all the same, and so are a task's start
        // and stop channels.
        if (type_ != CT::tbl)
            scaled_input::do_validate(v);
        if (type_ == CT::task && !time_codes())
            task_.check_held(*this, v, 12);
        return;
    }
    const kit::scale& s = sc();
    // For a table the scale is the domain of its argument, so its ends are checked in the table's
    // own case below, with wording and causes that fit.
    if (type_ != CT::tbl) {
        scaled_input::do_validate(v);
        s.check(*this, v, init_value_, L"Начальное значение", 8, record::error);
    }
    switch (type_.value()) {
    case CT::fml: formula_.validate(*this, v); break;
    case CT::task: {
        if (time_codes()) {
            validate_coded(v);
            break;
        }
        check(v, task_.size() >= calc_task::MIN_POINTS,
              boost::wformat(L"Кусочно-линейная функция должна иметь не менее %d точки") % calc_task::MIN_POINTS, 13);
        for (unsigned i = 1; i <= task_.size(); ++i) {
            // Points count from one in messages and causes. With 32 points the values take causes
            // 13 to 44 and the times 416 to 447; the coded form uses 384 to 415 for its times, so
            // the two ranges of times don't meet.
            const auto& p = task_[i - 1];
            s.check(*this, v, p.value, (boost::wformat(L"Значение %d-й точки") % i).str(), 12 + static_cast<int>(i),
                    record::error);
            // The record keeps the hours, minutes and seconds in a byte each.
            check(v, p.hours <= 11 && p.minutes <= 59 && p.seconds <= 59,
                  boost::wformat(L"Время %d-й точки вне области значений [0..11:59:59]") % i,
                  415 + static_cast<int>(i));
        }
        // Both channels at 0 are accepted. Otherwise they must differ: 5 and 5 gives a record, 0
        // and 5 does not. The comparison is made only when both numbers fit their twelve bits.
        if (task_.check_held(*this, v, 12) && (task_.start() != 0 || task_.stop() != 0))
            check(v, task_.start() != task_.stop(), L"В полях Старт и Стоп задан один и тот же канал", 12);
        break;
    }
    case CT::tbl: {
        check(v, table_.size() >= calc_table::MIN_POINTS,
              boost::wformat(L"Таблица должна иметь не менее %d точек") % calc_table::MIN_POINTS, 13312);
        // Each check runs only if the one before it passed, so the ends of the domain give one
        // record at most. Equal ends are allowed; a low end of 10 with a high end of 5 is
        // reported, and the digits are then not looked at.
        if (check(v, s.low().rounded() <= s.high().rounded(),
                  boost::wformat(L"Нижний предел области определения должен быть не больше верхнего %s") % s.str(), 9)
            && check_digits(s.low(), *this, v, L"Значение нижнего предела области определения", 9, record::warning))
            check_digits(s.high(), *this, v, L"Значение верхнего предела области определения", 10, record::warning);
        for (unsigned i = 1; i <= table_.size(); ++i)
            check_digits(table_[i - 1], *this, v, (boost::wformat(L"Значение %d-й точки") % i).str(),
                         module_profile().calc_table_cause + static_cast<int>(i), record::warning);
        break;
    }
    }
}

bool calc_input::check_points_finite(validator& v) const
{
    // The bases are those to which the later checks add the point's number: 11 with time codes and
    // 12 without.
    if (type_ == CT::task)
        return task_.check_finite(*this, v, time_codes() ? 11 : 12);
    if (type_ == CT::tbl)
        return table_.check_finite(*this, v, module_profile().calc_table_cause);
    return true;
}

void calc_input::validate_coded(validator& v) const
{
    bool timed = false;
    for (unsigned i = 1; i <= task_.size(); ++i) {
        const auto& p = task_[i - 1];
        sc().check(*this, v, p.value, (boost::wformat(L"Значение %d-й точки") % i).str(), 11 + static_cast<int>(i),
                   record::error);
        // The limit in tenths is the largest code in the coarse step: 255 times 5 s is 1275 s.
        check(v, p.tenths() <= 12750, boost::wformat(L"Время %d-й точки вне области значений [0, 1275]") % i,
              383 + static_cast<int>(i));
        timed = timed || p.tenths() != 0;
    }
    // One time other than zero is enough. A task without points never sets the flag and gets this
    // record too.
    check(v, timed, L"Время должно быть задано хотя бы для одной точки", 12);
}

// List ---------------------------------------------------------------------------------------------

calc_inputs::calc_inputs()
{
    // A channel's number is its index in the list. It is set again after each copy, because names
    // and messages are made from it.
    for (unsigned i = 0; i < count(); ++i)
        items_[i].unit::set_num(i);
}

calc_inputs::calc_inputs(const calc_inputs& o) : unit(o), items_(o.items_)
{
    for (unsigned i = 0; i < count(); ++i)
        items_[i].unit::set_num(i);
}

calc_inputs& calc_inputs::operator=(const calc_inputs& o)
{
    // The copy is made before anything changes, so assigning a list to itself works and a failed
    // copy leaves this one as it was.
    calc_inputs copy(o);
    std::swap(items_, copy.items_);
    for (unsigned i = 0; i < count(); ++i)
        items_[i].unit::set_num(i);
    return *this;
}

bool operator==(const calc_inputs& a, const calc_inputs& b)
{
    // Only the channels the profile has are compared; items beyond count() are ignored.
    return std::equal(a.items_.begin(), a.items_.begin() + calc_inputs::count(), b.items_.begin());
}

void calc_inputs::do_write(protocol& p) const
{
    const family_device& dev = family_of(p);
    const unsigned size = dev.profile().calc_record;
    // One block for all channels, in use or not, with record i at i * size: at 211 bytes the third
    // channel starts at 422. The block starts as zeros, so bytes that no pack step sets go out as
    // zero.
    std::vector<std::uint8_t> block(size * count());
    for (unsigned i = 0; i < count(); ++i)
        items_[i].pack(block.data() + i * size, size, dev.ver());
    p.write_mem(dev.addr(dev.profile().memory.calcs), block.data(), static_cast<unsigned>(block.size()));
}

void calc_inputs::do_read(protocol& p)
{
    const family_device& dev = family_of(p);
    const unsigned size = dev.profile().calc_record;
    std::vector<std::uint8_t> block(size * count());
    p.read_mem(dev.addr(dev.profile().memory.calcs), block.data(), static_cast<unsigned>(block.size()));
    for (unsigned i = 0; i < count(); ++i) {
        const std::uint8_t* r = block.data() + i * size;
        calc_input& c = items_[i];
        c.unpack(r, size, dev.ver());
        if (!time_codes() || c.type() != calc_type_definition::task)
            continue;
        // A 5 s code of 25.5 s or less comes back in 0.1 s steps: the same time, other bytes.
        const std::uint32_t mask = unpack_u32(r + calc_input::STEP_MASK_AT);
        // Finds points whose 5 s flag was set in the record but is clear after unpacking. Codes 0
        // to 5, up to 25 s, fit the fine step and change; code 6, or 30 s, stays as it was.
        for (unsigned k = 0; k < calc_task::MAX_POINTS; ++k)
            if (const bool slow = (mask >> k) & 1; slow && !c.task()[k].slow) {
                // Taken from the raw byte, in tenths, to print the time without floating point:
                // code 5 gives 250, shown as "25,0".
                const unsigned tenths = r[43 + 5 * k] * 50u;
                p.add_read_note((boost::wformat(L"%s, точка %d: время %d,%d с задано в контроллере шагами по 5 с и "
                                                L"считано шагами по 0,1 с")
                                 % c.name() % (k + 1) % (tenths / 10) % (tenths % 10))
                                    .str());
            }
    }
}

void calc_inputs::do_verify(protocol& p) const
{
    // Reads the controller into a separate list, so this one stays unchanged. A channel that is
    // off on both sides may differ; one that is on at either side must match. The first mismatch
    // throws, and the channels after it are not compared.
    calc_inputs read;
    read.unit::read(p);
    for (unsigned i = 0; i < count(); ++i) {
        const calc_input& mine = items_[i];
        const calc_input& theirs = read.items_[i];
        if ((mine.is_enabled() || theirs.is_enabled()) && !(mine == theirs))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % mine.name()).str());
    }
}

void calc_inputs::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < count(); ++i)
        items_[i].save(node.put_child(L"calc_input"));
}

void calc_inputs::do_load(const s11n::storage& node)
{
    for (auto& c : items_) {
        // The number is kept aside because the assignment replaces the whole channel. Resetting
        // every item before the load keeps old settings from surviving in channels the node does
        // not mention.
        const unsigned n = c.num();
        c = calc_input();
        c.unit::set_num(n);
    }
    load_list(node, L"calc_input", items_, count(), *this);
}

void calc_inputs::do_validate(validator& v) const
{
    // Stops at the profile's count, so items the device has no channel for give no records.
    for (unsigned i = 0; i < count(); ++i)
        items_[i].validate(v);
}

} // namespace kit::family53
