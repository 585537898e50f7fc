#include "model/extern_chan.hpp"
#include "model/checks.hpp"
#include "model/extern_device.hpp"
#include "model/model_device.hpp"
#include "model/names.hpp"
#include "model/input.hpp"
#include "model/scaled_input.hpp"
#include "model/text.hpp"
#include "model/unpack_item.hpp"

#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>

#include <cmath>
#include <vector>

namespace ORDIK_MODULE_NS {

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

unsigned hyster_tenths(float v)
{
    double const h = std::floor(double(rounded(v)) * 10 + 0.5);
    return !(h >= 0) ? 0u : unsigned(std::fmod(h, 128));
}

int unpack_coeff(byte_t b)
{
    int const v = int(b) - 99;
    return v < -99 ? -99 : v > 99 ? 99 : v;
}

} // namespace

E::range E::all() { return table_range(type_rows); }
E::range E::mod() { return table_range(type_mod_rows); }

extern_chan::extern_chan(extern_chan const& o)
    : unit(o), devnum_(o.devnum_), type_(o.type_), pos_(o.pos_), kor_chan_num_(o.kor_chan_num_), meas_(o.meas_),
      inv_(o.inv_), arch_(o.arch_), alarm_(o.alarm_),
      modbus_(o.modbus_ ? std::make_unique<modbus_chan>(*o.modbus_) : nullptr), sc_(o.sc_), stat_(o.stat_),
      hyster_(o.hyster_), hyster_value_(o.hyster_value_), m_(o.m_), n_(o.n_), precision_(o.precision_),
      scale_out_(o.scale_out_), del_on_(o.del_on_), del_off_(o.del_off_), self_(o.self_), self_lim_(o.self_lim_),
      enabled_(o.enabled_), square_(o.square_), lim_type_(o.lim_type_), lim_str_(o.lim_str_), on_text_(o.on_text_),
      off_text_(o.off_text_), out_(o.out_), zero_value_(o.zero_value_), speed_down_(o.speed_down_),
      speed_up_(o.speed_up_), butt_(o.butt_)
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

std::wstring extern_chan::name(unsigned n) { return extern_chan_name(n); }

std::wstring extern_chan::full_name() const
{
    if (boost::algorithm::trim_copy(pos_).empty())
        return name();
    return name() + L" - " + pos_;
}

void extern_chan::pack(void* buf, unsigned) const
{
    auto* b = static_cast<byte_t*>(buf);
    unsigned const type = checked(type_), st = checked(stat_), prec = checked(precision_),
                   so = checked(scale_out_);
    unsigned lt = 0, bt = 0;
    if (is_dsc()) {
        lt = checked(lim_type_);
        bt = checked(butt_);
    }
    std::uint8_t mflags = b[90];
    std::uint16_t maddr = 0;
    if (modbus_)
        modbus_->pack(mflags, maddr);

    put_bit(b[22], 5, enabled_);
    pack_text(b, 16, pos_);
    pack_text(b + 16, 6, meas_);
    put_bit(b[22], 0, arch_);
    put_bit(b[83], 1, type != 0);
    put_bit(b[22], 4, alarm_);
    b[88] = devnum_;
    b[89] = kor_chan_num_;
    put_bit(b[83], 3, self_lim_);
    put_bit(b[83], 0, square_);
    if (modbus_) {
        b[90] = mflags;
        pack_u16(b + 92, maddr);
    }
    b[72] = byte_t(st);
    b[84] = 0;
    put_bits(b[74], 5, 3, prec);
    pack_real(b + 28, sc_.low());
    pack_real(b + 32, sc_.high());
    b[80] = pack_coeff(m_);
    b[81] = pack_coeff(n_);
    put_bit(b[22], 6, so != 0);
    for (unsigned i = 0; i < LIMIT_COUNT; ++i) {
        put_bit(b[23], int(i), lim_[i].is_enabled());
        pack_real(b + 36 + 4 * i, lim_[i].value());
    }
    put_bit(b[73], 7, hyster_);
    put_bits(b[73], 0, 7, hyster_tenths(hyster_value_));
    b[24] = byte_t(tenths(del_on_, 255));
    b[25] = byte_t(tenths(del_off_, 255));
    put_bit(b[22], 2, self_);
    put_bit(b[83], 2, out_);
    if (is_dsc()) {
        b[33] = 0;
        pack_text(b + 27, 6, lim_str_);
        pack_text(b + 34, 6, on_text_);
        pack_text(b + 40, 6, off_text_);
        put_bits(b[33], 0, 3, lt);
        put_bits(b[33], 3, 2, bt);
        put_bit(b[22], 6, inv_);
    }
    pack_real(b + 68, zero_value_);
    b[75] = byte_t(speed_down_ - 1);
    b[76] = byte_t(speed_up_ - 1);
}

