#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/network.hpp"
#include "family53/record_text.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/verify_items.hpp"

#include "common/device.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <stdexcept>

namespace kit::family53 {

namespace {

// Bus devices 22-30 take the codes 8-16; links the codes from 17. The short record gives the codes
// from 8 to bus devices 22-269.
constexpr unsigned HIGH_BUS_FIRST = 22, HIGH_BUS_LAST = 30, HIGH_BUS_SHIFT = 14, LINK_CODE = 17;
constexpr unsigned SHORT_BUS_LAST = 269;

bool short_record()
{
    return extern_chan::record_size() == extern_chan::SHORT_RECORD_SIZE;
}

// The codes of the short record: bus devices 22-269 from code 8.
bool bus_codes()
{
    return short_record() || module_profile().ext_bus_codes;
}

// The device's code in byte 11, and the device a code names.
unsigned device_code(unsigned devnum)
{
    if (!bus_codes() && devnum >= extern_chan::DEVNUM_IP)
        return devnum - extern_chan::DEVNUM_IP + LINK_CODE;
    return devnum >= HIGH_BUS_FIRST ? devnum - HIGH_BUS_SHIFT : devnum;
}

unsigned device_of_code(unsigned c)
{
    if (!bus_codes() && c >= LINK_CODE)
        return c - LINK_CODE + extern_chan::DEVNUM_IP;
    return c >= 8 ? c + HIGH_BUS_SHIFT : c;
}

} // namespace

auto extern_chan_type_definition::all() -> std::pair<tagged_enum_entry<value_type, default_tag_type> const*,
                                                     tagged_enum_entry<value_type, default_tag_type> const*>
{
    static tagged_enum_entry<value_type, default_tag_type> const rows[] = {
        {analog, {L"analog", L"Аналоговый"}},
        {discrete, {L"discrete", L"Дискретный"}},
        {output, {L"output", L"Выход"}},
    };
    return table_range(rows);
}

std::wstring extern_chan::full_name() const
{
    std::wstring const text = boost::algorithm::trim_copy_if(pos_, [](wchar_t c) { return c == L' '; });
    return text.empty() ? name() : name() + L" - " + pos_;
}

unsigned extern_chan::record_size()
{
    return module_profile().ext_chan_record == SHORT_RECORD_SIZE ? SHORT_RECORD_SIZE : RECORD_SIZE;
}

bool extern_chan::has_device_code(unsigned devnum)
{
    if (bus_codes())
        return devnum <= 7 || (devnum >= HIGH_BUS_FIRST && devnum <= SHORT_BUS_LAST);
    return devnum <= 7 || (devnum >= HIGH_BUS_FIRST && devnum <= HIGH_BUS_LAST)
           || (devnum >= DEVNUM_IP && devnum < DEVNUM_IP + LINK_CNT);
}

auto const& extern_chan::field_list()
{
    using namespace fields;
    static auto const list =
        make(field(L"devnum", &extern_chan::devnum_)
                 .at(as(u8{11}, device_code, device_of_code))
                 .named(L"Внешнее устройство"),
             field(L"devpos", &extern_chan::devpos_).at(u8{12}).named(L"Канал внешнего устройства", DEVPOS_CAUSE),
             field(L"type", &extern_chan::type_).at(bits{10, 1, 2}).named(L"Тип"),
             field(L"pos", &extern_chan::pos_).named(L"Наименование").at(ctext{0, POS_WIDTH}).eq(ctext_eq(POS_WIDTH)),
             field(L"eu", &extern_chan::eu_).at(u8{9}).named(L"Единица измерения", EU_CAUSE),
             field(L"inv", &extern_chan::inv_).named(L"Инверсия / Нормально замкнутный").at(bits{10, 3}),
             field(L"arch", &extern_chan::arch_).named(L"Отключение от архива").at(bits{10, 0}),
             field(L"alarm", &extern_chan::alarm_).named(L"Отключение от сигнализации").at(bits{10, 4}));
    return list;
}

std::vector<fields::entry_view<extern_chan>> extern_chan::field_views()
{
    auto out = fields::views<extern_chan>(field_list());
    // The scale, kept by hand where the record is the long one.
    for (auto const& e : ::kit::scale::field_views()) {
        auto v = fields::view_detail::lift<extern_chan, ::kit::scale>(
            e, [](extern_chan& c) -> ::kit::scale& { return c.sc_; }, L"scale", {});
        v.kept = [] { return !short_record(); };
        out.push_back(std::move(v));
    }
    return out;
}

void extern_chan::pack(void* record, unsigned size) const
{
    if (size < record_size())
        throw std::length_error("extern_chan");
    if (!has_device_code(devnum_))
        throw exception(boost::wformat(L"%s: номер внешнего устройства %d не имеет кода в записи контроллера") % name()
                        % devnum_);
    auto* r = static_cast<byte_t*>(record);
    // The short record's unused bits are 0 whatever the buffer held.
    if (short_record())
        std::fill(r, r + SHORT_RECORD_SIZE, byte_t(0));
    field_list().pack(*this, r);
    if (short_record())
        return;
    pack_real(r + 13, sc_.low());
    pack_real(r + 17, sc_.high());
}

void extern_chan::unpack(void const* record, unsigned size)
{
    if (size < record_size())
        throw std::length_error("extern_chan");
    auto const* r = static_cast<byte_t const*>(record);
    field_list().unpack(*this, r);
    if (!short_record())
        sc_ = ::kit::scale(unpack_float(r + 13), unpack_float(r + 17));
    fields::name_unkept(*this, field_list(), *this, r, record_size(),
                        [&](byte_t* again) { pack(again, record_size()); });
}

bool operator==(extern_chan const& a, extern_chan const& b)
{
    return extern_chan::field_list().equal(a, b) && a.sc_ == b.sc_;
}

void extern_chan::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
    if (!short_record())
        sc_.save(node.put_child(L"scale"));
}

