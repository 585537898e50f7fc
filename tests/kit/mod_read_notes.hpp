#pragma once
// The modification read of a controller whose reply holds a board, case or module code its table
// lacks: the read takes what it always took, and its notes name the setting, the code held and the
// code the next write gives. A reply this program's own modification gives reads with none.
#include "kit/page_checks.hpp"
#include "kit/narrow.hpp"
#include "kit/page_fixture.hpp"
#include "kit/walk/held_image.hpp"
#include "sim/controller.hpp"
#include "sim/device_fakes.hpp"
#include "sim/server.hpp"

#include "common/read_check.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace mod_read_notes {

using bytes = std::vector<unsigned char>;

// A reply byte set to a code, and the one note its read gives.
struct held_code {
    unsigned at;
    unsigned char code;
    std::wstring note;
};

using test_text::narrow;

// The note a read gives of a setting whose code the next write gives otherwise.
inline std::wstring note(wchar_t const* setting, wchar_t const* held, wchar_t const* written)
{
    return std::wstring(L"Модификация, ") + setting + L": в контроллере код " + held + L", при записи будет " + written;
}

// What the read of `m` from a controller replying `reply` says; none where it refuses the reply.
template <class Modif>
std::optional<std::vector<std::wstring>> notes_of(Modif m, bytes const& reply)
{
    sim::memory_controller ctl(reply);
    try {
        checked_read(m, ctl);
    } catch (std::exception const&) {
        return std::nullopt;
    }
    return ctl.read_notes();
}

// `written` is the reply of the modification `m` stands for: it reads with no note, and with each
// case's byte set, with exactly that case's note.
template <class Modif>
void expect_named(Modif const& m, bytes const& written, std::vector<held_code> const& cases)
{
    auto const own = notes_of(m, written);
    ASSERT_TRUE(own) << "the reply of a modification this program wrote is read";
    EXPECT_TRUE(own->empty()) << narrow(own->empty() ? L"" : own->front());
    for (held_code const& c : cases) {
        bytes reply = written;
        ASSERT_LT(c.at, reply.size());
        reply[c.at] = c.code;
        auto const notes = notes_of(m, reply);
        ASSERT_TRUE(notes) << "byte " << c.at << " = " << unsigned(c.code) << " is read, not refused";
        EXPECT_THAT(*notes, testing::ElementsAre(c.note)) << "byte " << c.at << " = " << unsigned(c.code) << ": "
                                                          << narrow(notes->empty() ? L"(no note)" : notes->front());
    }
}

// A reply of several bytes set, and the notes its read gives, in their order.
struct held_reply {
    bytes reply;
    std::vector<std::wstring> notes;
};

// Each case's reply reads with exactly that case's notes.
template <class Modif>
void expect_named_replies(Modif const& m, std::vector<held_reply> const& cases)
{
    for (held_reply const& c : cases) {
        auto const notes = notes_of(m, c.reply);
        ASSERT_TRUE(notes) << "the reply is read, not refused";
        EXPECT_THAT(*notes, testing::ElementsAreArray(c.notes))
            << narrow(notes->empty() ? L"(no note)" : notes->front());
    }
}

// Each reply, one this program's modification gives, reads with no note.
template <class Modif>
void expect_quiet(Modif const& m, std::vector<bytes> const& replies)
{
    for (bytes const& r : replies) {
        auto const notes = notes_of(m, r);
        ASSERT_TRUE(notes);
        EXPECT_TRUE(notes->empty()) << narrow(notes->empty() ? L"" : notes->front());
    }
}

// «Считать» of the controller `d` wrote, its reply's byte `at` then set to `code`: the read of the
// whole controller gives the note too.
template <class Device>
void controller_read_names(Device const& d, unsigned at, unsigned char code, std::wstring const& note)
{
    held_image::image held = held_image::written(d);
    ASSERT_LT(at, held.mod.size());
    held.mod[at] = code;
    std::vector<std::wstring> notes;
    held_image::read_from<Device>(held, &notes);
    EXPECT_THAT(notes, testing::Contains(note));
}

// «Извлечь модификацию» on the page `tab`, from a controller replying `reply`: the page tells the
// user the read's note.
template <class Traits>
void page_shows(typename Traits::device d, bytes const& reply, std::wstring const& note, char const* tab = "params")
{
    sim::controller ctl;
    ctl.set_mod(reply);
    sim::server srv{ctl, sim::dialect::korbus, sim::wire::pty, 5};
    page_checks::use_simulator(d, srv);
    page_fixture::page_driver<Traits> p(d, tab);
    std::wstring const shown = page_checks::message_of([&] { p.view().click(p.find("#read_mod")); });
    EXPECT_THAT(shown, testing::HasSubstr(note)) << narrow(shown);
}

} // namespace mod_read_notes