void extern_chan::unpack(void const* buf, unsigned)
{
    auto const* b = static_cast<byte_t const*>(buf);
    enabled_ = get_bit(b[22], 5);
    set_pos(unpack_text(b, 16, true));
    set_meas(unpack_text(b + 16, 6, true));
    arch_ = get_bit(b[22], 0);
    type_ = tagged_enum<E>(get_bit(b[83], 1));
    alarm_ = get_bit(b[22], 4);
    devnum_ = b[88];
    kor_chan_num_ = b[89];
    self_lim_ = get_bit(b[83], 3);
    square_ = get_bit(b[83], 0);
    if (modbus_)
        modbus_->unpack(b[90], std::uint16_t(unpack_u16(b + 92)));
    stat_ = tagged_enum<stat_definition>(b[72]);
    precision_ = tagged_enum<precision_definition>(get_bits(b[74], 5, 3));
    sc_ = scale(unpack_float(b + 28), unpack_float(b + 32));
    m_ = unpack_coeff(b[80]);
    n_ = unpack_coeff(b[81]);
    scale_out_ = tagged_enum<scale_out_definition>(get_bit(b[22], 6));
    for (unsigned i = 0; i < LIMIT_COUNT; ++i)
        lim_[i] = limit(get_bit(b[23], int(i)), unpack_float(b + 36 + 4 * i));
    hyster_ = get_bit(b[73], 7);
    hyster_value_ = float((b[73] & 0x7F) / 10.0);
    del_on_ = float(b[24] / 10.0);
    del_off_ = float(b[25] / 10.0);
    self_ = get_bit(b[22], 2);
    inv_ = get_bit(b[22], 6);
    out_ = get_bit(b[83], 2);
    if (is_dsc()) {
        set_lim_str(unpack_text(b + 27, 6, true));
        set_on_text(unpack_text(b + 34, 6, true));
        set_off_text(unpack_text(b + 40, 6, true));
        lim_type_ = limit_kind(get_bits(b[33], 0, 3));
        butt_ = tagged_enum<ack_type_definition>(get_bits(b[33], 3, 2));
    }
    zero_value_ = unpack_float(b + 68);
    speed_down_ = b[75] + 1u;
    speed_up_ = b[76] + 1u;
}

