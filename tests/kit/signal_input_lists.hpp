#pragma once
// The input lists of the group's signalling controllers: what a resize keeps and what a copy
// exchanges, the same for every list over one base. A test binary gives list_case<List> (the
// list's profile and record size) and instantiates the suite for its lists.
#include "family77/signal_profile.hpp"
#include "kit/exchange_checks.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace signal_input_lists {

namespace family77 = kit::family77;
using test_doubles::error_of;

template <class List>
struct list_case;

template <class List>
class input_list : public testing::Test {};

TYPED_TEST_SUITE_P(input_list);

inline unsigned children(s11n::storage const& node, wchar_t const* tag)
{
    unsigned n = 0;
    for (auto it = node.begin(); it != node.end(); ++it)
        n += it->name_view() == tag;
    return n;
}

TYPED_TEST_P(input_list, a_smaller_size_hides_the_entries_past_it_and_a_larger_one_brings_them_back)
{
    using list_t = TypeParam;
    constexpr auto& profile = list_case<list_t>::profile;
    constexpr unsigned rs = list_case<list_t>::record_size;

    list_t l(profile);
    l.resize(12);
    l[2].set_nz(true);
    l[9].set_enabled(false);
    l[9].set_nz(true);
    l.resize(4);
    ASSERT_EQ(l.size(), 4u);

    sim::memory_controller c({}, 0x1000);
    l.write(c);
    EXPECT_EQ(c.log, (std::vector<std::string>{"write " + std::to_string(profile.inputs_addr) + " "
                                               + std::to_string(4 * rs)}));
    s11n::storage node(nullptr, L"inputs");
    l.save(node);
    EXPECT_EQ(children(node, L"input"), 4u);

    l.resize(12);
    EXPECT_TRUE(l[2].is_nz());
    EXPECT_FALSE(l[9].is_enabled());
    EXPECT_TRUE(l[9].is_nz());

    // No more than the list holds, nor than the profile's controller has.
    l.resize(100);
    EXPECT_EQ(l.size(), list_t::MAX_INPUTS);
    family77::signal_profile small = profile;
    small.max_inputs = 12;
    list_t s(small);
    s.resize(20);
    EXPECT_EQ(s.size(), 12u);
}

// A verification reads a copy of the list: it reads where the list's own profile says, and its
// entries keep their numbers for the message.
TYPED_TEST_P(input_list, a_copy_keeps_the_profile_and_the_entries_numbers)
{
    using list_t = TypeParam;
    constexpr unsigned rs = list_case<list_t>::record_size;

    family77::signal_profile moved = list_case<list_t>::profile;
    moved.inputs_addr = 200;
    list_t l(moved);
    l.resize(6);
    l[5].set_nz(true);
    list_t copy(l);
    EXPECT_TRUE(copy == l);
    EXPECT_EQ(copy.size(), 6u);
    EXPECT_EQ(copy[5].name(), L"Вход 6");
    EXPECT_TRUE(copy[5].is_nz());

    sim::memory_controller c({}, 0x1000);
    copy.write(c);
    EXPECT_EQ(c.log, (std::vector<std::string>{"write 200 " + std::to_string(6 * rs)}));
    EXPECT_EQ(error_of([&] { l.verify(c); }), "no error");
    c.mem[200 + 5 * rs] ^= 0x04;
    EXPECT_EQ(error_of([&] { l.verify(c); }), "Входы: ошибка верификации. Вход 6 не совпадает");

    // Alike while as many entries are in use and those alike.
    copy.resize(5);
    EXPECT_FALSE(copy == l);
    copy.resize(6);
    copy[0].set_nz(true);
    EXPECT_FALSE(copy == l);

    list_t assigned(list_case<list_t>::profile);
    assigned = l;
    EXPECT_EQ(assigned[5].name(), L"Вход 6");
    EXPECT_TRUE(assigned[5].is_nz());
}

REGISTER_TYPED_TEST_SUITE_P(input_list, a_smaller_size_hides_the_entries_past_it_and_a_larger_one_brings_them_back,
                            a_copy_keeps_the_profile_and_the_entries_numbers);

} // namespace signal_input_lists
