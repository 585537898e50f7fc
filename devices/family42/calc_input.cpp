/*
 * Models a controller's calculated channels, each a formula or a function of time, and the list
 * that exchanges, stores and checks them. One field list per channel serves the record, the
 * document and the comparison, while pack() and unpack() handle by hand the bytes whose meaning
 * depends on the kind. The list gives its channels their places and the module's language through
 * renumber(), then moves their records as one memory block. The block's layout follows the
 * firmware version, the formula codes follow the token generation. Channels out of use are written
 * too, so validation covers them in part.
 */
#include "family42/calc_input.hpp"

#include "family42/device_model.hpp"
#include "family42/input_layout.hpp"
#include "family42/modif.hpp"
#include "model/checks.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/record_places.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace kit::family42 {

using record = unit::validator::record;

auto calc_type_definition::all() -> std::pair<entry const*, entry const*>
{
    static entry const rows[] = {{fml, {L"fml", L"Формула"}}, {task, {L"task", L"Кусочно-линейная функция"}}};
    return table_range(rows);
}

std::wstring calc_input::name(unsigned i)
{
    return (boost::wformat(L"Расчетный канал Р%d") % (i + 1)).str();
}

// The place and the fake flag are put back after the base copy; the formula's operands are put
// back because copying formula_ brings the other channel's along. tasks_ is not copied, so a
// channel of a module without functions of time can receive the type task: do_validate() reports
// that and pack() writes such a channel as a formula.
calc_input& calc_input::operator=(calc_input const& o)
{
    if (this == &o)
        return *this;
    unsigned const mod = mod_num(), number = num();
    bool const fake = is_fake();
    scaled_input::operator=(o);
    set_num(mod, number);
    set_fake(fake);
    type_ = o.type_;
    init_ = o.init_;
    auto const tokens = formula_.tokens();
    formula_ = o.formula_;
    formula_.set_tokens(tokens);
    task_ = o.task_;
    return *this;
}

// Only the span is stored, so the table behind it has to outlive the channel. Turning tasks off
// makes a task channel a formula one; turning them on leaves the type alone.
void calc_input::set_language(std::span<formula_operand const> tokens, bool tasks)
{
    formula_.set_tokens(tokens);
    tasks_ = tasks;
    if (!tasks_)
        type_ = calc_type_definition::fml;
}

// The return type is deduced, so this body has to stand above its uses. The list is built once for
// all channels, which is why its conditions take the channel as an argument and capture nothing.
auto const& calc_input::field_list()
{
    using namespace fields;
    using C = calc_input;
    using def = calc_type_definition;
    auto const by_formula = [](C const& c) { return c.type_ == def::fml; };
    auto const by_task = [](C const& c) { return c.type_ == def::task; };
    // Only a module with functions of time keeps the task; its record holds one or the other, by
    // hand in pack().
    auto const has_tasks = [](C const& c) { return c.tasks_; };
    // The type's bit and a task's count close the part of the record the kinds share; the read
    // tells their numbers only.
    auto const type_at = [](C const&) { return std::optional(untaken(bits{36, 7, 1})); };
    auto const count_at = [](C const& c) {
        return c.type_ == def::task ? std::optional(untaken(bits{36, 0, 5})) : std::nullopt;
    };
    static auto const list =
        make(field(L"type", &C::type_).at(packed_by_unit(type_at)).required().named(L"Тип"),
             field(L"init", &C::init_).real().required().at(real32{37}).named(L"Начальное значение"),
             object(L"formula", &C::formula_).when(by_formula),
             only(nullptr, has_tasks, object(L"task", &C::task_).when(by_task)),
             placed_only(&C::task_, packed_by_unit(count_at), L"Количество точек задания"),
             by_hand([](C const&, s11n::storage&) {},
                     [](C& c, s11n::storage const&) {
                         // A document that names a task for a module without them loads as a
                         // formula channel.
                         if (!c.tasks_)
                             c.type_ = def::fml;
                     }));
    return list;
}

std::vector<fields::entry_view<calc_input>> calc_input::field_views()
{
    return fields::views_after<calc_input>(scaled_views(), field_list());
}

