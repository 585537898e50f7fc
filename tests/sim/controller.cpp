/*
 * Keeps the simulated controller's state behind one mutex. Getters of changeable state return
 * copies made under the lock, so each call sees a complete value, but two calls in a row may see
 * different states. Memory accesses are cut at the end of memory instead of failing, so a caller
 * that wants a refusal must check the range first.
 */
#include "sim/controller.hpp"

#include <algorithm>

namespace sim {

controller::controller(std::size_t memory_size)
    : memory_size_(memory_size), memory_(memory_size, 0), mod_{'K', '4', '6', 'T', 1, 3, 0, 0}
{}

std::vector<unsigned char> controller::memory(std::size_t addr, std::size_t len) const
{
    std::lock_guard lock(mutex_);
    // The result has len bytes whatever the address; those past the end stay zero. With 0x90000
    // bytes of memory, 4 bytes at 0x8FFFE are two from memory and two zeros.
    std::vector<unsigned char> out(len, 0);
    for (std::size_t i = 0; i < len && addr + i < memory_.size(); ++i)
        out[i] = memory_[addr + i];
    return out;
}

void controller::set_memory(std::size_t addr, const std::vector<unsigned char>& bytes)
{
    std::lock_guard lock(mutex_);
    // Bytes that would land past the end are dropped; the memory never grows.
    for (std::size_t i = 0; i < bytes.size() && addr + i < memory_.size(); ++i)
        memory_[addr + i] = bytes[i];
}

std::vector<unsigned char> controller::mod() const
{
    std::lock_guard lock(mutex_);
    return mod_;
}

void controller::set_mod(const std::vector<unsigned char>& mod)
{
    std::lock_guard lock(mutex_);
    mod_ = mod;
}

clock_value controller::clock() const
{
    std::lock_guard lock(mutex_);
    return clock_;
}

void controller::set_clock(const clock_value& c)
{
    std::lock_guard lock(mutex_);
    clock_ = c;
}

bool controller::prog_mode() const
{
    std::lock_guard lock(mutex_);
    return prog_mode_;
}

void controller::set_prog_mode(bool on)
{
    std::lock_guard lock(mutex_);
    prog_mode_ = on;
}

std::vector<unsigned> controller::commands() const
{
    std::lock_guard lock(mutex_);
    return commands_;
}

void controller::log_command(unsigned c)
{
    std::lock_guard lock(mutex_);
    commands_.push_back(c);
}

std::vector<float> controller::analogs() const
{
    // Constant values touch no shared state, so no lock is taken.
    return {1.5f, -2.25f, 100.0f};
}

bool controller::word_registers() const
{
    std::lock_guard lock(mutex_);
    // The size test comes first because set_mod takes a record of any length, even an empty one.
    // The initial record starts with 'K', which means byte addressing.
    return mod_.size() >= 4 && (mod_[0] == 'L' || mod_[0] == 'l');
}

} // namespace sim
