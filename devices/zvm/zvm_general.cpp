#include "zvm/zvm_general.hpp"
#include "zvm/kit_names.hpp"

#include "common/protocol.hpp"
#include "common/s11n/storage.hpp"
#include "model/bytes.hpp"
#include "model/enums.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"

#include <string>

namespace zvm {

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

// Two bytes: the address and the mode, then the sound and the front panel's permission. The
// network settings are kept under their own child.
struct zvm_general_fields {
    static auto const& list()
    {
        using namespace fields;
        using G = zvm_general;
        auto put = [](s11n::storage& node, wchar_t const* key, auto const& v) { put_enum(node, key, v); };
        auto get = [](s11n::storage const& node, wchar_t const* key, auto& v) { get_tag_or_number(node, key, v); };
        auto put_addr = [](s11n::storage& node, wchar_t const* key, std::uint8_t a) { node.put(key, unsigned(a)); };
        auto get_addr = [](s11n::storage const& node, wchar_t const* key, std::uint8_t& a) {
            unsigned v = a;
            if (node.get(key, v))
                a = std::uint8_t(v);
        };
        static auto const l = make(
            field(L"sound", &G::sound_).at(bits{1, 0}).stored(put, get).named(L"Звуковой сигнал"),
            field(L"conf_en", &G::conf_en_).at(bits{1, 1}).named(L"Разрешить конфигурирование с передней панели"),
            child(L"net", true,
                  field(L"address", &G::addr_).at(bits{0, 0, 5}).stored(put_addr, get_addr).named(L"Сетевой адрес"),
                  field(L"mode", &G::mode_).at(bits{0, 6, 2}).stored(put, get).named(L"Режим сети")));
        return l;
    }
};

std::vector<fields::entry_view<zvm_general>> zvm_general::field_views()
{
    return fields::views<zvm_general>(zvm_general_fields::list());
}

bool operator==(zvm_general const& a, zvm_general const& b)
{
    return zvm_general_fields::list().equal(a, b);
}

std::array<unsigned char, map.general_record> zvm_general::pack() const
{
    std::array<unsigned char, map.general_record> img{};
    zvm_general_fields::list().pack(*this, img.data());
    return img;
}

void zvm_general::unpack(unsigned char const* img)
{
    zvm_general_fields::list().unpack(*this, img);
    fields::name_unkept(*this, zvm_general_fields::list(), *this, img, 2, [&](byte_t* again) {
        auto const mine = pack();
        std::copy(mine.begin(), mine.end(), again);
    });
}

void zvm_general::do_write(protocol& p) const
{
    auto const img = pack();
    p.write_mem(profile_->comm_addr, img.data(), unsigned(img.size()));
}

void zvm_general::do_read(protocol& p)
{
    unsigned char img[map.general_record] = {};
    p.read_mem(profile_->comm_addr, img, map.general_record);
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

// The record keeps five bits of the address: a larger one would reach the unit cut.
void zvm_general::do_validate(validator& v) const
{
    fields::check_held(zvm_general_fields::list(), *this, *this, v, 0);
}

void zvm_general::do_save(s11n::storage& node) const
{
    zvm_general_fields::list().save(*this, node);
}

void zvm_general::do_load(s11n::storage const& node)
{
    zvm_general_fields::list().load(*this, node);
}

} // namespace zvm