void extern_chan::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
    pos_ = korstr(pos_);
    auto it = node.find(L"scale");
    if (it != node.end() && !short_record())
        sc_.load(*it);
}

void extern_chan::do_validate(validator& v) const
{
    if (!fields::check_held(field_list(), *this, *this, v, 0))
        return;
    // The long record keeps the scale of a channel out of use or of a contact too, and no real
    // that is not a number.
    if (!short_record() && !sc_.check_finite(*this, v, 1))
        return;
    if (devnum_ == 0)
        return;
    if (short_record()) {
        check(v, has_device_code(devnum_),
              boost::wformat(L"Номер внешнего устройства %d недопустим: допустимы 1 .. 7 и 22 .. 269") % devnum_, 3);
        return;
    }
    if (bus_codes())
        check(v, has_device_code(devnum_),
              boost::wformat(L"Номер внешнего устройства %d недопустим: допустимы 1 .. 7 и 22 .. 269") % devnum_, 3);
    else
        check(v, has_device_code(devnum_),
              boost::wformat(
                  L"Номер внешнего устройства %d недопустим: допустимы 1 .. 7, 22 .. 30 и IP-устройства 1 .. 8")
                  % devnum_,
              3);
    if (!is_dsc())
        sc_.check(*this, v, 1, 2);
    if (devnum_ >= DEVNUM_IP && !bus_codes()) {
        family_device const& d = family_of(v.dev());
        d.net().links().check(*this, v, d.is_links_supported(), devnum_ - DEVNUM_IP, 3);
    }
}

bool extern_chans::has_analog_inputs(family_device const&) const
{
    for (unsigned i = 0; i < size(); ++i)
        if (chans_[i].is_enabled() && !chans_[i].is_dsc())
            return true;
    return false;
}

void extern_chans::read_types(protocol& p)
{
    // A controller without external channels has no block of them to read.
    if (!family_of(p).profile().has_ext_chans())
        return;
    extern_chans fresh;
    fresh.read(p);
    for (unsigned i = 0; i < size(); ++i)
        chans_[i].set_type(fresh[i].type());
}

void extern_chans::do_read(protocol& p)
{
    family_device const& d = family_of(p);
    unsigned const record = extern_chan::record_size();
    std::vector<byte_t> buf(size() * record);
    p.read_mem(d.addr(d.profile().memory.ext_chans), buf.data(), unsigned(buf.size()));
    for (unsigned i = 0; i < size(); ++i)
        chans_[i].unpack(buf.data() + i * record, record);
}

void extern_chans::do_write(protocol& p) const
{
    family_device const& d = family_of(p);
    unsigned const record = extern_chan::record_size();
    std::vector<byte_t> buf(size() * record, 0);
    for (unsigned i = 0; i < size(); ++i)
        chans_[i].pack(buf.data() + i * record, record);
    p.write_mem(d.addr(d.profile().memory.ext_chans), buf.data(), unsigned(buf.size()));
}

unsigned extern_chans::size() const
{
    unsigned const n = module_profile().ext_chans;
    return n != 0 && n < MAX_CHANS ? n : MAX_CHANS;
}

bool operator==(extern_chans const& a, extern_chans const& b)
{
    for (unsigned i = 0; i < a.size(); ++i)
        if (!(a.chans_[i] == b.chans_[i]))
            return false;
    return true;
}

void extern_chans::do_verify(protocol& p) const
{
    extern_chans fresh;
    fresh.read(p);
    verify_items(
        *this, size(),
        [&](unsigned i) { return (!chans_[i].is_enabled() && !fresh[i].is_enabled()) || chans_[i] == fresh[i]; },
        [&](unsigned i) { return chans_[i].name(); });
}

void extern_chans::do_save(s11n::storage& node) const
{
    chans_.save(node, L"extern_chan", size());
}

void extern_chans::do_load(s11n::storage const& node)
{
    chans_.load(node, L"extern_chan", *this, size());
}

void extern_chans::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size(); ++i)
        chans_[i].validate(v);
}

} // namespace kit::family53
