#include "zvm/zvm_inputs.hpp"
#include "zvm/kit_names.hpp"

#include "common/protocol.hpp"
#include "model/bytes.hpp"
#include "model/fields.hpp"
#include "model/fields/read_rule.hpp"
#include "model/fields/views.hpp"
#include "model/storage.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zvm {

// Delays ------------------------------------------------------------------------------------------

float delay::val() const
{
    return float(count_) * rounded(sc());
}

void delay::set(float value, float scale)
{
    double const step = rounded(scale);
    coarse_ = step == double(rounded(5.0f));
    double const steps = std::floor(double(rounded(value)) / step + 0.5);
    // A zero or negative scale, or a value that is no number, counts no steps.
    count_ = std::uint8_t(steps >= 0 ? std::min(steps, 255.0) : 0.0);
}

// Documents keep the seconds and the step together by the first step; the entries after it name
// the steps ("value") and the unit ("scale") they stand for, and compare them.
struct delay_fields {
    static constexpr wchar_t const* delay_time = L"Время задержки";
    static constexpr wchar_t const* delay_scale = L"Масштаб задержки";

    static auto const& list()
    {
        using namespace fields;
        auto const save = [](delay const& d, s11n::storage& node) {
            put_real(node, L"value", d.val());
            put_real(node, L"scale", d.sc());
        };
        auto const load = [](delay& d, s11n::storage const& node) {
            float value = 0, scale = 0;
            load_named(delay_time, [&] { node.get(L"value", value, true); });
            load_named(delay_scale, [&] { node.get(L"scale", scale, true); });
            d.set(value, scale);
        };
        auto const none_save = [](s11n::storage&, wchar_t const*, auto const&) {};
        auto const none_load = [](s11n::storage const&, wchar_t const*, auto&) {};
        static auto const l =
            make(by_hand(save, load), field(L"value", &delay::count_).stored(none_save, none_load).named(delay_time),
                 field(L"scale", &delay::coarse_).stored(none_save, none_load).named(delay_scale));
        return l;
    }
};

std::vector<fields::entry_view<delay>> delay::field_views()
{
    return fields::views<delay>(delay_fields::list());
}

bool operator==(delay const& a, delay const& b)
{
    return delay_fields::list().equal(a, b);
}

void delay::save(s11n::storage& node) const
{
    delay_fields::list().save(*this, node);
}

void delay::load(s11n::storage const& node)
{
    delay_fields::list().load(*this, node);
}

// Discrete inputs ---------------------------------------------------------------------------------

// The flags in the first byte with the delays' scales; the delays' counts follow it.
struct zvm_input_fields {
    static auto const& list()
    {
        using namespace fields;
        using I = zvm_input;
        static auto const l = make(field(L"enabled", &I::enabled_).at(bits{0, 1}).named(L"Активен"),
                                   field(L"self", &I::self_).at(bits{0, 0}).named(L"Самоотключение от опроса"),
                                   field(L"nz", &I::nz_).at(bits{0, 2}).named(L"Тип контактов"),
                                   object(L"del_on", &I::del_on_), object(L"del_off", &I::del_off_));
        return l;
    }
};

std::vector<fields::entry_view<zvm_input>> zvm_input::field_views()
{
    return fields::views<zvm_input>(zvm_input_fields::list());
}

bool operator==(zvm_input const& a, zvm_input const& b)
{
    return zvm_input_fields::list().equal(a, b);
}

void zvm_input::pack(unsigned char* rec) const
{
    std::fill(rec, rec + record_size, byte_t(0));
    zvm_input_fields::list().pack(*this, rec);
    put_bit(rec[0], 6, del_on_.is_coarse());
    put_bit(rec[0], 7, del_off_.is_coarse());
    rec[1] = del_on_.count();
    rec[2] = del_off_.count();
}

void zvm_input::unpack(unsigned char const* rec)
{
    zvm_input_fields::list().unpack(*this, rec);
    del_on_ = delay(rec[1], get_bit(rec[0], 6));
    del_off_ = delay(rec[2], get_bit(rec[0], 7));
    fields::name_unkept(*this, zvm_input_fields::list(), *this, rec, record_size, [&](byte_t* again) { pack(again); });
}

