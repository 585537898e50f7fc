/*
 * Holds the controller-wide settings and moves them between the object, the controller and
 * documents. One field list drives comparison, saving, loading and the packing of the main record,
 * to which the button bits are added by hand; the delay tables and extra units travel in blocks of
 * their own. The profile supplies addresses, record sizes and the switches for optional fields. A
 * write sends the whole main record with unplaced bits as zero, so units that keep bits in it have
 * to be written afterwards.
 */
#include "family42/general.hpp"

#include "family42/port_codecs.hpp"
#include "model/fields/port_places.hpp"
#include "model/fields/record_places.hpp"

#include "family42/device_model.hpp"
#include "family42/regulators.hpp"
#include "family42/trends.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/port_fields.hpp"
#include "model/measure_units.hpp"
#include "model/scale.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kit::family42 {

using record = unit::validator::record;

auto display_mode_definition::all() -> std::pair<entry const*, entry const*>
{
    // Static because the returned pair points into the table. Rows are not in order of value: bar2
    // is 0 but stands third, so a row's position is not its code.
    static entry const rows[] = {
        {dig1, {L"dig1", L"Контур - Цифровой"}}, {dig2, {L"dig2", L"Контур - Цифровой 2"}},
        {bar2, {L"bar2", L"Контур - Барграфы"}}, {bar3, {L"bar3", L"Контур - Барграфы 2"}},
        {pv, {L"pv", L"Контур - ПВ"}},
    };
    return table_range(rows);
}

general_base::general_base(unsigned light_level, unsigned light_value)
    : light_level_(light_level), light_value_(light_value)
{
    net_params_.set_addr(1);
}

std::wstring const& general_base::eu(unsigned i) const
{
    if (i >= MAX_STD_EU && i < MAX_EU)
        return ext_eu_[i - MAX_STD_EU];
    return fixed_eu(i);
}

void general_base::set_eu(unsigned i, std::wstring const& text)
{
    if (i < MAX_STD_EU || i >= MAX_EU)
        throw std::invalid_argument("set_eu idx");
    // Unit 19, for example, lands in slot 2. Text passes through own_eu here and in read_tables,
    // whereas set_ext_eu and load_base store it as given.
    ext_eu_[i - MAX_STD_EU] = own_eu(text);
}

bool general_base::same_base(general_base const& o) const
{
    return std::equal(ext_eu_, ext_eu_ + MAX_EXT_EU, o.ext_eu_, fields::text_eq(EU_WIDTH))
           && same_port(net_params_, o.net_params_) && delays_on_ == o.delays_on_ && delays_off_ == o.delays_off_
           && light_level_ == o.light_level_ && light_value_ == o.light_value_ && light_delay_ == o.light_delay_;
}

void general_base::write_tables(protocol& p, block const& delays, block const& units) const
{
    // Five texts of six bytes go in, so the units block must span at least 30 bytes; slot 2 starts
    // at byte 12.
    std::vector<unsigned char> eu(units.size(), 0);
    for (unsigned i = 0; i < MAX_EXT_EU; ++i)
        protocol::encode_str(ext_eu_[i], eu.data() + EU_WIDTH * i, EU_WIDTH);
    p.write_mem(delays.addr, pack_delays(delays_on_, delays_off_, delays.record));
    p.write_mem(units.addr, eu);
}

void general_base::read_tables(protocol& p, block const& delays, block const& units)
{
    // Both blocks are fetched before a member changes, so a transfer that throws leaves the tables
    // as they were.
    std::vector<unsigned char> d(delays.record), eu(units.size());
    p.read_mem(delays.addr, d);
    p.read_mem(units.addr, eu);
    unpack_delays(d, delays_on_, delays_off_);
    for (unsigned i = 0; i < MAX_EXT_EU; ++i)
        ext_eu_[i] = own_eu(protocol::decode_str(eu.data() + EU_WIDTH * i, EU_WIDTH));
}

void general_base::save_base(s11n::storage& node) const
{
    save_port(net_params_, node.put_child(L"net_params"));
    delays_on_.save(node.put_child(L"delays_on"));
    delays_off_.save(node.put_child(L"delays_off"));
    for (auto const& eu : ext_eu_)
        node.put(L"ext_eu", eu, true);
    node.put(L"light_level", light_level_);
    node.put(L"light_value", light_value_);
    node.put(L"light_delay", light_delay_);
}

