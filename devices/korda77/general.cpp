#include "general.hpp"

#include "family42/port_codecs.hpp"

#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/measure_units.hpp"
#include "model/scale.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace korda77 {

using record = unit::validator::record;

general::general()
{
    net_params_.set_addr(1);
}

std::wstring const& general::eu(unsigned i) const
{
    if (i >= MAX_STD_EU && i < MAX_EU)
        return ext_eu_[i - MAX_STD_EU];
    if (i >= MAX_STD_EU)
        throw std::invalid_argument("eu idx");
    return fixed_eu(i);
}

void general::set_eu(unsigned i, std::wstring const& text)
{
    if (i < MAX_STD_EU || i >= MAX_EU)
        throw std::invalid_argument("set_eu idx");
    ext_eu_[i - MAX_STD_EU] = korstr(text);
}

bool operator==(general const& a, general const& b)
{
    return std::equal(a.ext_eu_, a.ext_eu_ + general::MAX_EXT_EU, b.ext_eu_) && a.net_params_ == b.net_params_
           && a.delays_on_ == b.delays_on_ && a.delays_off_ == b.delays_off_ && a.light_level_ == b.light_level_
           && a.light_value_ == b.light_value_ && a.light_delay_ == b.light_delay_ && a.blocks_ == b.blocks_;
}

void general::do_write(protocol& p) const
{
    std::vector<unsigned char> g(6, 0);
    g[0] = byte_t(net_params_.addr());
    g[1] = family42::pack_port(net_params_);
    put_bit(g[2], 0, blocks_);
    g[3] = byte_t(light_delay_ / 5);
    g[4] = byte_t(light_value_);
    put_bits(g[5], 0, 4, light_level_ + 7);
    std::vector<unsigned char> const d = family42::pack_delays(delays_on_, delays_off_);
    std::vector<unsigned char> eu(MAX_EXT_EU * EU_WIDTH, 0);
    for (unsigned i = 0; i < MAX_EXT_EU; ++i)
        protocol::encode_str(ext_eu_[i], eu.data() + EU_WIDTH * i, EU_WIDTH);
    p.write_mem(DELAYS_ADDR, d);
    p.write_mem(EU_ADDR, eu);
    p.write_mem(PORT_ADDR, g);
}

void general::do_read(protocol& p)
{
    std::vector<unsigned char> g(6), d(9), eu(MAX_EXT_EU * EU_WIDTH);
    p.read_mem(PORT_ADDR, g);
    p.read_mem(DELAYS_ADDR, d);
    p.read_mem(EU_ADDR, eu);
    net_params_.set_addr(g[0]);
    family42::unpack_port(g[1], net_params_);
    blocks_ = get_bit(g[2], 0);
    light_delay_ = g[3] * 5u;
    light_value_ = g[4];
    light_level_ = get_bits(g[5], 0, 4) - 7u;
    family42::unpack_delays(d, delays_on_, delays_off_);
    for (unsigned i = 0; i < MAX_EXT_EU; ++i)
        ext_eu_[i] = protocol::decode_str(eu.data() + EU_WIDTH * i, EU_WIDTH);
}

void general::do_verify(protocol& p) const
{
    general there;
    // The computer's side of the port (its name, the time-out) is not in the controller.
    there.net_params_ = net_params_;
    there.read(p);
    if (!(there == *this))
        throw verify_error(*this, L"");
}

void general::do_save(s11n::storage& node) const
{
    net_params_.save(node.put_child(L"net_params"));
    delays_on_.save(node.put_child(L"delays_on"));
    delays_off_.save(node.put_child(L"delays_off"));
    for (auto const& eu : ext_eu_)
        node.put(L"ext_eu", eu, true);
    node.put(L"light_level", light_level_);
    node.put(L"light_value", light_value_);
    node.put(L"light_delay", light_delay_);
    node.put(L"blocks", blocks_);
}

void general::do_load(s11n::storage const& node)
{
    if (auto it = node.find(L"net_params"); it != node.end())
        net_params_.load(*it);
    if (auto it = node.find(L"delays_on"); it != node.end())
        delays_on_.load(*it);
    if (auto it = node.find(L"delays_off"); it != node.end())
        delays_off_.load(*it);
    unsigned eu = 0;
    for (auto it = node.begin(); it != node.end() && eu < MAX_EXT_EU; ++it)
        if (it->name() == L"ext_eu")
            ext_eu_[eu++] = it->value();
    node.get(L"light_level", light_level_);
    node.get(L"light_value", light_value_);
    node.get(L"light_delay", light_delay_);
    node.get(L"blocks", blocks_);
}

void general::do_validate(validator& v) const
{
    scale(1.f, 31.f).check(*this, v, float(net_params_.addr()), L"Значение сетевого номера", 1, record::error);
    scale(0.f, 255.f).check(*this, v, float(light_value_), L"Значение яркости индикатора", 3, record::error);
    scale(0.f, 2.f).check(*this, v, float(light_level_), L"Значение контрастности индикатора", 2, record::error);
    scale(0.f, 1275.f).check(*this, v, float(light_delay_), L"Время отключения подсветки индикатора", 4, record::error);
}

} // namespace korda77