// Byte 36 holds the kind in bit 7, a task's loop flag in bit 6 and the length in bits 0-4: 12
// codes give 12 with bit 7 clear, a looped task of 3 points sets 0x80, 0x40 and 3. The bytes from
// 41 on belong to either kind.
void calc_input::pack(byte_t* r, version const& v, bool strict) const
{
    scaled_input::do_pack(r);
    field_list().pack(*this, r);
    if (type_ == calc_type_definition::fml || !tasks_) {
        std::vector<std::uint8_t> const codes = formula_.pack(v, strict);
        // The codes have bytes 41 to 70. The five length bits could count to 31, so it is the
        // space that sets the limit, and a longer formula is refused before the copy.
        if (codes.size() > calc_formula::MAX_SIZE)
            throw exception((boost::wformat(L"%s: длина формулы превышена") % name()).str());
        put_bit(r[36], 7, false);
        put_bits(r[36], 0, 5, unsigned(codes.size()));
        std::fill(r + 41, r + 41 + calc_formula::MAX_SIZE, byte_t(0));
        std::copy(codes.begin(), codes.end(), r + 41);
    } else {
        put_bit(r[36], 7, true);
        put_bit(r[36], 6, task_.is_loop());
        put_bits(r[36], 0, 5, task_.size());
        r[41] = byte_t(task_.start());
        r[42] = byte_t(task_.stop());
        // Every point is written whatever the count: two bytes of seconds, then four of value. The
        // sixth begins at 43 + 6 * 5 = 73 and ends at byte 78, inside the 81 of RECORD_SIZE.
        for (unsigned i = 0; i < calc_task::MAX_POINTS; ++i) {
            auto const& p = task_[i];
            byte_t* at = r + 43 + 6 * i;
            // 1:02:03 becomes 3600 + 120 + 3 = 3723, and unpack() divides it back. Two bytes reach
            // 65535, or 18:12:15, so validation has to bound the time beforehand.
            pack_u16(at, unsigned(p.time.hour * 3600 + p.time.minute * 60 + p.time.second));
            pack_real(at + 2, p.value);
        }
    }
}

void calc_input::unpack(byte_t const* r, version const& v)
{
    scaled_input::do_unpack(r);
    field_list().unpack(*this, r);
    // This length comes from the controller and can exceed what a channel holds, so both branches
    // cut it, to 30 codes or to 6 points.
    unsigned const length = get_bits(r[36], 0, 6);
    // Without functions of time bit 7 names no other type.
    if (!get_bit(r[36], 7) || !tasks_) {
        type_ = calc_type_definition::fml;
        formula_.unpack(r + 41, std::min<unsigned>(length, calc_formula::MAX_SIZE), v);
    } else {
        type_ = calc_type_definition::task;
        task_.set_loop(get_bit(r[36], 6));
        task_.set_start(r[41]);
        task_.set_stop(r[42]);
        task_.resize(std::min<unsigned>(length, calc_task::MAX_POINTS));
        // Points past the count are no part of the task: the write clears them, as a new one has.
        for (unsigned i = 0; i < calc_task::MAX_POINTS; ++i) {
            task_[i] = {};
            if (i >= task_.size())
                continue;
            byte_t const* at = r + 43 + 6 * i;
            unsigned const seconds = unpack_u16(at);
            task_[i].time = {long(seconds / 3600), long(seconds / 60 % 60), long(seconds % 60)};
            task_[i].value = unpack_float(at + 2);
        }
    }
    // This has to stay last: the closure packs the channel as just read, so its members must
    // already hold their new values.
    fields::name_unkept(*this, field_list(), *this, r, 37, [&](byte_t* again) { pack(again, v, false); });
}

bool calc_input::do_eq(input const& o) const
{
    auto const* c = dynamic_cast<calc_input const*>(&o);
    return c && scaled_input::do_eq(o) && field_list().equal(*this, *c);
}

// An unsupported kind or a real that is not finite ends the run, so the later checks never see
// either. A channel out of use then gets just the checks its written record needs; one in use goes
// on to its scale and its formula or task.
void calc_input::do_validate(validator& v) const
{
    // Without functions of time the record and the document hold only a formula.
    if (!check(v, tasks_ || type_ == calc_type_definition::fml,
               L"Функции времени не поддерживаются: расчетный канал задается формулой", 7))
        return;
    // The record keeps the reals of a channel out of use too.
    bool finite = check_reals(v);
    finite = fields::check_reals(field_list(), *this, *this, v, 8) && finite;
    // Points past the count are checked as well, because pack() writes them. The call stands left
    // of && so that it still runs, and can record its message, after an earlier point has failed.
    if (type_ != calc_type_definition::fml)
        for (unsigned p = 1; p <= calc_task::MAX_POINTS; ++p)
            finite = check_finite(
                         task_[p - 1].value, [p] { return (boost::wformat(L"Значение %d-й точки") % p).str(); }, *this,
                         v, int(9 + p))
                     && finite;
    if (!finite)
        return;
    if (!is_enabled()) {
        check_task_held(v);
        // The formula is written all the same: a constant it cannot hold is told as in use.
        if (type_ == calc_type_definition::fml)
            formula_.check_constants(*this, v);
        return;
    }
    scaled_input::do_validate(v);
    sc().check(*this, v, init_, L"Начальное значение", 8, record::error);
    if (type_ == calc_type_definition::fml) {
        formula_.validate(*this, v);
        return;
    }
    // The record keeps the channels in a byte each.
    if (task_.check_held(8, *this, v, 9))
        check(v, (task_.start() == 0 && task_.stop() == 0) || task_.start() != task_.stop(),
              L"В полях Старт и Стоп задан один и тот же канал", 9);
    for (unsigned p = 1; p <= task_.size(); ++p) {
        auto const& point = task_[p - 1];
        sc().check(*this, v, point.value, (boost::wformat(L"Значение %d-й точки") % p).str(), int(9 + p),
                   record::error);
        // Minutes and seconds past 59 would be written as more hours or minutes.
        long const t = point.time.hour * 10000 + point.time.minute * 100 + point.time.second;
        bool const clock =
            point.time.minute >= 0 && point.time.minute <= 59 && point.time.second >= 0 && point.time.second <= 59;
        // With minutes and seconds in range, t grows as time does: 9:59:59 is 95959 and 10:00:00
        // is 100000. A negative hour fails t >= 0, since minutes and seconds add at most 5959 to
        // -10000.
        check(v, clock && t >= 0 && t <= 95959,
              boost::wformat(L"Время %d-й точки вне области значений [0..9:59:59]") % p, int(59 + p));
    }
}

