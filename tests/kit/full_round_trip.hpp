#pragma once
// A module's fullest document saved, reopened, written to the controller simulator over the
// module's own link (TCP where the type has it, else korbus over a pseudo-terminal) and read back
// into a new document of the type with the exchange parameters, as the program extracts one: both
// save the same text but for the rows the module names.
#include "kit/exchange_checks.hpp"
#include "kit/korbus_link.hpp"
#include "kit/walk/document_change.hpp"
#include "sim/device_fakes.hpp"
#include "sim/server.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace full_round_trip {

// A difference the module's controller gives by its own rule: where it stands (a part of the
// element path), the attribute that differs (empty for a line whose text differs) and why. With a
// note, the read must have said a note holding that text.
struct kept_row {
    char const* path;
    char const* attribute;
    char const* reason;
    char const* note = nullptr;
};

inline bool matches(kept_row const& k, document_change::difference const& d)
{
    return d.path.find(k.path) != std::string::npos && d.attribute == k.attribute;
}

// The errors validation finds in a document (the program refuses to write one that has any).
template <class Device>
std::vector<std::string> validation_errors(Device const& d)
{
    std::vector<std::string> errors;
    for (std::string const& r : test_doubles::records(d))
        if (r.starts_with("1 "))
            errors.push_back(r);
    return errors;
}

template <class Device>
void check(Device const& rich, std::initializer_list<kept_row> rows = {})
{
    std::string const saved = sim::document(rich);
    auto const dev = sim::opened<Device>(saved);
    sim::wire const w = rich.params().is_tcp_avail() ? sim::wire::tcp : sim::wire::pty;
    sim::controller ctl;
    ctl.set_mod(dev->raw_mod());
    sim::server srv{ctl, sim::dialect::korbus, w, 5};
    Device back;
    back.set_params(dev->params());
    std::vector<std::wstring> notes;
    try {
        auto k = test_doubles::korbus_to(srv, w, 5);
        dev->write(*k);
        back.read(*k);
        notes = k->read_notes();
    } catch (std::exception const& x) {
        FAIL() << "the write and the read go through: " << x.what();
    }
    std::string said;
    for (std::wstring const& n : notes)
        said += platform::sys::wide_to_utf8(n) + "\n";
    if (char const* dump = std::getenv("ROUND_TRIP_DUMP")) {
        std::ofstream(std::string(dump) + ".saved") << saved;
        std::ofstream(std::string(dump) + ".read") << sim::document(back);
    }
    std::vector<bool> used(rows.size());
    std::string differ;
    for (document_change::difference const& d : document_change::differences(saved, sim::document(back))) {
        bool excused = false;
        std::size_t i = 0;
        for (kept_row const& k : rows) {
            if (matches(k, d) && (!k.note || said.find(k.note) != std::string::npos)) {
                used[i] = true;
                excused = true;
            }
            ++i;
        }
        if (!excused)
            differ += d.text + "\n";
    }
    EXPECT_EQ(differ, "") << "the read's notes:\n" << said;
    std::size_t i = 0;
    for (kept_row const& k : rows)
        EXPECT_TRUE(used[i++]) << "a kept row finds no difference: " << k.path << " " << k.attribute << ": "
                               << k.reason;
}

} // namespace full_round_trip
