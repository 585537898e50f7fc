#pragma once
// A configuration's saved document with a few numbers written otherwise, as another tool may write
// them, opened as a new device; and the errors its validation gives that the document it came
// from does not.

#include "kit/walk/errors.hpp"
#include "kit/walk/write_back.hpp"

#include "common/s11n/storage.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace file_numbers {

// One step down a document: a child's name and which child of that name it is (from 0).
struct step {
    wchar_t const* name;
    unsigned which = 0;
};
// The leaf at the end of path written as value.
struct edit {
    std::vector<step> path;
    std::wstring value;
};

inline s11n::storage& child(s11n::storage& n, step const& s)
{
    unsigned seen = 0;
    for (s11n::storage& c : n)
        if (c.name_view() == s.name && seen++ == s.which)
            return c;
    throw std::runtime_error("the document has no " + platform::sys::wide_to_utf8(s.name) + " "
                             + std::to_string(s.which));
}

template <class Device>
std::unique_ptr<Device> opened_with(Device const& d, std::vector<edit> const& edits)
{
    s11n::storage root(nullptr, L"ordik");
    d.save(root);
    for (edit const& e : edits) {
        s11n::storage* at = &root;
        for (step const& s : e.path)
            at = &child(*at, s);
        at->set_value(e.value);
    }
    auto out = std::make_unique<Device>();
    out->load(root);
    return out;
}

// The errors of d that those of the document from start lack.
template <class Device>
std::set<std::wstring> fresh_errors(Device const& d, std::set<std::wstring> const& start)
{
    std::set<std::wstring> out;
    for (std::wstring const& e : validation_errors::errors_of(d))
        if (!start.contains(e))
            out.insert(e);
    return out;
}

// The document of start opened with edits gives the one new error `error`; with none expected, it
// gives none and writes, verifies and reads back.
template <class Device>
void expect_opened(Device const& start, std::set<std::wstring> const& base, std::vector<edit> const& edits,
                   std::wstring const& error)
{
    auto const d = opened_with(start, edits);
    std::set<std::wstring> const fresh = fresh_errors(*d, base);
    if (!error.empty()) {
        EXPECT_EQ(fresh, std::set<std::wstring>{error});
        return;
    }
    EXPECT_TRUE(fresh.empty()) << platform::sys::wide_to_utf8(*fresh.begin());
    EXPECT_EQ(page_walk::write_back(*d, page_walk::taken::read_back, true).failed, "");
}

// One case: numbers written otherwise and the one new error they give (empty: let through, and it
// verifies).
struct opened_case {
    char const* what;
    std::vector<edit> edits;
    std::wstring error;
};

// Each case of `cases` on the document of start, as expect_opened judges it.
template <class Device, std::size_t N>
void expect_each(Device const& start, opened_case const (&cases)[N])
{
    std::set<std::wstring> const base = validation_errors::errors_of(start);
    for (opened_case const& c : cases) {
        SCOPED_TRACE(c.what);
        expect_opened(start, base, c.edits, c.error);
    }
}

} // namespace file_numbers
