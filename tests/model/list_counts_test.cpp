// The lists of fixed size and those as long as their file, loaded from a document whose list holds
// another number of items: what the load tells names the list and both counts.
#include "model/storage.hpp"

#include "common/load_notes.hpp"
#include "common/s11n/storage.hpp"
#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace list_counts_test {

namespace {

class item : public unit {
public:
    std::wstring name() const override { return L"Элемент"; }
    unsigned value = 0;

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override { node.put(L"value", value); }
    void do_load(s11n::storage const& node) override { node.get(L"value", value); }
    void do_validate(validator&) const override {}
};

// A row of `size` items held, and loaded as a list of that size or as one as long as its file.
class row : public unit {
public:
    explicit row(unsigned size, bool fixed) : size_(size), fixed_(fixed) {}
    std::wstring name() const override { return L"Ряд"; }
    std::array<item, 30> items;
    unsigned loaded = 0;

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(s11n::storage const& node) override
    {
        loaded = fixed_ ? kit::load_list(node, L"item", items, size_, *this)
                        : kit::load_children(node, L"item", items, size_, *this);
    }
    void do_validate(validator&) const override {}

    unsigned size_;
    bool fixed_;
};

// A node of n items numbered 1, 2 ..., with a child of another name among them.
s11n::storage items_node(unsigned n)
{
    s11n::storage node(nullptr, L"row");
    for (unsigned i = 0; i < n; ++i) {
        node.put_child(L"item").put(L"value", i + 1);
        if (i == 0)
            node.put(L"other", 7u);
    }
    return node;
}

std::string notes_of(row& r, s11n::storage const& node)
{
    load_notes gathered;
    r.load(node);
    std::string out;
    for (std::wstring const& n : gathered.texts())
        out += platform::sys::wide_to_utf8(n) + "\n";
    return out;
}

} // namespace

TEST(list_counts, a_fixed_list_of_another_size_is_told_with_both_counts_in_words)
{
    struct {
        unsigned held, in_file;
        char const* note;
    } const rows[] = {
        {4, 4, ""},
        {4, 3, "Ряд: в файле 3 элемента, в контроллере 4; недостающие взяты по умолчанию\n"},
        {4, 5, "Ряд: в файле 5 элементов, в контроллере 4; лишние пропущены\n"},
        {4, 0, "Ряд: в файле 0 элементов, в контроллере 4; недостающие взяты по умолчанию\n"},
        {2, 1, "Ряд: в файле 1 элемент, в контроллере 2; недостающие взяты по умолчанию\n"},
        {22, 21, "Ряд: в файле 21 элемент, в контроллере 22; недостающие взяты по умолчанию\n"},
        {21, 22, "Ряд: в файле 22 элемента, в контроллере 21; лишние пропущены\n"},
        {12, 11, "Ряд: в файле 11 элементов, в контроллере 12; недостающие взяты по умолчанию\n"},
        {11, 12, "Ряд: в файле 12 элементов, в контроллере 11; лишние пропущены\n"},
        {15, 14, "Ряд: в файле 14 элементов, в контроллере 15; недостающие взяты по умолчанию\n"},
    };
    for (auto const& r : rows) {
        SCOPED_TRACE(std::to_string(r.held) + " held, " + std::to_string(r.in_file) + " in the file");
        row list(r.held, true);
        EXPECT_EQ(notes_of(list, items_node(r.in_file)), r.note);
        unsigned const loaded = std::min(r.held, r.in_file);
        EXPECT_EQ(list.loaded, loaded);
        // In order from the first, the places past the file's keeping their values.
        for (unsigned i = 0; i < r.held; ++i)
            EXPECT_EQ(list.items[i].value, i < loaded ? i + 1 : 0u) << i;
        EXPECT_EQ(list.items[r.held].value, 0u) << "nothing past the list";
    }
}

TEST(list_counts, a_list_as_long_as_its_file_tells_only_what_it_drops)
{
    row fewer(4, false);
    EXPECT_EQ(notes_of(fewer, items_node(2)), "");
    EXPECT_EQ(fewer.loaded, 2u);
    row more(4, false);
    EXPECT_EQ(notes_of(more, items_node(6)), "Ряд: в файле 6 элементов, в контроллере не более 4; лишние пропущены\n");
    EXPECT_EQ(more.loaded, 4u);
    EXPECT_EQ(more.items[4].value, 0u);
}

TEST(list_counts, notes_reach_the_innermost_gathering_once_and_none_without_one)
{
    row list(4, true);
    list.load(items_node(3)); // nobody gathers: the load goes on as before
    EXPECT_EQ(list.loaded, 3u);
    EXPECT_FALSE(load_notes::gathering());

    load_notes outer;
    load_notes::add(L"снаружи");
    {
        load_notes inner;
        list.load(items_node(3));
        list.load(items_node(3));
        EXPECT_EQ(inner.texts(), std::vector<std::wstring>{
                                     L"Ряд: в файле 3 элемента, в контроллере 4; недостающие взяты по умолчанию"});
    }
    load_notes::add(L"снаружи");
    EXPECT_EQ(outer.texts(), std::vector<std::wstring>{L"снаружи"});
}

} // namespace list_counts_test
