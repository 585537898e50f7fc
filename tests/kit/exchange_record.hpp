#pragma once
// The record of what a configuration asks of a controller: its write, a read into a new document
// and its verify, each as the requests the controller took in order with the phases the progress
// hook was told, followed by the document the configuration saves and its validation records.

#include "kit/exchange_checks.hpp"
#include "kit/report_checks.hpp"
#include "kit/narrow.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace exchange_record {

inline std::string hex(std::vector<unsigned char> const& b)
{
    std::string out;
    char buf[3];
    for (unsigned char c : b) {
        std::snprintf(buf, sizeof buf, "%02X", c);
        out += buf;
    }
    return out;
}

inline std::string hex64(std::uint64_t v)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(v));
    return buf;
}

// A controller in memory whose every request, and every word the device told its progress
// hook, goes to one log.
class recorder : public sim::memory_controller, public process_hook {
public:
    recorder(bytes modification, std::size_t size) : sim::memory_controller(std::move(modification), size)
    {
        set_hook(this);
    }

    void reinit_trends(void const* data, unsigned len) override
    {
        sim::memory_controller::reinit_trends(data, len);
        log.push_back("reinit_trends " + hex(trend_masks.back()));
    }

    bool yield() override { return false; }
    void set_title(std::wstring const& t) override { log.push_back("title " + test_text::narrow(t)); }
    void set_phase_count(unsigned n) override { log.push_back("phases " + std::to_string(n)); }
    void begin_phase(std::wstring const& t) override { log.push_back("phase " + test_text::narrow(t)); }
    void end_phase() override { log.push_back("end phase"); }
    void set_stage_count(unsigned) override {}
    void begin_stage(std::wstring const&) override {}
    void end_stage() override {}
    bool confirm(std::wstring const& text, std::wstring const&) override
    {
        log.push_back("confirm " + test_text::narrow(text));
        return true;
    }

    // The log since the last take, emptied.
    std::string take()
    {
        std::string out;
        for (auto const& l : log)
            out += "  " + l + "\n";
        log.clear();
        return out;
    }
};

// The children of a stored node in order, each with its own children's names.
inline std::string child_order(s11n::storage const& node)
{
    std::string out;
    for (auto const& c : node) {
        out += "  " + test_text::narrow(c.name());
        std::wstring last;
        unsigned repeats = 0;
        auto flush = [&] {
            if (repeats)
                out += " " + test_text::narrow(last) + (repeats > 1 ? "*" + std::to_string(repeats) : "");
        };
        for (auto const& g : c) {
            if (g.name() == last) {
                ++repeats;
                continue;
            }
            flush();
            last = g.name();
            repeats = 1;
        }
        flush();
        out += "\n";
    }
    return out;
}

// The whole record of `rich` against a controller of its own modification; `blank` is a new
// document of the same type that the read fills.
inline std::string record(device const& rich, device const& blank, std::size_t memory_size = 0x90000)
{
    recorder ctl(rich.raw_mod(), memory_size);
    std::string out = "write\n";
    rich.write(ctl);
    out += ctl.take();
    out += "  memory " + hex64(report_checks::digest(std::string(ctl.mem.begin(), ctl.mem.end()))) + "\n";

    out += "read\n";
    std::unique_ptr<device> back = blank.clone();
    back->read(ctl);
    out += ctl.take();
    out += "  document " + hex64(report_checks::digest(sim::document(*back))) + "\n";

    out += "verify\n";
    rich.verify(ctl);
    out += ctl.take();

    s11n::storage root(nullptr, L"ordik");
    rich.save(root);
    out += "document " + hex64(report_checks::digest(sim::document(rich))) + "\n";
    out += child_order(root);

    out += "validation\n";
    for (auto const& r : test_doubles::records(rich))
        out += "  " + r + "\n";
    return out;
}

// The record against the reviewed file `name` in `dir`; ORDIK_UPDATE_REPORTS=1 writes it anew.
inline void expect_unchanged(std::string const& dir, std::string const& name, device const& rich, device const& blank,
                             std::size_t memory_size = 0x90000)
{
    report_checks::expect_reviewed(dir, record(rich, blank, memory_size), name);
}

} // namespace exchange_record
