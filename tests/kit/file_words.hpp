#pragma once
// A word written into a configuration's file where a number, a flag or a choice belongs, as another
// tool may write it: the file is refused, and the message names the item, the field by the caption
// its page gives it, and keeps the storage's words.
#include "sim/device_fakes.hpp"

#include "kit/exchange_checks.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace file_words {

struct row {
    // The attribute written otherwise, and which of the document's attributes of that name (0: the
    // first).
    char const* attribute;
    unsigned which;
    char const* error;
};

// Each row on the document of `start`, loaded into a fresh device of type D.
template <class D, std::size_t N>
void expect_each(D const& start, row const (&rows)[N], char const* word = "abc")
{
    std::string const text = sim::document(start);
    for (auto const& r : rows) {
        SCOPED_TRACE(r.attribute);
        std::string const key = std::string(" ") + r.attribute + "=\"";
        std::size_t at = std::string::npos;
        for (unsigned i = 0; i <= r.which; ++i)
            at = text.find(key, at == std::string::npos ? 0 : at + 1);
        ASSERT_NE(at, std::string::npos);
        std::size_t const value = at + key.size();
        std::string const edited = text.substr(0, value) + word + text.substr(text.find('"', value));
        D back;
        EXPECT_EQ(test_doubles::error_of([&] { sim::load_document(back, edited); }), r.error);
    }
}

} // namespace file_words