void general_base::load_base(s11n::storage const& node)
{
    if (auto it = node.find(L"net_params"); it != node.end())
        load_port(net_params_, *it);
    if (auto it = node.find(L"delays_on"); it != node.end())
        delays_on_.load(*it);
    if (auto it = node.find(L"delays_off"); it != node.end())
        delays_off_.load(*it);
    // The units carry no index in the document: the n-th ext_eu child fills slot n, children past
    // the fifth are ignored, and slots without a child keep their text.
    unsigned eu = 0;
    for (auto it = node.begin(); it != node.end() && eu < MAX_EXT_EU; ++it)
        if (it->name() == L"ext_eu")
            ext_eu_[eu++] = it->value();
    node.get(L"light_level", light_level_);
    node.get(L"light_value", light_value_);
    node.get(L"light_delay", light_delay_);
}

namespace {

// A flag the record keeps as its bit cleared.
struct cleared_bit {
    static constexpr bool placed = true;
    unsigned at;
    int bit;
    // A value of false sets the bit and true clears it, so a zero byte reads back as true.
    void pack(byte_t* r, bool v) const { put_bit(r[at], bit, !v); }
    void unpack(byte_t const* r, bool& v) const { v = !get_bit(r[at], bit); }
};

} // namespace

// Ties the settings to their document keys, record places and captions. The return type is
// deduced, so code that calls this must stand below it in this file. The list is built once and
// shared by all objects, which is why the profile switches are lambdas that take the object.
auto const& general::field_list()
{
    using namespace fields;
    using G = general;
    using B = button;
    // What the profile gives the module: the switches of locks, the loops' settings, the buttons.
    auto const locks = [](G const& g) { return g.prof_->has_blocks; };
    auto const loops = [](G const& g) { return g.prof_->loop_settings; };
    auto const buttons = [](G const& g) { return g.has_buttons(); };
    auto const port_of = [](protocol::params const& p) { return pack_port(p); };
    auto const port_from = [](byte_t b, protocol::params& p) { unpack_port(b, p); };
    auto const addr_of = [](protocol::params const& p) { return p.addr(); };
    auto const addr_from = [](byte_t b, protocol::params& p) { p.set_addr(b); };
    // The buttons travel by hand in the record: each button has a bit in each of two bytes.
    static auto const list = make(
        port<G>(L"net_params", &G::net_params_),
        placed_only(&G::net_params_, port_whole(0, addr_of, addr_from), L"Сетевой номер"),
        port_line(&G::net_params_, 1, port_of, port_from, L"Скорость обмена", L"Контроль чётности"),
        object(L"delays_on", &G::delays_on_), object(L"delays_off", &G::delays_off_),
        repeated(L"ext_eu", &G::ext_eu_)
            .texts(EU_WIDTH)
            .named(L"Дополнительные единицы измерения")
            .listed(L"дополнительные единицы измерения"),
        field(L"light_level", &G::light_level_).at(u8{4}).named(L"Контрастность").apart(),
        field(L"light_value", &G::light_value_).at(u8{5}).named(L"Яркость", 5),
        field(L"light_delay", &G::light_delay_)
            .at(as(
                u8{3}, [](unsigned v) { return v / 5; }, [](unsigned c) { return c * 5u; }))
            .named(L"Время подсветки"),
        only(
            nullptr, locks, field(L"blocks", &G::blocks_).named(L"Разрешить блокировки").at(bits{2, 0}),
            field(L"blocks_confirm", &G::blocks_confirm_).named(L"Снятие блокировок без пароля").at(cleared_bit{2, 1})),
        only(nullptr, loops,
             field(L"reg_setup", &G::reg_setup_)
                 .named(L"Изменение настроек регуляторов в рабочем режиме")
                 .at(bits{2, 4}),
             field(L"mode", &G::mode_).at(bits{2, 5, 3}).named(L"Режим индикации")),
        only(nullptr, buttons,
             items(L"button", &G::buttons_, 0, 0, field(L"enabled", &B::enabled).named(L"Активна"),
                   field(L"tumbler", &B::tumbler).named(L"Тумблер"))
                 .listed(L"кнопки")));
    return list;
}

std::vector<fields::entry_view<general>> general::field_views()
{
    return fields::views<general>(field_list());
}

// The profile is kept by pointer and must outlive the object and its copies. A new unit starts
// with contrast 8 and brightness 15.
general::general(profile const& prof) : general_base(8, 15), prof_(&prof)
{}

bool operator==(general const& a, general const& b)
{
    return general::field_list().equal(a, b);
}