bool operator==(extern_chan const& a, extern_chan const& b)
{
    // Delays and hysteresis compare as the record keeps them.
    bool const delays_eq = tenths(a.del_on_, 255) == tenths(b.del_on_, 255)
        && tenths(a.del_off_, 255) == tenths(b.del_off_, 255) && a.self_ == b.self_;
    if (a.enabled_ != b.enabled_ || a.devnum_ != b.devnum_ || !(a.type_ == b.type_) || !same_text(a.pos_, b.pos_, 16)
        || !same_text(a.meas_, b.meas_, 6) || a.arch_ != b.arch_ || a.alarm_ != b.alarm_ || a.kor_chan_num_ != b.kor_chan_num_
        || a.self_lim_ != b.self_lim_)
        return false;
    if (a.is_dsc()) {
        if (a.out_ != b.out_ || a.inv_ != b.inv_ || !same_text(a.lim_str_, b.lim_str_, 6)
            || !same_text(a.on_text_, b.on_text_, 6) || !same_text(a.off_text_, b.off_text_, 6))
            return false;
        if (a.self_lim_ && (!(a.lim_type_ == b.lim_type_) || !(a.butt_ == b.butt_) || !delays_eq))
            return false;
    } else {
        if (!(a.sc_ == b.sc_) || !(a.scale_out_ == b.scale_out_) || !real_eq(a.zero_value_, b.zero_value_)
            || a.m_ != b.m_ || a.n_ != b.n_ || a.square_ != b.square_)
            return false;
        if (a.self_lim_) {
            for (unsigned i = 0; i < extern_chan::LIMIT_COUNT; ++i)
                if (!(a.lim_[i] == b.lim_[i]))
                    return false;
            if (a.speed_down_ != b.speed_down_ || a.speed_up_ != b.speed_up_ || a.hyster_ != b.hyster_
                || hyster_tenths(a.hyster_value_) != hyster_tenths(b.hyster_value_) || !delays_eq)
                return false;
        }
    }
    if (a.modbus_ && b.modbus_ && !(*a.modbus_ == *b.modbus_))
        return false;
    return true;
}

void extern_chan::do_save(s11n::storage& node) const
{
    node.put(L"devnum", unsigned(devnum_));
    put_enum(node, L"type", type_);
    node.put(L"pos", pos_, true);
    node.put(L"meas", meas_, true);
    node.put(L"inv", inv_);
    node.put(L"arch", arch_);
    node.put(L"alarm", alarm_);
    sc_.save(node.put_child(L"scale"));
    if (modbus_)
        modbus_->save(node.put_child(L"modbus"));
    node.put(L"m", m_);
    node.put(L"n", n_);
    node.put(L"hyster", hyster_);
    node.put(L"hyster_value", hyster_value_);
    node.put(L"del_on", del_on_);
    node.put(L"del_off", del_off_);
    node.put(L"self", self_);
    node.put(L"self_lim", self_lim_);
    node.put(L"is_enabled", enabled_);
    node.put(L"kor_chan_num", unsigned(kor_chan_num_));
    auto& limits = node.put_child(L"limits");
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p)
        lim_[p->value].save(limits.put_child(p->record.tag));
    put_enum(node, L"stat", stat_);
    put_enum(node, L"precision", precision_);
    put_enum(node, L"sc_out", scale_out_);
    node.put(L"square", square_);
    put_enum(node, L"limit", lim_type_);
    node.put(L"limit_val", lim_str_, true);
    node.put(L"is_out", out_);
    node.put(L"on_text", on_text_, true);
    node.put(L"off_text", off_text_, true);
    node.put(L"zero_value", zero_value_);
    node.put(L"speed_down", speed_down_);
    node.put(L"speed_up", speed_up_);
    put_enum(node, L"dsc_butt", butt_);
}