void zvm_input::do_save(s11n::storage& node) const
{
    zvm_input_fields::list().save(*this, node);
}

void zvm_input::do_load(s11n::storage const& node)
{
    zvm_input_fields::list().load(*this, node);
}

// Network lists -----------------------------------------------------------------------------------

// The address and the channel count belong to a master's list alone: documents keep them there by
// the step before their entries, which only place and compare them.
struct zvm_net_input_fields {
    static auto const& list()
    {
        using namespace fields;
        using N = zvm_net_input;
        static constexpr wchar_t const* device_number = L"Номер устройства";
        static constexpr wchar_t const* channel_number = L"Номер канала";
        auto master = [](N const& n) { return n.master_mode_; };
        // A slave's entry keeps the bytes a controller gave there, which its page does not show,
        // where they are not a new entry's.
        auto save_place = [](N const& n, s11n::storage& node) {
            if (n.master_mode_ || n.devnum_ || n.devpos_) {
                node.put(L"devnum", n.devnum_);
                node.put(L"devpos", n.devpos_);
            }
        };
        auto load_place = [](N& n, s11n::storage const& node) {
            load_named(device_number, [&] { node.get(L"devnum", n.devnum_); });
            load_named(channel_number, [&] { node.get(L"devpos", n.devpos_); });
        };
        auto none_save = [](s11n::storage&, wchar_t const*, unsigned) {};
        auto none_load = [](s11n::storage const&, wchar_t const*, unsigned&) {};
        static auto const l =
            make(field(L"enabled", &N::enabled_).at(bits{0, 7}).named(L"Активен"), by_hand(save_place, load_place),
                 field(L"devnum", &N::devnum_)
                     .at(bits{0, 0, 5})
                     .stored(none_save, none_load)
                     .named(device_number)
                     .when(master),
                 field(L"devpos", &N::devpos_)
                     .at(biased8{1, 1})
                     .stored(none_save, none_load)
                     .named(channel_number)
                     .when(master),
                 field(L"dsc", &N::dsc_).at(bits{0, 6}).named(L"Тип канала"));
        return l;
    }
};

std::vector<fields::entry_view<zvm_net_input>> zvm_net_input::field_views()
{
    return fields::views<zvm_net_input>(zvm_net_input_fields::list());
}

bool operator==(zvm_net_input const& a, zvm_net_input const& b)
{
    return zvm_net_input_fields::list().equal(a, b);
}

void zvm_net_input::pack(unsigned char* rec) const
{
    rec[0] = 0;
    zvm_net_input_fields::list().pack(*this, rec);
}

void zvm_net_input::unpack(unsigned char const* rec)
{
    zvm_net_input_fields::list().unpack(*this, rec);
    // A slave's channel number 0 and 256 are the one byte a new entry writes: it reads as a new
    // entry's, which its document keeps no number for.
    if (!master_mode_ && devpos_ == 256)
        devpos_ = 0;
    fields::name_unkept(*this, zvm_net_input_fields::list(), *this, rec, zvm_net_inputs::record_size,
                        [&](byte_t* again) { pack(again); });
}

void zvm_net_input::do_save(s11n::storage& node) const
{
    zvm_net_input_fields::list().save(*this, node);
}

void zvm_net_input::do_load(s11n::storage const& node)
{
    zvm_net_input_fields::list().load(*this, node);
}

// The record keeps a master's channel number less one in a byte: 0 would come back as 256. A read
// ends the list at its last slave address, and the address has five bits.
void zvm_net_input::do_validate(validator& v) const
{
    if (!master_mode_)
        return;
    check(v, devnum_ >= 1 && devnum_ <= 31,
          L"Значение поля \"Адрес устройства подчиненного контроллера\" должно быть в диапазоне от 1 до 31", 1);
    check(v, devpos_ >= 1 && devpos_ <= 256, L"Значение поля \"Номер канала\" должно быть в диапазоне от 1 до 256", 0);
}

zvm_net_inputs::zvm_net_inputs(signal_profile const& p) : profile_(&p)
{
    number();
}