std::vector<unsigned char> general::packed() const
{
    std::vector<unsigned char> g(prof_->general.record, 0);
    field_list().pack(*this, g.data());
    // has_buttons() means a record longer than 8 bytes, so bytes 7 and 8 exist. Button 2 takes bit
    // 2 in both: enabled in byte 7, tumbler in byte 8.
    for (unsigned i = 0; i < MAX_BUTTONS && has_buttons(); ++i) {
        put_bit(g[7], int(i), buttons_[i].enabled);
        put_bit(g[8], int(i), buttons_[i].tumbler);
    }
    return g;
}

void general::do_write(protocol& p) const
{
    write_tables(p, prof_->input_delays, prof_->extra_units);
    p.write_mem(prof_->general.addr, packed());
}

void general::do_read(protocol& p)
{
    std::vector<unsigned char> g(prof_->general.record);
    // The main record is fetched before read_tables, which makes its own transfers before storing
    // anything, so a transfer that throws changes no setting.
    p.read_mem(prof_->general.addr, g);
    read_tables(p, prof_->input_delays, prof_->extra_units);
    field_list().unpack(*this, g.data());
    for (unsigned i = 0; i < MAX_BUTTONS && has_buttons(); ++i)
        buttons_[i] = {get_bit(g[7], int(i)), get_bit(g[8], int(i))};
    // The callback packs the settings just read once more. It goes through packed() and not the
    // list alone, because the list leaves out the button bytes 7 and 8.
    fields::name_unkept(*this, field_list(), *this, g.data(), unsigned(g.size()), [&](byte_t* again) {
        std::vector<unsigned char> const mine = packed();
        std::copy(mine.begin(), mine.end(), again);
    });
}

void general::do_verify(protocol& p) const
{
    verify_against(general(*prof_), p);
}

void general::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void general::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

// The light time is kept in one byte as steps of 5 s, so 1275 s (255 steps) is the limit, and 302
// s would be stored as 60 steps and read back as 300. The multiple-of-5 check runs only when the
// range check returns true, so a time out of range gets one message and not two.
void general::do_validate(validator& v) const
{
    scale(1.f, 31.f).check(*this, v, float(net_params_.addr()), L"Значение сетевого номера", 1, record::error);
    check_port_type(net_params_, *this, v, 1);
    // The general page labels the level «Контрастность»: the message names it so.
    scale(0.f, 15.f).check(*this, v, float(light_level_), L"Значение контрастности индикатора", 2, record::error);
    fields::check_held(field_list(), *this, *this, v, 0);
    // The controller keeps the time in steps of 5 s.
    if (scale(0.f, 1275.f)
            .check(*this, v, float(light_delay_), L"Время отключения подсветки индикатора", 3, record::error))
        check(v, light_delay_ % 5 == 0, L"Время отключения подсветки индикатора должно быть кратно 5 с", 3);
    if (prof_->loop_settings)
        validate_loop_trends(v);
}

// Matters only for the modes dig1, dig2 and pv. Each enabled regulator for which is_ext_loop is
// false needs an enabled trend on its channel; the warnings are attached to a trend, not to this
// unit.
void general::validate_loop_trends(validator& v) const
{
    auto const m = mode_.value();
    if (m != display_mode_definition::dig1 && m != display_mode_definition::dig2 && m != display_mode_definition::pv)
        return;
    device_model const& dev = model_of(v);
    regulator_list const& regs = dev.regs();
    unsigned enabled = 0;
    for (unsigned k = 0; k < regs.size(); ++k)
        enabled += regs[k].is_enabled() ? 1 : 0;
    // In dig2 mode exactly two enabled regulators need no trends; with one or three the search
    // still runs.
    if (m == display_mode_definition::dig2 && enabled == 2)
        return;
    trend_list const& trends = dev.trends();
    for (unsigned k = 0; k < regs.size(); ++k) {
        regulator const& r = regs[k];
        if (!r.is_enabled() || r.is_ext_loop(dev))
            continue;
        // Regulator channels are compared less one: a chan() of 3 matches a trend on channel 2.
        // The first match ends the search, so it alone decides, even if a later trend has the same
        // channel.
        trend const* found = nullptr;
        for (unsigned i = 0; i < trends.size() && !found; ++i)
            if (int(trends[i].chan()) == int(r.chan() - 1))
                found = &trends[i];
        if (found)
            found->check(v, found->is_enabled(), boost::wformat(L"Тренд переменной регулятора %d отключен") % (k + 1),
                         1, record::warning);
        else
            trends[0].check(v, false, boost::wformat(L"Не задан тренд переменной регулятора %d") % (k + 1), 1,
                            record::warning);
    }
}

} // namespace kit::family42