// A channel out of use is written all the same: a task's channels and times its record cannot
// hold are refused.
void calc_input::check_task_held(validator& v) const
{
    // Without functions of time pack() writes the formula, so the task never reaches the record.
    if (type_ != calc_type_definition::task || !tasks_)
        return;
    task_.check_held(8, *this, v, 9);
    for (unsigned p = 1; p <= task_.size(); ++p) {
        auto const& t = task_[p - 1].time;
        long const seconds = t.hour * 3600 + t.minute * 60 + t.second;
        bool const clock = t.hour >= 0 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
        check(v, clock && seconds <= 0xFFFF, boost::wformat(L"Время %d-й точки вне области значений [0..9:59:59]") % p,
              int(59 + p));
    }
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

calc_inputs::calc_inputs(profile const& prof) : prof_(&prof)
{
    renumber();
}

// Assigning a channel keeps the target's place and operands, here still the default ones, so
// renumber() has to follow the copy.
calc_inputs::calc_inputs(calc_inputs const& o) : unit(o), prof_(o.prof_)
{
    std::copy(o.calcs_, o.calcs_ + MAX_CALC, calcs_);
    renumber();
}

// prof_ stays the target's own, and so does each channel's lim-change flag, which is held over the
// assignment.
calc_inputs& calc_inputs::operator=(calc_inputs const& o)
{
    for (unsigned i = 0; i < MAX_CALC; ++i) {
        bool const lim_change = calcs_[i].is_lim_change();
        calcs_[i] = o.calcs_[i];
        calcs_[i].set_lim_change(lim_change);
    }
    return *this;
}

void calc_inputs::fit(calc_input& c) const
{
    c.set_language(prof_->calc_tokens, prof_->calc_tasks);
    // The records begin as the inputs' do: the LED and the change-in-operation flag.
    input_slot const& head = prof_->inputs().slots.front();
    c.set_leds(head.leds);
    c.set_lim_change_bit(head.lim_change_bit);
    c.set_missing_alarm_off(head.missing_alarm_off);
}

void calc_inputs::renumber()
{
    for (unsigned i = 0; i < MAX_CALC; ++i) {
        calcs_[i].set_num(0, i);
        fit(calcs_[i]);
    }
}

namespace {

version exchanged(protocol const& p)
{
    return model_of(p).mod().ver();
}

version tokens(protocol const& p)
{
    device_model const& dev = model_of(p);
    return token_generation(dev.profile(), dev.mod().ver());
}

} // namespace

void calc_inputs::do_write(protocol& p) const
{
    version const v = exchanged(p);
    std::vector<unsigned char> block(prof_->calcs.of(v).size(), 0);
    // The whole block is packed before the single write, so a formula too long for its record
    // throws before anything is sent. With records of 81 bytes the third channel starts at 162.
    for (unsigned i = 0; i < size(); ++i)
        calcs_[i].pack(block.data() + i * prof_->calcs.of(v).record, tokens(p), prof_->refuses_missing_tokens);
    p.write_mem(prof_->calcs.of(v).addr, block);
}

void calc_inputs::do_read(protocol& p)
{
    version const v = exchanged(p);
    std::vector<unsigned char> block(prof_->calcs.of(v).size(), 0);
    p.read_mem(prof_->calcs.of(v).addr, block);
    for (unsigned i = 0; i < size(); ++i)
        calcs_[i].unpack(block.data() + i * prof_->calcs.of(v).record, tokens(p));
}

// Reads the controller into a separate list and throws at the first channel that differs. Channels
// off on both sides are skipped whatever they hold; one that is off on one side only is still
// compared.
void calc_inputs::do_verify(protocol& p) const
{
    calc_inputs fresh(*prof_);
    fresh.read(p);
    for (unsigned i = 0; i < size(); ++i) {
        if (!calcs_[i].is_enabled() && !fresh.calcs_[i].is_enabled())
            continue;
        if (!(calcs_[i] == fresh.calcs_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % calcs_[i].name()).str());
    }
}

void calc_inputs::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < size(); ++i)
        calcs_[i].save(node.put_child(L"calc_input"));
}

void calc_inputs::do_load(s11n::storage const& node)
{
    // Channels the document leaves out must not keep old settings, hence the reset. renumber()
    // goes before the load because loading a channel consults its language.
    for (auto& c : calcs_)
        c = calc_input();
    renumber();
    load_list(node, L"calc_input", calcs_, size(), *this);
}

void calc_inputs::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size(); ++i)
        calcs_[i].validate(v);
}

} // namespace kit::family42
