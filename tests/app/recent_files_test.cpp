/*
 * Checks the list of recently opened files in memory, across a write and a read of the registry,
 * and with stored sizes outside the permitted range.
 */
#include "app/recent_files.hpp"

#include "s11n/registry.hpp"

#include "fixtures.hpp"

#include <gtest/gtest.h>

using entries = std::vector<std::wstring>;

TEST(recent_files, newest_first_without_repeats_up_to_the_size)
{
    test_folder t;
    recent_files r;
    for (const wchar_t* p : {L"/a.oxf", L"/b.oxf", L"/c.oxf", L"/a.oxf", L"/d.oxf", L"/e.oxf"})
        r.add(p);
    // The second add of /a.oxf moves it up instead of repeating it. There are four places, so
    // /b.oxf, by then the oldest, drops out.
    EXPECT_EQ(r.entries(), (entries{L"/e.oxf", L"/d.oxf", L"/a.oxf", L"/c.oxf"}));
    r.remove(1);
    r.remove(10);
    EXPECT_EQ(r.entries(), (entries{L"/e.oxf", L"/a.oxf", L"/c.oxf"}));
}

TEST(recent_files, survive_a_restart_and_forget_removed_entries)
{
    test_folder t;
    {
        recent_files r;
        r.add(L"/старый.oxf");
        r.add(L"/b.oxf");
        r.add(L"/c.oxf");
        r.write();
        // Index 0 is the newest entry, so /c.oxf goes first and then /b.oxf. The second write must
        // also erase their stored names.
        r.remove(0);
        r.remove(0);
        r.write();
    }
    recent_files r;
    r.read();
    EXPECT_EQ(r.entries(), (entries{L"/старый.oxf"}));
    s11n::storage tree;
    s11n::registry::read(recent_files::key(), tree);
    EXPECT_EQ(tree.find(L"Document2"), tree.end());
    // This is the size limit, not the number of entries left, which is 1.
    EXPECT_EQ(tree.get_child(L"DocumentCount").value(), L"4");
}

TEST(recent_files, stored_size_is_clamped)
{
    struct {
        long long stored;
        unsigned size;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {7, 7}, {16, 16}, {40, 16}};
    for (const auto& c : cases) {
        test_folder t;
        s11n::storage tree;
        tree.put(L"DocumentCount", c.stored);
        // Twenty entries exceed the largest limit, 16, so the clamped size alone decides how many
        // are read.
        for (int i = 1; i <= 20; ++i)
            tree.put(L"Document" + std::to_wstring(i), L"/f" + std::to_wstring(i));
        s11n::registry::write(recent_files::key(), tree);
        recent_files r;
        r.read();
        EXPECT_EQ(r.max_size(), c.size) << c.stored;
        EXPECT_EQ(r.entries().size(), c.size) << c.stored;
        EXPECT_EQ(r.entries().front(), L"/f1");
    }
}
