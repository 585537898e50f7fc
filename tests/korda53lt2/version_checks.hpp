#pragma once
// The checks of the versions a КОРДА-53.ЛТ module takes and of its formulas by version; each
// module gives its own rows.
#include "helpers.hpp"

#include "family53/calc_grammar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lt_test {

// The controller's first four bytes: whether the module claims it, and the error of writing a
// modification of that version (none when empty).
struct version_row {
    bytes head;
    bool claimed;
    std::string error;
};

inline void expect_versions(std::vector<version_row> const& rows)
{
    device_t const proto;
    for (version_row const& r : rows) {
        std::string const at = std::to_string(int(r.head[2])) + "." + std::to_string(int(r.head[3]));
        EXPECT_EQ(proto.is_same(r.head), r.claimed) << at;
        modif w;
        w.set_ver({r.head[0], r.head[1], r.head[2], r.head[3]});
        memory_controller ctl;
        std::string const e = error_of([&] { w.write(ctl); });
        EXPECT_EQ(e == "no error", r.error.empty()) << at << " " << e;
        EXPECT_NE(e.find(r.error.empty() ? "no error" : r.error), std::string::npos) << at << " " << e;
    }
}

// A formula of a version: refused or not, and the first code it packs into (none when negative).
struct formula_row {
    fv version;
    std::wstring text;
    bool refused;
    int first_code;
};

inline void expect_formulas(std::vector<formula_row> const& rows)
{
    for (formula_row const& r : rows) {
        calc_formula f(r.text);
        unsigned memory = 0;
        auto const status = f.status(of(r.version), memory);
        EXPECT_EQ(status == ::kit::formula_status_definition::invalid, r.refused)
            << utf16_to_utf8(r.text) << vs(r.version);
        if (r.first_code >= 0) {
            EXPECT_EQ(int(f.pack(of(r.version)).at(0)), r.first_code) << utf16_to_utf8(r.text) << vs(r.version);
        }
    }
}

// A change of a word the oldest table lacks is a change.
inline void expect_newer_words_compared()
{
    for (auto const& [a, b] :
         {std::pair{L"if(p1;1;2)", L"(p1;1;2)"}, std::pair{L"log(p1)", L"(p1)"}, std::pair{L"cos(p1)", L"sin(p1)"}})
        EXPECT_FALSE(calc_formula(a) == calc_formula(b)) << utf16_to_utf8(a);
}

} // namespace lt_test
