#pragma once
// A configuration's document as the program saves it, with one element of a list taken out or
// written twice as a text editor leaves it, opened as a new device with the notes its load tells.

#include "common/load_notes.hpp"
#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace list_counts {

template <class Device>
std::string text_of(Device const& d)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    std::ostringstream out;
    s11n::xml::write(out, root);
    return std::move(out).str();
}

// The text with its element `tag` number `which` (from 0, in the text's order) taken out, or
// written twice, lines and all.
inline std::string edited(std::string const& text, std::string const& tag, unsigned which, bool twice)
{
    std::string const open = "<" + tag + " ", open_bare = "<" + tag + ">", close = "</" + tag + ">";
    std::size_t at = 0;
    for (unsigned seen = 0;; ++at) {
        at = std::min(text.find(open, at), text.find(open_bare, at));
        if (at == std::string::npos)
            throw std::runtime_error("the text has no element " + tag + " " + std::to_string(which));
        if (seen++ == which)
            break;
    }
    std::size_t const tag_end = text.find('>', at);
    std::size_t end = text[tag_end - 1] == '/' ? tag_end + 1 : text.find(close, at) + close.size();
    std::size_t const begin = text.rfind('\n', at) + 1;
    end = text.find('\n', end) + 1;
    std::string const element = text.substr(begin, end - begin);
    return text.substr(0, begin) + (twice ? element + element : "") + text.substr(end);
}

template <class Device>
struct opened {
    std::unique_ptr<Device> dev = std::make_unique<Device>();
    std::vector<std::wstring> notes;
};

// The text loaded into a new device as the program opens a document.
template <class Device>
opened<Device> open(std::string const& text)
{
    s11n::storage root;
    std::istringstream in(text);
    s11n::xml::read(in, root);
    opened<Device> out;
    load_notes gathered;
    out.dev->load(root);
    out.notes = gathered.texts();
    return out;
}

// How many elements `tag` the text holds before `at`.
inline unsigned elements_before(std::string const& text, std::string const& tag, std::size_t at)
{
    unsigned n = 0;
    for (std::string const& open_tag : {"<" + tag + " ", "<" + tag + ">"})
        for (std::size_t p = text.find(open_tag); p < at; p = text.find(open_tag, p + 1))
            ++n;
    return n;
}

inline std::string joined(std::vector<std::wstring> const& notes)
{
    std::string out;
    for (std::wstring const& n : notes)
        out += platform::sys::wide_to_utf8(n) + "\n";
    return out;
}

// A document the program saved opens with no note.
template <class Device>
void expect_no_note(Device const& d)
{
    EXPECT_EQ(joined(open<Device>(text_of(d)).notes), "");
}

// The inputs of `start` with input `at` taken out of its document's text, and written twice: each
// opens with the note given, the inputs past the gap one place earlier and the last a new
// document's, or one place later.
template <class Device>
void expect_an_input_taken_out_or_written_twice(Device const& start, unsigned at, std::string const& gap_note,
                                                std::string const& twice_note)
{
    unsigned const n = start.inps().size();
    std::string const text = text_of(start);
    auto const gap = open<Device>(edited(text, "input", at, false));
    EXPECT_EQ(joined(gap.notes), gap_note);
    ASSERT_FALSE(start.inps()[at] == start.inps()[at + 1]);
    for (unsigned i = at; i + 1 < n; ++i)
        EXPECT_TRUE(gap.dev->inps()[i] == start.inps()[i + 1]) << i;
    EXPECT_TRUE(gap.dev->inps()[n - 1] == Device().inps()[n - 1]);

    auto const twice = open<Device>(edited(text, "input", at, true));
    EXPECT_EQ(joined(twice.notes), twice_note);
    EXPECT_TRUE(twice.dev->inps()[at + 1] == start.inps()[at]);
}

// A list's element `tag` number `which` (in the text's order) taken out, and written twice: the
// opening tells `gap`, and `twice`.
struct told {
    std::string tag;
    unsigned which;
    std::string gap, twice;
};

template <class Device>
void expect_told(Device const& start, std::vector<told> const& rows)
{
    std::string const text = text_of(start);
    EXPECT_EQ(joined(open<Device>(text).notes), "");
    for (told const& r : rows) {
        EXPECT_EQ(joined(open<Device>(edited(text, r.tag, r.which, false)).notes), r.gap + "\n") << r.tag;
        EXPECT_EQ(joined(open<Device>(edited(text, r.tag, r.which, true)).notes), r.twice + "\n") << r.tag;
    }
}

} // namespace list_counts
