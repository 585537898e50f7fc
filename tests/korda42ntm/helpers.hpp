#pragma once
// A controller kept in memory with a log of what the device asked of it, a recording hook and
// documents as the program writes them.

#include "korda42ntm.hpp"
#include "common/process_hook.hpp"
#include "common/s11n/xml.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>

#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace k42_test {

using namespace ::korda42ntm::family42;
// The device class, not its module's namespace of the same name.
using ::korda42ntm::korda42ntm;
using bytes = std::vector<unsigned char>;
using ::korda42ntm::byte_t;

class memory_controller : public protocol {
public:
    memory_controller() : mem(0x2000), mod(modif().raw()) {}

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
        trend_masks.emplace_back(static_cast<unsigned char const*>(data),
                                 static_cast<unsigned char const*>(data) + len);
    }
    void reinit_cyclo() override { log.push_back("reinit_cyclo"); }
    void clear_arch() override {}
    void clear_stat(unsigned) override {}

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
    void end_phase() override {}
    void set_stage_count(unsigned) override {}
    void begin_stage(std::wstring const&) override {}
    void end_stage() override {}
    bool confirm(std::wstring const& text, std::wstring const&) override
    {
        log.push_back(L"confirm " + text);
        return answer;
    }
};

inline std::string document(device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

inline void load_document(device& d, std::string const& text)
{
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(text);
    s11n::xml::read(in, root);
    d.load(root);
}

inline std::string platform_text(std::wstring const& w)
{
    return platform::sys::wide_to_utf8(w);
}

// The validation records of a device: type, cause and text.
inline std::vector<std::string> records(device const& d)
{
    unit::validator v(d);
    d.validate(v);
    std::vector<std::string> out;
    for (auto const& r : v)
        out.push_back(std::to_string(r.type()) + " " + std::to_string(r.cause()) + " " + platform_text(r.descr()));
    return out;
}

// A configuration that sets something in every unit of the device.
korda42ntm rich_config();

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

} // namespace k42_test
