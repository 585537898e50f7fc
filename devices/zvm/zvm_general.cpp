#include "zvm/zvm_general.hpp"

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"

#include <string>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

namespace {

// A tag (case ignored), else a number: one outside the table gives the table's first row.
template <class E>
void get_tag_or_number(s11n::storage const& node, std::wstring_view key, E& out)
{
    auto const it = node.find(key);
    if (it == node.end())
        return;
    std::wstring const text(it->value_view());
    try {
        out = E::from_tag(text);
        return;
    } catch (std::out_of_range const&) {}
    int n = 0;
    node.get(key, n);
    out = E(n);
}

} // namespace

std::pair<net_mode_definition::entry const*, net_mode_definition::entry const*> net_mode_definition::all()
{
    static entry const rows[] = {
        {single, {L"single", L"Автономный"}},
        {slave, {L"slave", L"Сетевой"}},
        {master, {L"master", L"Мастер"}},
    };
    return table_range(rows);
}

std::pair<sound_level_definition::entry const*, sound_level_definition::entry const*> sound_level_definition::all()
{
    static entry const rows[] = {{low, {L"low", L"Тихий"}}, {high, {L"high", L"Громкий"}}};
    return table_range(rows);
}

std::array<unsigned char, 2> zvm_general::pack() const
{
    std::array<unsigned char, 2> img{};
    put_bits(img[0], 0, 5, addr_);
    put_bits(img[0], 6, 2, unsigned(mode_.value()));
    put_bit(img[1], 0, sound_ == sound_level_definition::high);
    put_bit(img[1], 1, conf_en_);
    return img;
}

void zvm_general::unpack(unsigned char const* img)
{
    addr_ = std::uint8_t(get_bits(img[0], 0, 5));
    mode_ = net_mode(get_bits(img[0], 6, 2));
    sound_ = sound_level(unsigned(get_bit(img[1], 0)));
    conf_en_ = get_bit(img[1], 1);
}

void zvm_general::do_write(protocol& p) const
{
    auto const img = pack();
    p.write_mem(profile_->comm_addr, img.data(), unsigned(img.size()));
}

void zvm_general::do_read(protocol& p)
{
    unsigned char img[2] = {};
    p.read_mem(profile_->comm_addr, img, 2);
    unpack(img);
}

void zvm_general::do_verify(protocol& p) const
{
    zvm_general ctrl(*profile_);
    ctrl.read(p);
    if (ctrl.addr_ != addr_)
        throw verify_error(*this, L"Адрес устройства не совпадает");
    if (!(ctrl.mode_ == mode_))
        throw verify_error(*this, L"Вид подключения не совпадает");
    if (!(ctrl.sound_ == sound_) || ctrl.conf_en_ != conf_en_)
        throw verify_error(*this, L"Конфигурация не совпадает");
}

void zvm_general::do_save(s11n::storage& node) const
{
    put_enum(node, L"sound", sound_);
    node.put(L"conf_en", conf_en_);
    s11n::storage& net = node.put_child(L"net");
    net.put(L"address", unsigned(addr_));
    put_enum(net, L"mode", mode_);
}

void zvm_general::do_load(s11n::storage const& node)
{
    get_tag_or_number(node, L"sound", sound_);
    node.get(L"conf_en", conf_en_);
    s11n::storage const& net = node.get_child(L"net");
    unsigned a = addr_;
    if (net.get(L"address", a))
        addr_ = std::uint8_t(a);
    get_tag_or_number(net, L"mode", mode_);
}

} // namespace zvm
