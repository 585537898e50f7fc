#pragma once
// What a simulated controller keeps: its memory, modification record, clock and command log.

#include <cstdint>
#include <mutex>
#include <vector>

namespace sim {

struct clock_value {
    unsigned year = 2024, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const clock_value&) const = default;
};

// Shared between the simulator's thread and the test; every access locks.
class controller {
public:
    // MEMORY_SIZE bytes of memory, all zero.
    explicit controller(std::size_t memory_size = 0x90000);

    std::size_t memory_size() const { return memory_size_; }

    std::vector<unsigned char> memory(std::size_t addr, std::size_t len) const;
    void set_memory(std::size_t addr, const std::vector<unsigned char>& bytes);

    std::vector<unsigned char> mod() const;
    void set_mod(const std::vector<unsigned char>& mod);

    clock_value clock() const;
    void set_clock(const clock_value& c);

    bool prog_mode() const;
    void set_prog_mode(bool on);

    // Commands the controller accepted, in order (korbus command bytes; Modbus coil addresses).
    std::vector<unsigned> commands() const;
    void log_command(unsigned c);

    std::vector<float> analogs() const;

    // Word addressing for Modbus: register r is bytes 2r and 2r + 1 (else r and r + 1).
    bool word_registers() const;

private:
    const std::size_t memory_size_;
    mutable std::mutex mutex_;
    std::vector<unsigned char> memory_;
    std::vector<unsigned char> mod_;
    clock_value clock_;
    bool prog_mode_ = false;
    std::vector<unsigned> commands_;
};

} // namespace sim
