/*
 * Implements the test device by passing each operation on to its inputs, calculated channels,
 * external channels and outputs, in that order, and gives memory_protocol bounds-checked access to
 * its vector. Saving and loading run the base device's part first. Regulators and stages take no
 * part in transfers: they carry names only.
 */
#include "test_device.hpp"

#include <cstring>
#include <stdexcept>

namespace model_test {

test_device::test_device()
{
    for (unsigned i = 0; i < 2; ++i)
        regs_[i] = named_unit(L"Регулятор " + std::to_wstring(i + 1));
    for (unsigned i = 0; i < 20; ++i)
        stages_[i] = named_unit(L"Стадия " + std::to_wstring(i + 1));
    outs_.init();
}

// The arrays are copied one element at a time in the body. A member added to the class must be
// added here too, or clone() gives a device with that member at its default.
test_device::test_device(test_device const& o)
    : device(o),
      model_device(o),
      reg_enabled{o.reg_enabled[0], o.reg_enabled[1]},
      sound(o.sound),
      master(o.master),
      devs(o.devs),
      cmd_outputs(o.cmd_outputs),
      inps_(o.inps_),
      calcs_(o.calcs_),
      exts_(o.exts_),
      outs_(o.outs_),
      mod_(o.mod_)
{
    for (unsigned i = 0; i < 2; ++i) {
        reg_type[i] = o.reg_type[i];
        reg_out[i] = o.reg_out[i];
        regs_[i] = o.regs_[i];
    }
    for (unsigned i = 0; i < 20; ++i) {
        stage_enabled[i] = o.stage_enabled[i];
        stages_[i] = o.stages_[i];
    }
}

void test_device::do_read(protocol& p)
{
    inps_.read(p);
    calcs_.read(p);
    exts_.read(p);
    outs_.read(p);
}

void test_device::do_write(protocol& p) const
{
    inps_.write(p);
    calcs_.write(p);
    exts_.write(p);
    outs_.write(p);
}

void test_device::do_verify(protocol& p) const
{
    inps_.verify(p);
    calcs_.verify(p);
    exts_.verify(p);
    outs_.verify(p);
}

void test_device::do_save(s11n::storage& node) const
{
    device::do_save(node);
    inps_.save(node.put_child(L"inputs"));
    calcs_.save(node.put_child(L"calcs"));
    exts_.save(node.put_child(L"exts"));
    outs_.save(node.put_child(L"outs"));
}

// The four keys must match those of do_save.
void test_device::do_load(s11n::storage const& node)
{
    device::do_load(node);
    inps_.load(node.get_child(L"inputs"));
    calcs_.load(node.get_child(L"calcs"));
    exts_.load(node.get_child(L"exts"));
    outs_.load(node.get_child(L"outs"));
}

void test_device::do_validate(validator& v) const
{
    inps_.validate(v);
    calcs_.validate(v);
    exts_.validate(v);
    outs_.validate(v);
}

void memory_protocol::read_mem(unsigned addr, void* buf, unsigned len)
{
    // Widening len keeps the sum from wrapping where size_t has 64 bits. With 0x30000 bytes,
    // address 0x2FFFF takes length 1 and throws at 2.
    if (addr + std::size_t(len) > mem.size())
        throw std::out_of_range("memory_protocol");
    std::memcpy(buf, mem.data() + addr, len);
}

void memory_protocol::write_mem(unsigned addr, void const* data, unsigned len)
{
    if (addr + std::size_t(len) > mem.size())
        throw std::out_of_range("memory_protocol");
    std::memcpy(mem.data() + addr, data, len);
    // Logged after the copy, so a write refused by the bounds check leaves no entry.
    writes.emplace_back(addr, len);
}

} // namespace model_test
