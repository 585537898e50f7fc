#pragma once
// Stand-ins of the device tests: a controller kept in memory with a log of what the device asked
// of it, and a progress hook that records what it was told.

#include "common/process_hook.hpp"
#include "common/protocol.hpp"

#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_doubles {

using bytes = std::vector<unsigned char>;

class memory_controller : public protocol {
public:
    memory_controller(std::size_t size, bytes mod) : mem(size), mod(std::move(mod)) {}

    void set_prog_mode(bool on, bool) override { log.push_back(on ? "prog on" : "prog off"); }
    bytes read_mod() override
    {
        log.push_back("read_mod");
        return mod;
    }
    void save_mod() override {}
    void write_time(timestamp const&) override {}
    timestamp read_time() override { return {}; }
    void read_mem(unsigned addr, void* buf, unsigned len) override
    {
        check(addr, len);
        std::memcpy(buf, mem.data() + addr, len);
        log.push_back("read " + std::to_string(addr) + " " + std::to_string(len));
    }
    std::vector<float> read_analogs(bool) override { return {}; }
    void write_mem(unsigned addr, void const* data, unsigned len) override
    {
        check(addr, len);
        std::memcpy(mem.data() + addr, data, len);
        log.push_back("write " + std::to_string(addr) + " " + std::to_string(len));
    }
    void reinit_trends(void const* data, unsigned len) override
    {
        auto const* p = static_cast<unsigned char const*>(data);
        trend_masks.emplace_back(p, p + len);
    }
    void reinit_cyclo() override { log.push_back("reinit_cyclo"); }
    void clear_arch() override {}
    void clear_stat(unsigned) override {}

    // Something was written, or programming mode entered.
    bool wrote() const
    {
        for (auto const& s : log)
            if (s.rfind("write", 0) == 0 || s == "prog on")
                return true;
        return false;
    }

    bytes mem;
    bytes mod;
    std::vector<std::string> log;
    std::vector<bytes> trend_masks;

private:
    void check(unsigned addr, unsigned len) const
    {
        if (addr + std::size_t(len) > mem.size())
            throw std::out_of_range("memory_controller");
    }
};

class recording_hook : public process_hook {
public:
    std::vector<std::wstring> log;
    bool answer = true;

    bool yield() override { return false; }
    void set_title(std::wstring const& t) override { log.push_back(L"title " + t); }
    void set_phase_count(unsigned n) override { log.push_back(L"phases " + std::to_wstring(n)); }
    void begin_phase(std::wstring const& t) override { log.push_back(L"phase " + t); }
    void end_phase() override { log.push_back(L"end phase"); }
    void set_stage_count(unsigned) override {}
    void begin_stage(std::wstring const&) override {}
    void end_stage() override {}
    bool confirm(std::wstring const& text, std::wstring const&) override
    {
        log.push_back(L"confirm " + text);
        return answer;
    }
};

// The phase counts, the device's phase and the phases of its units (not those the units open inside).
inline std::vector<std::wstring> phases(recording_hook const& h)
{
    std::vector<std::wstring> out;
    int depth = 0;
    for (auto const& l : h.log) {
        if (l == L"end phase")
            --depth;
        else if (l.rfind(L"phases", 0) == 0)
            out.push_back(l);
        else if (l.rfind(L"phase ", 0) == 0 && depth++ < 2)
            out.push_back(l);
    }
    return out;
}

// The phases of the units in an order, each titled with the operation.
inline std::vector<std::wstring> unit_phases(std::wstring const& op, std::vector<std::wstring> const& units)
{
    std::vector<std::wstring> out;
    for (auto const& u : units)
        out.push_back(L"phase " + op + L" - " + u);
    return out;
}

// The text of the exception `f` throws, or "no error".
inline std::string error_of(std::function<void()> const& f)
{
    try {
        f();
    } catch (std::exception const& e) {
        return e.what();
    }
    return "no error";
}

} // namespace test_doubles
