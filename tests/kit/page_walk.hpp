#pragma once
// Every page of a module's editor window walked by what it shows. On a saved configuration that
// uses the page's units, each item of the page's list and each control shown enabled for it is
// used as a user does: a text, number, hexadecimal, time or MAC field typed into key by key (a
// number field its lowest and highest value and one step above the lowest), each option of a list
// or of a cell's menu chosen, a box ticked or a radio button clicked. The cells of a grid are used
// in its first row. The field shows what was typed, the document counts as changed at once,
// and the document saved after the item is left reopens with it in the same control. Then either
// validation refuses it with a record that leads to the control, or the configuration written to
// a controller verifies there and fails against the controller holding the one before; set back,
// the document writes the image it writes saved and reopened, as it does after a use the read
// back fails. A control
// the edit greys out changes nothing written, whatever it holds: what the record keeps of it
// verifies, or is refused with the record of the unit that reads by it. An item copied onto
// another of its list verifies where it lands. A number, hexadecimal or text field emptied and left
// means no new value: it shows its last one again and the document saves as before, or validation
// refuses it with a record that leads to it (an empty text the record holds writes and verifies).
//
// Items are walked one of each look (the set of controls shown enabled): items that show the same
// controls are taken to be alike. Walked by every item, each look of item a list shows is walked:
// the first of each look with every use of every control; of its later items the second (the other
// of a pair), the last, and the first of each branch of the list (the module its channels are on)
// no item of its look walked before was on, each with the first use of each control it shows and
// reopened with the last, split over several test cases; the items left are printed as alike. A list of many options is sampled: its first, last and a few
// evenly between.

#include "kit/on_firmware.hpp"
#include "kit/page_fixture.hpp"
#include "kit/walk/page_run.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace page_walk {

// Walks the page of the editor window on start; with parts, by every item: its part of parts
// (part 0 the first item of each look, the others their share of the later items).
// With first_parts above 1 the first items are shared among the first first_parts parts.
template <class Traits>
void walk(const typename Traits::device& start, const std::string& tab, const std::vector<expected_failure>& expected,
          unsigned part = 0, unsigned parts = 0, unsigned first_parts = 1)
{
    SCOPED_TRACE(tab);
    page_run<Traits> r(start, tab, expected);
    r.run(part, parts, first_parts);
}

using test_config::on_firmware;

// The configuration as the editor's pages keep it: each page shown and committed, as by a user
// who goes through them (a board the firmware does not offer is not kept).
template <class Traits>
std::unique_ptr<typename Traits::device> as_pages_keep(const typename Traits::device& d)
{
    auto dev = sim::reopened(d);
    boxes b;
    for (const auto& tab : Traits::tabs()) {
        page_fixture::page_driver<Traits> p(*dev, std::string(tab));
        try {
            p.w.ed->commit();
        } catch (const std::exception&) {}
    }
    return dev;
}

// Walks the page on the configuration under the module's lowest firmware, where the page offers
// other controls or options there than on the newest: what is offered under a firmware verifies
// under it, or is refused with a record that leads to it.
template <class Traits>
void walk_lowest(const typename Traits::device& newest, const typename Traits::device& lowest, const std::string& tab,
                 const std::vector<expected_failure>& expected, unsigned part = 0, unsigned parts = 0)
{
    SCOPED_TRACE(tab + ", lowest firmware");
    const auto kept = as_pages_keep<Traits>(lowest);
    const auto a = page_run<Traits>::survey_of(newest, tab), b = page_run<Traits>::survey_of(*kept, tab);
    if (a.keys == b.keys && a.looks == b.looks && a.offers == b.offers)
        GTEST_SKIP() << tab << ": the page offers under the lowest firmware what it offers under the newest";
    page_run<Traits> r(*kept, tab, expected);
    r.rows_all_fire_ = false;
    r.run(part, parts);
}

// The tabs of the family, as test parameters.
template <class Traits>
std::vector<std::string> tabs()
{
    std::vector<std::string> out;
    for (const auto& t : Traits::tabs())
        out.emplace_back(t);
    return out;
}

