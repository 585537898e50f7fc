#include "zvm/zvm_inputs.hpp"

#include "common/protocol.hpp"
#include "model/bytes.hpp"
#include "model/storage.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zvm {

using namespace ::kit;
using namespace ::kit::family77;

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

void delay::save(s11n::storage& node) const
{
    put_real(node, L"value", val());
    put_real(node, L"scale", sc());
}

void delay::load(s11n::storage const& node)
{
    float value = 0, scale = 0;
    node.get(L"value", value, true);
    node.get(L"scale", scale, true);
    set(value, scale);
}

// Discrete inputs ---------------------------------------------------------------------------------

void zvm_input::pack(unsigned char* rec) const
{
    byte_t b = 0;
    put_bit(b, 0, self_);
    put_bit(b, 1, enabled_);
    put_bit(b, 2, nz_);
    put_bit(b, 6, del_on_.is_coarse());
    put_bit(b, 7, del_off_.is_coarse());
    rec[0] = b;
    rec[1] = del_on_.count();
    rec[2] = del_off_.count();
}

void zvm_input::unpack(unsigned char const* rec)
{
    self_ = get_bit(rec[0], 0);
    enabled_ = get_bit(rec[0], 1);
    nz_ = get_bit(rec[0], 2);
    del_on_ = delay(rec[1], get_bit(rec[0], 6));
    del_off_ = delay(rec[2], get_bit(rec[0], 7));
}

void zvm_input::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    node.put(L"self", self_);
    node.put(L"nz", nz_);
    del_on_.save(node.put_child(L"del_on"));
    del_off_.save(node.put_child(L"del_off"));
}

void zvm_input::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    node.get(L"self", self_);
    node.get(L"nz", nz_);
    if (auto it = node.find(L"del_on"); it != node.end())
        del_on_.load(*it);
    if (auto it = node.find(L"del_off"); it != node.end())
        del_off_.load(*it);
}

// Network lists -----------------------------------------------------------------------------------

void zvm_net_input::pack(unsigned char* rec) const
{
    byte_t b = 0;
    put_bits(b, 0, 5, devnum_);
    put_bit(b, 6, dsc_);
    put_bit(b, 7, enabled_);
    rec[0] = b;
    rec[1] = byte_t(devpos_ - 1);
}

void zvm_net_input::unpack(unsigned char const* rec)
{
    devnum_ = get_bits(rec[0], 0, 5);
    dsc_ = get_bit(rec[0], 6);
    enabled_ = get_bit(rec[0], 7);
    devpos_ = unsigned(rec[1]) + 1;
}

void zvm_net_input::do_save(s11n::storage& node) const
{
    node.put(L"enabled", enabled_);
    if (master_mode_) {
        node.put(L"devnum", devnum_);
        node.put(L"devpos", devpos_);
    }
    node.put(L"dsc", dsc_);
}

void zvm_net_input::do_load(s11n::storage const& node)
{
    node.get(L"enabled", enabled_);
    if (master_mode_) {
        node.get(L"devnum", devnum_);
        node.get(L"devpos", devpos_);
    }
    node.get(L"dsc", dsc_);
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

void zvm_net_inputs::do_write(protocol& p) const
{
    unsigned const n = written_count();
    if (!n)
        return;
    std::vector<unsigned char> img(MAX_INPUTS * record_size, 0);
    for (unsigned i = 0; i < n; ++i)
        current()[i].pack(&img[i * record_size]);
    p.write_mem(profile_->net_inputs_addr, img);
}

// A master's list ends at its last entry with an address.
void zvm_net_inputs::do_read(protocol& p)
{
    std::vector<unsigned char> img(MAX_INPUTS * record_size, 0);
    p.read_mem(profile_->net_inputs_addr, img);
    list& l = current();
    for (unsigned i = 0; i < MAX_INPUTS; ++i)
        l[i].unpack(&img[i * record_size]);
    if (zvm_mode_ == 2) {
        master_count_ = 0;
        for (unsigned i = 0; i < MAX_INPUTS; ++i)
            if (l[i].devnum())
                master_count_ = i + 1;
    }
}

void zvm_net_inputs::do_verify(protocol& p) const
{
    unsigned const n = size();
    if (zvm_mode_ == 1 || !n)
        return;
    zvm_net_inputs ctrl(*profile_);
    ctrl.set_zvm_mode(zvm_mode_);
    ctrl.read(p);
    for (unsigned i = 0; i < n; ++i)
        if (!(current()[i] == ctrl.current()[i]))
            throw verify_error(*this, current()[i].name() + L" не совпадает");
}

void zvm_net_inputs::do_save(s11n::storage& node) const
{
    for (unsigned i = 0; i < size(); ++i)
        current()[i].save(node.put_child(L"net_input"));
}

void zvm_net_inputs::do_load(s11n::storage const& node)
{
    if (zvm_mode_ == 2)
        master_count_ = load_children(node, L"net_input", master_, MAX_INPUTS);
    else if (zvm_mode_ == 0)
        load_children(node, L"net_input", slave_, MAX_INPUTS);
}

} // namespace zvm
