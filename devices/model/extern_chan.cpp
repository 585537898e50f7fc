#include "model/extern_chan.hpp"
#include "model/module_profile.hpp"
#include "model/fields.hpp"
#include "model/fields/held.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/reals.hpp"
#include "model/fields/views.hpp"
#include "model/checks.hpp"
#include "model/extern_device.hpp"
#include "model/model_device.hpp"
#include "model/names.hpp"
#include "model/input.hpp"
#include "model/scaled_input.hpp"
#include "model/text.hpp"
#include "model/unpack_item.hpp"
#include "model/storage.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

#include <cmath>
#include <vector>

namespace kit {

using record = unit::validator::record;
using E = extern_chan_type_definition;

namespace {

tagged_enum_entry<E::value_type, default_tag_type> const type_rows[] = {
    {E::analog, {L"analog", L"Аналоговый"}},
    {E::discrete, {L"discrete", L"Дискретный"}},
};
tagged_enum_entry<E::value_type, default_tag_type> const type_mod_rows[] = {
    {E::discrete, {L"discrete", L"Дискретный"}},
    {E::analog, {L"analog", L"Аналоговый"}},
};

int unpack_extern_coeff(byte_t b)
{
    int const v = int(b) - 99;
    return v < -99 ? -99 : v > 99 ? 99 : v;
}

} // namespace

E::range E::all()
{
    return table_range(type_rows);
}
E::range E::mod()
{
    return table_range(type_mod_rows);
}

extern_chan::extern_chan(extern_chan const& o)
    : unit(o),
      devnum_(o.devnum_),
      type_(o.type_),
      pos_(o.pos_),
      kor_chan_num_(o.kor_chan_num_),
      meas_(o.meas_),
      inv_(o.inv_),
      arch_(o.arch_),
      alarm_(o.alarm_),
      modbus_(o.modbus_ ? std::make_unique<modbus_chan>(*o.modbus_) : nullptr),
      sc_(o.sc_),
      stat_(o.stat_),
      hyster_(o.hyster_),
      hyster_value_(o.hyster_value_),
      m_(o.m_),
      n_(o.n_),
      precision_(o.precision_),
      scale_out_(o.scale_out_),
      del_on_(o.del_on_),
      del_off_(o.del_off_),
      self_(o.self_),
      self_lim_(o.self_lim_),
      enabled_(o.enabled_),
      square_(o.square_),
      lim_type_(o.lim_type_),
      lim_str_(o.lim_str_),
      on_text_(o.on_text_),
      off_text_(o.off_text_),
      out_(o.out_),
      zero_value_(o.zero_value_),
      speed_down_(o.speed_down_),
      speed_up_(o.speed_up_),
      butt_(o.butt_)
{
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        lim_[i] = o.lim_[i];
}

extern_chan& extern_chan::operator=(extern_chan o)
{
    swap(o);
    return *this;
}

void extern_chan::swap(extern_chan& o)
{
    using std::swap;
    swap(devnum_, o.devnum_);
    swap(type_, o.type_);
    swap(pos_, o.pos_);
    swap(kor_chan_num_, o.kor_chan_num_);
    swap(meas_, o.meas_);
    swap(inv_, o.inv_);
    swap(arch_, o.arch_);
    swap(alarm_, o.alarm_);
    swap(modbus_, o.modbus_);
    swap(sc_, o.sc_);
    swap(lim_, o.lim_);
    swap(stat_, o.stat_);
    swap(hyster_, o.hyster_);
    swap(hyster_value_, o.hyster_value_);
    swap(m_, o.m_);
    swap(n_, o.n_);
    swap(precision_, o.precision_);
    swap(scale_out_, o.scale_out_);
    swap(del_on_, o.del_on_);
    swap(del_off_, o.del_off_);
    swap(self_, o.self_);
    swap(self_lim_, o.self_lim_);
    swap(enabled_, o.enabled_);
    swap(square_, o.square_);
    swap(lim_type_, o.lim_type_);
    swap(lim_str_, o.lim_str_);
    swap(on_text_, o.on_text_);
    swap(off_text_, o.off_text_);
    swap(out_, o.out_);
    swap(zero_value_, o.zero_value_);
    swap(speed_down_, o.speed_down_);
    swap(speed_up_, o.speed_up_);
    swap(butt_, o.butt_);
}

std::wstring extern_chan::name(unsigned n)
{
    return extern_chan_name(n);
}

std::wstring extern_chan::full_name() const
{
    if (boost::algorithm::trim_copy(pos_).empty())
        return name();
    return name() + L" - " + pos_;
}

// An external channel in documents and its 96-byte record. Discrete channels compare their texts
// and output flag, analog ones their scale and coefficients; the set-point fields count only when
// the channel checks its own set points. Byte 22 bit 6 is the scale-out flag of an analog channel
// and the inversion of a discrete one, the discrete texts and the hysteresis value are packed by
// hand, as are the Modbus words.
auto const& extern_chan::field_list()
{
    using namespace fields;
    auto same_hyster = [](float a, float b) { return hyster_tenths(a) == hyster_tenths(b); };
    auto dsc = [](extern_chan const& c) { return c.is_dsc(); };
    auto analog = [](extern_chan const& c) { return !c.is_dsc(); };
    auto own_limits = [](extern_chan const& c) { return c.self_lim_; };
    auto dsc_limits = [](extern_chan const& c) { return c.is_dsc() && c.self_lim_; };
    auto analog_limits = [](extern_chan const& c) { return !c.is_dsc() && c.self_lim_; };
    // A rate window counts only with its set point, as validation checks it.
    auto down_on = [](extern_chan const& c) {
        return !c.is_dsc() && c.self_lim_ && c.lim_[limit_definition::LS].is_enabled();
    };
    auto up_on = [](extern_chan const& c) {
        return !c.is_dsc() && c.self_lim_ && c.lim_[limit_definition::HS].is_enabled();
    };
    auto save_modbus = [](extern_chan const& c, s11n::storage& node) {
        if (c.modbus_)
            c.modbus_->save(node.put_child(L"modbus"));
    };
    auto load_modbus = [](extern_chan& c, s11n::storage const& node) {
        if (c.modbus_)
            if (auto m = node.find(L"modbus"); m != node.end())
                c.modbus_->load(*m);
    };
    // The accounting, only where the module's record keeps it; the page sets it on an analog channel.
    auto has_stat = [] { return module_profile().ext_chan_record.stat; };
    auto analog_stat = [](extern_chan const& c) { return !c.is_dsc() && module_profile().ext_chan_record.stat; };
    // A discrete channel's set point and acknowledge where the module's record keeps them; a code
    // past its table reads as the first.
    auto const on_dsc = [](auto codec) {
        return moves([=](extern_chan const& c) { return c.is_dsc() ? std::optional(codec) : std::nullopt; });
    };
    auto const limit_at = as(
        on_dsc(bits{33, 0, 3}), [](limit_kind const& k) { return checked(k); },
        [](unsigned raw) { return limit_kind(raw); });
    auto const butt_at = as(
        moves([](extern_chan const& c) {
            ext_chan_places const& at = module_profile().ext_chan_record;
            return c.is_dsc() ? std::optional(bits{at.butt_byte, int(at.butt_bit), int(at.butt_bits)}) : std::nullopt;
        }),
        [](tagged_enum<ack_type_definition> const& b) { return checked(b); },
        [](unsigned raw) { return tagged_enum<ack_type_definition>(raw); });
    auto const coeff_at = [](unsigned at) {
        return as(
            u8{at}, [](int v) { return unsigned(pack_coeff(v)); },
            [](unsigned raw) { return unpack_extern_coeff(byte_t(raw)); });
    };
    static auto const list = make(
        field(L"devnum", &extern_chan::devnum_).at(u8{88}).named(L"Номер устройства"),
        field(L"type", &extern_chan::type_).at(bits{83, 1}).named(L"Тип"),
        field(L"pos", &extern_chan::pos_).named(L"Наименование").at(text{0, 16, true}).eq(text_eq(16)),
        field(L"meas", &extern_chan::meas_).named(L"Единица измерения").at(text{16, 6}).eq(text_eq(6)),
        field(L"inv", &extern_chan::inv_).named(L"Инверсия / Нормально замкнутый").when(dsc),
        field(L"arch", &extern_chan::arch_).named(L"Отключение от архива").at(bits{22, 0}),
        field(L"alarm", &extern_chan::alarm_).named(L"Отключение от сигнализации").at(bits{22, 4}),
        object(L"scale", &extern_chan::sc_).when(analog).checked_reals(1), by_hand(save_modbus, load_modbus),
        field(L"m", &extern_chan::m_).at(coeff_at(80)).named(L"Коэффициент m").when(analog),
        field(L"n", &extern_chan::n_).at(coeff_at(81)).named(L"Коэффициент n").when(analog),
        field(L"hyster", &extern_chan::hyster_).named(L"Ручной гистерезис").at(bits{73, 7}).when(analog_limits),
        field(L"hyster_value", &extern_chan::hyster_value_)
            .eq(same_hyster)
            .named(L"Гистерезис")
            .held_everywhere()
            .when(analog_limits),
        field(L"del_on", &extern_chan::del_on_)
            .at(tenths8{24})
            .named(L"Задержка включения")
            .held_everywhere()
            .eq(tenths_eq(255))
            .when(own_limits),
        field(L"del_off", &extern_chan::del_off_)
            .at(tenths8{25})
            .named(L"Задержка отключения")
            .held_everywhere()
            .eq(tenths_eq(255))
            .when(own_limits),
        field(L"self", &extern_chan::self_).named(L"Самоотключение от опроса").at(bits{22, 2}).when(own_limits),
        field(L"self_lim", &extern_chan::self_lim_).named(L"Переопределять настройки").at(bits{83, 3}),
        field(L"is_enabled", &extern_chan::enabled_).named(L"Активен").at(bits{22, 5}),
        field(L"kor_chan_num", &extern_chan::kor_chan_num_).at(u8{89}).named(L"Номер канала"),
        by_tag<limit_definition>(L"limits", &extern_chan::lim_, true).when(analog_limits).checked_reals(3),
        field(L"stat", &extern_chan::stat_)
            .at(moves([](extern_chan const&) {
                return module_profile().ext_chan_record.stat ? std::optional(u8{72}) : std::nullopt;
            }))
            .named(L"Хозучет")
            .kept_if(has_stat)
            .when(analog_stat),
        field(L"precision", &extern_chan::precision_).at(bits{74, 5, 3}).named(L"Точность"),
        field(L"sc_out", &extern_chan::scale_out_).named(L"За пределами шкалы").when(analog),
        field(L"square", &extern_chan::square_).named(L"Квадратичная шкала датчика").at(bits{83, 0}).when(analog),
        field(L"limit", &extern_chan::lim_type_).at(limit_at).named(L"Уставка").when(dsc_limits),
        field(L"limit_val", &extern_chan::lim_str_).named(L"Информационное значение уставки").eq(text_eq(6)).when(dsc),
        field(L"is_out", &extern_chan::out_).named(L"Выход").at(bits{83, 2}).when(dsc),
        field(L"on_text", &extern_chan::on_text_).named(L"Текст при включении").eq(text_eq(6)).when(dsc),
        field(L"off_text", &extern_chan::off_text_).named(L"Текст при отключении").eq(text_eq(6)).when(dsc),
        field(L"zero_value", &extern_chan::zero_value_)
            .at(real32{68})
            .eq(real_eq)
            .named(L"Смещение нуля")
            .held_everywhere()
            .when(analog),
        field(L"speed_down", &extern_chan::speed_down_).at(biased8{75, 1}).named(L"Скорость снижения", 6).when(down_on),
        field(L"speed_up", &extern_chan::speed_up_).at(biased8{76, 1}).named(L"Скорость роста", 7).when(up_on),
        field(L"dsc_butt", &extern_chan::butt_).at(butt_at).named(L"Квитирование").when(dsc_limits));
    return list;
}

std::vector<fields::entry_view<extern_chan>> extern_chan::field_views()
{
    auto out = fields::views<extern_chan>(field_list());
    // The Modbus entry of a channel that has one; the page offers each kind its own spaces.
    for (auto e : modbus_chan::field_views()) {
        if (e.key == L"addr_space")
            e.set_number = [set = e.set_number](modbus_chan& m, double i) {
                modbus_chan t = m;
                set(t, i);
                if (t.record_space() == t.addr_space() && t.record_space() != m.record_space())
                    m = t;
            };
        auto v = fields::view_detail::lift<extern_chan, modbus_chan>(
            e, [](extern_chan& c) -> modbus_chan& { return *c.modbus_; }, L"modbus",
            [](extern_chan const& c) { return c.modbus_ != nullptr; });
        out.push_back(std::move(v));
    }
    return out;
}

void extern_chan::pack(void* buf, unsigned) const
{
    auto* b = static_cast<byte_t*>(buf);
    unsigned const so = checked(scale_out_);
    std::uint8_t mflags = b[90];
    std::uint16_t maddr = 0;
    if (modbus_)
        modbus_->pack(mflags, maddr);

    // The scale and the set points first: a discrete channel's texts and fields lie over them.
    pack_real(b + 28, sc_.low());
    pack_real(b + 32, sc_.high());
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        pack_real(b + 36 + 4 * i, lim_[i].value());
    ext_chan_places const& at = module_profile().ext_chan_record;
    if (is_dsc()) {
        if (!at.keeps_scale_bits)
            b[33] = 0;
        pack_text(b + 27, 6, lim_str_);
        pack_text(b + at.on_text, 6, on_text_);
        pack_text(b + at.off_text, 6, off_text_);
    }
    field_list().pack(*this, b);
    if (modbus_) {
        b[90] = mflags;
        pack_u16(b + 92, maddr);
    }
    b[84] = 0;
    put_bit(b[22], 6, so != 0);
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        put_bit(b[23], int(i), lim_[i].is_enabled());
    put_bits(b[73], 0, 7, hyster_tenths(hyster_value_));
    if (is_dsc())
        put_bit(b[22], 6, inv_);
}

void extern_chan::unpack(void const* buf, unsigned size)
{
    auto const* b = static_cast<byte_t const*>(buf);
    field_list().unpack(*this, b);
    if (modbus_)
        modbus_->unpack(b[90], std::uint16_t(unpack_u16(b + 92)));
    ext_chan_places const& at = module_profile().ext_chan_record;
    // A discrete channel's own bytes lie over the scale and the first set points: the values they
    // cover are not in the record, so the channel keeps its own.
    auto const value = [&](unsigned off, real own) {
        return is_dsc() && at.discrete_covers(off, 4) ? own : real(unpack_float(b + off));
    };
    sc_ = scale(value(28, sc_.low()), value(32, sc_.high()));
    // A discrete channel's bit 6 of byte 22 is its inversion: it keeps its own choice out of scale.
    if (!is_dsc())
        scale_out_ = tagged_enum<scale_out_definition>(get_bit(b[22], 6));
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        lim_[i] = limit(get_bit(b[23], int(i)), value(36 + 4 * i, lim_[i].value()));
    hyster_value_ = float((b[73] & 0x7F) / 10.0);
    inv_ = get_bit(b[22], 6);
    if (is_dsc()) {
        set_lim_str(unpack_text(b + 27, 6, true));
        set_on_text(unpack_text(b + at.on_text, 6, true));
        set_off_text(unpack_text(b + at.off_text, 6, true));
    }
    fields::name_unkept(*this, field_list(), *this, b, size, [&](byte_t* again) { pack(again, size); });
}

bool operator==(extern_chan const& a, extern_chan const& b)
{
    if (a.modbus_ && b.modbus_ && !(*a.modbus_ == *b.modbus_))
        return false;
    return extern_chan::field_list().equal(a, b);
}

void extern_chan::do_save(s11n::storage& node) const
{
    field_list().save(*this, node);
}

void extern_chan::do_load(s11n::storage const& node)
{
    field_list().load(*this, node);
}

void extern_chan::do_validate(validator& v) const
{
    // Every check runs, so that each bad field gets its record.
    bool const finite = fields::check_reals(field_list(), *this, *this, v, 3);
    // The coefficients are written, cut to their byte, and compared on a channel out of use too.
    if (!enabled_ && !is_dsc()) {
        check_coeff(m_, *this, v, L"m", 8);
        check_coeff(n_, *this, v, L"n", 9);
    }
    if (!enabled_)
        fields::check_held(field_list(), *this, *this, v, 0, fields::held_scope::out_of_use);
    if (!finite || !enabled_)
        return;
    auto const& dev = model_of(v.dev());
    auto const& devs = dev.ext_devs();
    unsigned const proto = devnum_ < devs.size() ? devs[devnum_].effective_type(dev.master_type()) : 1;
    bool const analog = proto == 2 ? modbus_ && !modbus_->is_dsc() : !is_dsc();
    if (analog) {
        check_coeff(m_, *this, v, L"m", 8);
        check_coeff(n_, *this, v, L"n", 9);
        sc_.check(*this, v, 1, 2);
        check_limits(*this, v, sc_, lim_, speed_down_, speed_up_, 4, false);
        if (hyster_)
            scale(0.f, 5.f).check(*this, v, hyster_value_, hyster_label, 4, record::error);
    }
    auto const device_on = [&] {
        if (devnum_ < devs.size())
            check(v, devs[devnum_].is_enabled(),
                  (boost::wformat(L"Внешнее устройство %d неактивно") % (devnum_ + 1)).str(), 3, record::warning);
    };
    bool const binding_first = dev.profile().ext_chan_record.binding_first;
    if (!binding_first)
        device_on();
    check(v, !(rounded(zero_value_) < 0), L"Привязка к минимуму не может быть отрицательной", 5, record::error);
    check(v,
          real(rounded(zero_value_)).count() <= real(float(double(sc_.high().rounded()) - sc_.low().rounded())).count(),
          L"Привязка к минимуму должна быть в пределах разницы верхней и нижней шкалы", 5, record::error);
    if (binding_first)
        device_on();
    // The record keeps each delay in one byte of tenths of a second.
    check(v, del_on_ >= 0 && tenths(del_on_, 256) <= 255, L"Задержка включения должна быть в диапазоне [0 .. 25,5] с",
          0, record::error);
    check(v, del_off_ >= 0 && tenths(del_off_, 256) <= 255,
          L"Задержка отключения должна быть в диапазоне [0 .. 25,5] с", 0, record::error);
}

extern_chans::extern_chans(extern_chans const& o) : unit(o)
{
    for (unsigned i = 0; i < MAX_CHANS; ++i)
        c_[i] = o.c_[i];
    init();
}

extern_chans& extern_chans::operator=(extern_chans const& o)
{
    for (unsigned i = 0; i < MAX_CHANS; ++i)
        c_[i] = o.c_[i];
    return *this;
}

void extern_chans::init()
{
    for (unsigned i = 0; i < MAX_CHANS; ++i)
        c_[i].set_num(i);
}

bool extern_chans::has_analog_inputs() const
{
    for (auto const& c : c_)
        if (c.is_enabled() && !c.is_dsc())
            return true;
    return false;
}

void extern_chans::read_types(protocol& p)
{
    extern_chans got;
    got.read(p);
    for (unsigned i = 0; i < MAX_CHANS; ++i)
        c_[i].set_type(got.c_[i].type());
}

bool operator==(extern_chans const& a, extern_chans const& b)
{
    for (unsigned i = 0; i < extern_chans::MAX_CHANS; ++i)
        if (!(a.c_[i] == b.c_[i]))
            return false;
    return true;
}

void extern_chans::do_write(protocol& p) const
{
    auto const& dev = model_of(p);
    record_block const& blk = dev.profile().ext_chans;
    std::vector<byte_t> buf(blk.size());
    for (unsigned i = 0; i < MAX_CHANS && i < blk.count; ++i)
        c_[i].pack(buf.data() + i * blk.record, blk.record);
    p.write_mem(blk.addr(dev.is_new_firmware()), buf.data(), unsigned(buf.size()));
}

void extern_chans::do_read(protocol& p)
{
    auto const& dev = model_of(p);
    record_block const& blk = dev.profile().ext_chans;
    std::vector<byte_t> buf(blk.size());
    p.read_mem(blk.addr(dev.is_new_firmware()), buf.data(), unsigned(buf.size()));
    for (unsigned i = 0; i < MAX_CHANS && i < blk.count; ++i)
        unpack_item(c_[i], [&] { c_[i].unpack(buf.data() + i * blk.record, blk.record); });
}

void extern_chans::do_verify(protocol& p) const
{
    extern_chans got;
    got.read(p);
    bool const enabled_only = module_profile().ext_chan_record.verify_enabled;
    for (unsigned i = 0; i < MAX_CHANS; ++i)
        if ((!enabled_only || c_[i].is_enabled() || got.c_[i].is_enabled()) && !(c_[i] == got.c_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % c_[i].name()).str());
}

unsigned extern_chans::size() const
{
    unsigned const n = module_profile().ext_chans.count;
    return n < extern_chans::MAX_CHANS ? n : extern_chans::MAX_CHANS;
}

void extern_chans::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < size(); ++i)
        c_[i].save(node.put_child(L"extern_chan"));
}

void extern_chans::do_load(s11n::storage const& node)
{
    load_list(node, L"extern_chan", c_, size(), *this);
}

void extern_chans::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size(); ++i)
        c_[i].validate(v);
}

} // namespace kit