void extern_chan::do_load(s11n::storage const& node)
{
    unsigned u = devnum_;
    if (node.get(L"devnum", u))
        devnum_ = std::uint8_t(u);
    get_enum(node, L"type", type_);
    node.get(L"pos", pos_);
    node.get(L"meas", meas_);
    node.get(L"inv", inv_);
    node.get(L"arch", arch_);
    node.get(L"alarm", alarm_);
    if (auto s = node.find(L"scale"); s != node.end())
        sc_.load(*s);
    if (modbus_)
        if (auto m = node.find(L"modbus"); m != node.end())
            modbus_->load(*m);
    node.get(L"m", m_);
    node.get(L"n", n_);
    node.get(L"hyster", hyster_);
    node.get(L"hyster_value", hyster_value_);
    node.get(L"del_on", del_on_);
    node.get(L"del_off", del_off_);
    node.get(L"self", self_);
    node.get(L"self_lim", self_lim_);
    node.get(L"is_enabled", enabled_);
    u = kor_chan_num_;
    if (node.get(L"kor_chan_num", u))
        kor_chan_num_ = std::uint8_t(u);
    auto const& limits = node.get_child(L"limits");
    for (auto p = limit_kind::table().first; p != limit_kind::table().second; ++p)
        if (auto l = limits.find(p->record.tag); l != limits.end())
            lim_[p->value].load(*l);
    get_enum(node, L"stat", stat_);
    get_enum(node, L"precision", precision_);
    get_enum(node, L"sc_out", scale_out_);
    node.get(L"square", square_);
    get_enum(node, L"limit", lim_type_);
    node.get(L"limit_val", lim_str_);
    node.get(L"is_out", out_);
    node.get(L"on_text", on_text_);
    node.get(L"off_text", off_text_);
    node.get(L"zero_value", zero_value_);
    node.get(L"speed_down", speed_down_);
    node.get(L"speed_up", speed_up_);
    get_enum(node, L"dsc_butt", butt_);
}

void extern_chan::do_validate(validator& v) const
{
    bool const finite = sc_.check_finite(*this, v, 1)
        & check_finite({{zero_value_, L"Смещение нуля"}, {hyster_value_, L"Гистерезис"},
                        {del_on_, L"Задержка включения"}, {del_off_, L"Задержка отключения"}},
                       *this, v, 3)
        & check_finite(lim_, LIMIT_COUNT, *this, v, 3);
    if (!finite || !enabled_)
        return;
    auto const& dev = model_of(v.dev());
    auto const& devs = dev.ext_devs();
    unsigned const proto = devnum_ < extern_devices::MAX_EXT_DEVICES ? devs[devnum_].effective_type(dev.master_type()) : 1;
    bool const analog = proto == 2 ? modbus_ && !modbus_->is_dsc() : !is_dsc();
    if (analog) {
        check_coeff(m_, *this, v, L"m", 8);
        check_coeff(n_, *this, v, L"n", 9);
        sc_.check(*this, v, 1, 2);
        check_limits(*this, v, sc_, lim_, speed_down_, speed_up_, 4, false);
    }
    if (devnum_ < extern_devices::MAX_EXT_DEVICES)
        check(v, devs[devnum_].is_enabled(),
              (boost::wformat(L"Внешнее устройство %d неактивно") % (devnum_ + 1)).str(), 3, record::warning);
    check(v, !(rounded(zero_value_) < 0), L"Привязка к минимуму не может быть отрицательной", 5, record::error);
    check(v, real(rounded(zero_value_)).count()
                 <= real(float(double(sc_.high().rounded()) - sc_.low().rounded())).count(),
          L"Привязка к минимуму должна быть в пределах разницы верхней и нижней шкалы", 5, record::error);
    // The record keeps each delay in one byte of tenths of a second.
    check(v, del_on_ >= 0 && tenths(del_on_, 256) <= 255, L"Задержка включения должна быть в диапазоне [0 .. 25,5] с", 0,
          record::error);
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
    for (unsigned i = 0; i < MAX_CHANS; ++i)
        if (!(c_[i] == got.c_[i]))
            throw verify_error(*this, (boost::wformat(L"%s не совпадает") % c_[i].name()).str());
}

void extern_chans::do_save(s11n::storage& node) const
{
    for (auto const& c : c_)
        c.save(node.put_child(L"extern_chan"));
}

void extern_chans::do_load(s11n::storage const& node)
{
    unsigned i = 0;
    for (auto it = node.begin(); it != node.end() && i < MAX_CHANS; ++it)
        if (it->name() == L"extern_chan")
            c_[i++].load(*it);
}

void extern_chans::do_validate(validator& v) const
{
    for (auto const& c : c_)
        c.validate(v);
}

} // namespace ORDIK_MODULE_NS