zvm_net_inputs::zvm_net_inputs(zvm_net_inputs const& o)
    : unit(o),
      profile_(o.profile_),
      slave_(o.slave_),
      master_(o.master_),
      master_count_(o.master_count_),
      zvm_mode_(o.zvm_mode_)
{
    number();
}

zvm_net_inputs& zvm_net_inputs::operator=(zvm_net_inputs const& o)
{
    for (unsigned i = 0; i < MAX_INPUTS; ++i) {
        slave_[i] = o.slave_[i];
        master_[i] = o.master_[i];
    }
    master_count_ = o.master_count_;
    zvm_mode_ = o.zvm_mode_;
    return *this;
}

void zvm_net_inputs::number()
{
    for (unsigned i = 0; i < MAX_INPUTS; ++i) {
        slave_[i].set_num(i);
        slave_[i].set_master_mode(false);
        master_[i].set_num(i);
        master_[i].set_master_mode(true);
    }
}

unsigned zvm_net_inputs::size() const
{
    return zvm_mode_ == 2 ? master_count_ : zvm_mode_ == 0 ? MAX_INPUTS : 0;
}

void zvm_net_inputs::resize(unsigned n)
{
    if (zvm_mode_ == 2)
        master_count_ = std::min(n, MAX_INPUTS);
}

unsigned zvm_net_inputs::written_count() const
{
    return zvm_mode_ == 2 ? master_count_ : MAX_INPUTS;
}

// A master with no external channels writes its empty list: the controller polls none. A unit in
// single mode writes the list of a new document, which its saved document reopens with: the
// entries another mode left are kept only while the document is open.
void zvm_net_inputs::do_write(protocol& p) const
{
    unsigned const n = written_count();
    std::vector<unsigned char> img(MAX_INPUTS * record_size, 0);
    zvm_net_inputs const fresh(*profile_);
    list const& written = zvm_mode_ == 1 ? fresh.current() : current();
    for (unsigned i = 0; i < n; ++i)
        written[i].pack(&img[i * record_size]);
    p.write_mem(profile_->net_inputs_addr, img);
}

// A master's list ends at its last entry with an address.
void zvm_net_inputs::do_read(protocol& p)
{
    std::vector<unsigned char> img(MAX_INPUTS * record_size, 0);
    p.read_mem(profile_->net_inputs_addr, img);
    list& l = current();
    // A unit in single mode has no network: its document keeps no list, and writes a new one.
    if (zvm_mode_ == 1) {
        l.fill(zvm_net_input());
        number();
        return;
    }
    for (unsigned i = 0; i < MAX_INPUTS; ++i)
        l[i].unpack(&img[i * record_size]);
    if (zvm_mode_ == 2) {
        master_count_ = 0;
        for (unsigned i = 0; i < MAX_INPUTS; ++i)
            if (l[i].devnum())
                master_count_ = i + 1;
    }
}

// A master's entries past its count were written as zeros: one read with an address there differs.
void zvm_net_inputs::do_verify(protocol& p) const
{
    unsigned const n = size();
    if (zvm_mode_ == 1 || (!n && zvm_mode_ != 2))
        return;
    zvm_net_inputs ctrl(*profile_);
    ctrl.set_zvm_mode(zvm_mode_);
    ctrl.read(p);
    for (unsigned i = 0; i < n; ++i)
        if (!(current()[i] == ctrl.current()[i]))
            throw verify_error(*this, current()[i].name() + L" не совпадает");
    if (zvm_mode_ == 2 && ctrl.size() > n)
        throw verify_error(*this, ctrl.current()[ctrl.size() - 1].name() + L" не совпадает");
}

void zvm_net_inputs::do_validate(validator& v) const
{
    for (unsigned i = 0; i < size(); ++i)
        current()[i].validate(v);
}

void zvm_net_inputs::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < size(); ++i)
        current()[i].save(node.put_child(L"net_input"));
}

void zvm_net_inputs::do_load(s11n::storage const& node)
{
    if (zvm_mode_ == 2)
        master_count_ = load_children(node, L"net_input", master_, MAX_INPUTS, *this);
    else if (zvm_mode_ == 0)
        load_list(node, L"net_input", slave_, MAX_INPUTS, *this);
}

} // namespace zvm
