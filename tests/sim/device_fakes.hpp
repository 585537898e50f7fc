#pragma once
// What the device tests stand in for: a controller kept in memory with a log of what a device
// asked of it, a progress hook that records its phases and answers questions as told, and the
// document text of a device.

#include "common/device.hpp"
#include "common/process_hook.hpp"
#include "common/protocol.hpp"
#include "common/s11n/xml.hpp"

#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

class memory_controller : public protocol {
public:
    using bytes = std::vector<unsigned char>;

    explicit memory_controller(bytes modification, std::size_t size = 0x90000) : mem(size), mod(std::move(modification))
    {}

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
        auto const* b = static_cast<unsigned char const*>(data);
        trend_masks.emplace_back(b, b + len);
    }
    void reinit_cyclo() override { log.push_back("reinit_cyclo"); }
    void clear_arch() override {}
    void clear_stat(unsigned) override {}

    // Something was written, or programming mode was entered.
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

// The tree a device saves its document into, as the program writes it out. Two trees alike
// write the same text: comparing them spares writing the text out, most of a save's cost.
inline s11n::storage tree(device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    root.build_in_pieces();
    d.save(root);
    return root;
}

inline std::string text(s11n::storage const& root)
{
    std::ostringstream out;
    s11n::xml::write(out, root);
    return out.str();
}

// The document text of a device, as the program writes it.
inline std::string document(device const& d)
{
    return text(tree(d));
}

inline bool same_tree(s11n::storage const& a, s11n::storage const& b)
{
    if (a.name_view() != b.name_view() || a.value_view() != b.value_view() || a.is_binary() != b.is_binary()
        || a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (!same_tree(*i, *j))
            return false;
    return true;
}

inline void load_document(device& d, std::string const& text)
{
    s11n::storage root(nullptr, L"ordik");
    std::istringstream in(text);
    s11n::xml::read(in, root);
    d.load(root);
}

// A new document of the type loaded from the text.
template <class Device>
std::unique_ptr<Device> opened(std::string const& text)
{
    auto d = std::make_unique<Device>();
    load_document(*d, text);
    return d;
}

// The document saved and reopened.
template <class Device>
std::unique_ptr<Device> reopened(Device const& d)
{
    return opened<Device>(document(d));
}

} // namespace sim