inline std::string tab_name(const ::testing::TestParamInfo<std::string>& info)
{
    std::string s;
    for (char c : info.param)
        s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return s;
}

// A page's walk in parts, each its own test case: the first items of each look (on a page of many
// looks shared among first_parts parts), and the later items shared among the other parts.
struct walk_part {
    std::string tab;
    unsigned part;
    unsigned first_parts = 1;
};
inline constexpr unsigned walk_parts = 4;

// A page whose first items are shared among parts parts.
struct split_page {
    const char* tab;
    unsigned parts;
};

inline void PrintTo(const walk_part& p, std::ostream* os)
{
    *os << p.tab << " part " << p.part;
}

template <class Traits>
std::vector<walk_part> tab_parts(const std::vector<split_page>& split = {})
{
    std::vector<walk_part> out;
    for (const auto& t : Traits::tabs()) {
        unsigned first_parts = 1;
        for (const auto& s : split)
            if (std::string(t) == s.tab)
                first_parts = s.parts;
        for (unsigned part = 0; part < first_parts + walk_parts - 1; ++part)
            out.push_back({std::string(t), part, first_parts});
    }
    return out;
}

inline std::string part_name(const ::testing::TestParamInfo<walk_part>& info)
{
    std::string s;
    for (char c : info.param.tab)
        s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const walk_part& p = info.param;
    if (p.part == 0)
        return s;
    return p.part < p.first_parts ? s + "_first" + std::to_string(p.part)
                                  : s + "_later" + std::to_string(p.part - p.first_parts + 1);
}

} // namespace page_walk

// One test a page of the module's editor window: SUITE walks each on the configuration CONFIG makes,
// one item of each look, with the table EXPECTED.
#define PAGE_WALK_TESTS(suite, Traits, config, expected)                                    \
    class suite : public ::testing::TestWithParam<std::string> {};                          \
    TEST_P(suite, every_control_is_a_change_the_document_keeps_and_the_controller_verifies) \
    {                                                                                       \
        page_walk::walk<Traits>(config, GetParam(), expected);                              \
    }                                                                                       \
    INSTANTIATE_TEST_SUITE_P(pages, suite, ::testing::ValuesIn(page_walk::tabs<Traits>()), page_walk::tab_name)

// One test a page and part of its items: SUITE walks each on the configuration CONFIG makes, by
// every item, with the table EXPECTED; the pages SPLIT names share their first items among parts.
#define PAGE_WALK_EVERY_ITEM_SPLIT_TESTS(suite, Traits, config, expected, split)                          \
    class suite : public ::testing::TestWithParam<page_walk::walk_part> {};                               \
    TEST_P(suite, every_control_of_every_item_is_a_change_the_document_keeps_and_the_controller_verifies) \
    {                                                                                                     \
        page_walk::walk<Traits>(config, GetParam().tab, expected, GetParam().part, page_walk::walk_parts, \
                                GetParam().first_parts);                                                  \
    }                                                                                                     \
    INSTANTIATE_TEST_SUITE_P(pages, suite, ::testing::ValuesIn(page_walk::tab_parts<Traits>(split)),      \
                             page_walk::part_name)

#define PAGE_WALK_EVERY_ITEM_TESTS(suite, Traits, config, expected) \
    PAGE_WALK_EVERY_ITEM_SPLIT_TESTS(suite, Traits, config, expected, {})

// One test a page again under the module's lowest firmware: SUITE walks each on LOWEST where it
// looks otherwise than on NEWEST, with the table EXPECTED.
#define PAGE_WALK_LOWEST_FIRMWARE_TESTS(suite, Traits, newest, lowest, expected)            \
    class suite : public ::testing::TestWithParam<std::string> {};                          \
    TEST_P(suite, every_control_the_lowest_firmware_offers_verifies_under_it_or_is_refused) \
    {                                                                                       \
        page_walk::walk_lowest<Traits>(newest, lowest, GetParam(), expected);               \
    }                                                                                       \
    INSTANTIATE_TEST_SUITE_P(pages, suite, ::testing::ValuesIn(page_walk::tabs<Traits>()), page_walk::tab_name)
