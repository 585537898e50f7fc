#include "general.hpp"

#include "family42/port_codecs.hpp"
#include "model/fields/port_places.hpp"
#include "model/fields/record_places.hpp"

#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/port_fields.hpp"
#include "model/scale.hpp"

#include <vector>

namespace korda77 {

using record = unit::validator::record;

namespace {

constexpr family42::block delays_block{map.memory.delays, map.records.delays},
    units_block{map.memory.ext_units, general::EU_WIDTH, general::MAX_EXT_EU};

} // namespace

general::general() : general_base(1, 255)
{}

// The fields of the general settings in document order; the tables are packed by hand.
struct general_fields {
    static auto const& list()
    {
        using namespace fields;
        auto const port_of = [](protocol::params const& p) { return family42::pack_port(p); };
        auto const port_from = [](byte_t b, protocol::params& p) { family42::unpack_port(b, p); };
        auto const addr_of = [](protocol::params const& p) { return p.addr(); };
        auto const addr_from = [](byte_t b, protocol::params& p) { p.set_addr(b); };
        static auto const l =
            make(port<general>(L"net_params", &general::net_params_),
                 placed_only(&general::net_params_, port_whole(0, addr_of, addr_from), L"Сетевой номер"),
                 port_line(&general::net_params_, 1, port_of, port_from, L"Скорость обмена", L"Контроль чётности"),
                 object(L"delays_on", &general::delays_on_), object(L"delays_off", &general::delays_off_),
                 repeated(L"ext_eu", &general::ext_eu_)
                     .texts(general::EU_WIDTH)
                     .named(L"Дополнительные единицы измерения")
                     .listed(L"дополнительные единицы измерения"),
                 field(L"light_level", &general::light_level_)
                     .at(as(
                         bits{5, 0, 4}, [](unsigned v) { return v + 7; }, [](unsigned c) { return c - 7u; }))
                     .named(L"Контрастность индикатора"),
                 field(L"light_value", &general::light_value_).at(u8{4}).named(L"Яркость индикатора"),
                 field(L"light_delay", &general::light_delay_)
                     .at(as(
                         u8{3}, [](unsigned v) { return v / 5; }, [](unsigned c) { return c * 5u; }))
                     .named(L"Время отключения подсветки индикатора"),
                 field(L"blocks", &general::blocks_).named(L"Разрешить блокировки").at(bits{2, 0}));
        return l;
    }
    // The port's block as the controller keeps it.
    static std::vector<unsigned char> packed(general const& g)
    {
        std::vector<unsigned char> r(map.records.port, 0);
        list().pack(g, r.data());
        return r;
    }
};

std::vector<fields::entry_view<general>> general::field_views()
{
    return fields::views<general>(general_fields::list());
}

bool operator==(general const& a, general const& b)
{
    return a.same_base(b) && a.blocks_ == b.blocks_;
}

void general::do_write(protocol& p) const
{
    write_tables(p, delays_block, units_block);
    p.write_mem(map.memory.port, general_fields::packed(*this));
}

void general::do_read(protocol& p)
{
    std::vector<unsigned char> g(map.records.port);
    p.read_mem(map.memory.port, g);
    read_tables(p, delays_block, units_block);
    general_fields::list().unpack(*this, g.data());
    fields::name_unkept(*this, general_fields::list(), *this, g.data(), unsigned(map.records.port), [&](byte_t* again) {
        std::vector<unsigned char> const mine = general_fields::packed(*this);
        std::copy(mine.begin(), mine.end(), again);
    });
}

void general::do_verify(protocol& p) const
{
    verify_against(general(), p);
}

void general::do_save(s11n::storage& node) const
{
    general_fields::list().save(*this, node);
}

void general::do_load(s11n::storage const& node)
{
    general_fields::list().load(*this, node);
}

void general::do_validate(validator& v) const
{
    scale(1.f, 31.f).check(*this, v, float(net_params_.addr()), L"Значение сетевого номера", 1, record::error);
    check_port_type(net_params_, *this, v, 1);
    scale(0.f, 255.f).check(*this, v, float(light_value_), L"Значение яркости индикатора", 3, record::error);
    scale(0.f, 2.f).check(*this, v, float(light_level_), L"Значение контрастности индикатора", 2, record::error);
    // The controller keeps the time in steps of 5 s.
    if (scale(0.f, 1275.f)
            .check(*this, v, float(light_delay_), L"Время отключения подсветки индикатора", 4, record::error))
        check(v, light_delay_ % 5 == 0, L"Время отключения подсветки индикатора должно быть кратно 5 с", 4);
}

} // namespace korda77
