#include "common/s11n/storage.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace storage_test {

using s11n::storage;

namespace {

std::wstring text_of(const storage& s, const std::wstring& name)
{
    return s.get_child(name).value();
}

// A tree ordik.params with one value child.
struct params_tree {
    storage root{nullptr, L"ordik"};
    storage& params = root.put_child(L"params");

    storage& with(const std::wstring& value)
    {
        params.put(L"baud", value, true);
        return params;
    }
};

} // namespace

TEST(storage, text_forms_of_values)
{
    storage s;
    s.put(L"t", true);
    s.put(L"f", false);
    s.put(L"c", char(-1));
    s.put(L"sc", static_cast<signed char>(-128));
    s.put(L"uc", static_cast<unsigned char>(200));
    s.put(L"i", -42);
    s.put(L"u", 4294967295u);
    s.put(L"l", std::numeric_limits<std::int64_t>::min());
    s.put(L"ul", std::numeric_limits<std::uint64_t>::max());
    s.put(L"fl", 0.1f);
    s.put(L"d", 0.1);
    s.put(L"big", 1e300);
    s.put(L"small", 1.5e-7f);
    s.put(L"nan", -std::numeric_limits<double>::quiet_NaN());
    s.put(L"inf", -std::numeric_limits<float>::infinity());
    s.put(L"m129", -129);
    s.put(L"m128", -128);
    s.put(L"k1023", 1023);
    s.put(L"k1024", 1024);
    s.put(L"u1023", 1023u);
    s.put(L"u1024", 1024ull);
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"t", L"1"},
        {L"f", L"0"},
        {L"c", L"-1"},
        {L"sc", L"-128"},
        {L"uc", L"200"},
        {L"i", L"-42"},
        {L"u", L"4294967295"},
        {L"l", L"-9223372036854775808"},
        {L"ul", L"18446744073709551615"},
        {L"fl", L"0.100000001"},
        {L"d", L"0.10000000000000001"},
        {L"big", L"1.0000000000000001e+300"},
        {L"small", L"1.50000005e-07"},
        {L"nan", L"-nan"},
        {L"inf", L"-inf"},
        {L"m129", L"-129"},
        {L"m128", L"-128"},
        {L"k1023", L"1023"},
        {L"k1024", L"1024"},
        {L"u1023", L"1023"},
        {L"u1024", L"1024"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(text_of(s, name), text) << name;
}

// A NaN keeps its bits through its text: an erased record's FF FF FF FF reads back as itself; the
// quiet NaN keeps its plain "nan".
TEST(storage, a_nan_reads_back_with_its_bits)
{
    struct {
        std::uint32_t bits;
        const wchar_t* text;
    } const cases[] = {
        {0xFFFFFFFFu, L"-nan(0xfffffe0000000)"},
        {0x7FC00000u, L"nan"},
        {0xFFC00000u, L"-nan"},
        {0x7FC00001u, L"nan(0x8000020000000)"},
    };
    for (const auto& c : cases) {
        storage s;
        s.put(L"f", std::bit_cast<float>(c.bits));
        EXPECT_EQ(text_of(s, L"f"), c.text) << std::hex << c.bits;
        float back = 0;
        s.get(L"f", back);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), c.bits) << std::hex << c.bits;
    }
    for (const wchar_t* bad : {L"nan(0x)", L"nan(0x10000000000000)", L"nan(0x0)"}) {
        storage s;
        s.put(L"f", bad);
        float back = 0;
        EXPECT_NO_THROW(s.get(L"f", back)) << "read as a plain NaN";
        EXPECT_TRUE(std::isnan(back));
    }
}

TEST(storage, put_appends_and_get_reads_the_first)
{
    storage s;
    s.put(L"x", L"", false);
    EXPECT_TRUE(s.empty());
    s.put(L"x", L"", true);
    s.put(L"b", storage::bytes{}, false);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s.begin()->value(), L"");

    s.put(L"n", 1);
    s.put(L"n", 2);
    int n = 0;
    EXPECT_TRUE(s.get(L"n", n));
    EXPECT_EQ(n, 1);
    auto it = s.find(L"n");
    storage::get(std::next(it), n);
    EXPECT_EQ(n, 2);

    // A child reference stays valid while more are added.
    storage& first = s.put_child(L"list");
    for (int i = 0; i < 100; ++i)
        s.put(L"item", i);
    first.put(L"inner", L"ok");
    EXPECT_EQ(s.get_child(L"list").get_child(L"inner").value(), L"ok");
    EXPECT_EQ(&s.get_child(L"list"), &first);
}

TEST(storage, iterators_follow_children_added_later)
{
    storage s;
    storage::iterator last = s.end();
    std::vector<const storage*> seen;
    for (int i = 0; i < 700; ++i) {
        storage& added = s.put_child(L"c" + std::to_wstring(i));
        if (i == 0)
            last = s.begin();
        else
            ++last;
        ASSERT_EQ(&*last, &added) << i;
        seen.push_back(&added);
    }
    EXPECT_EQ(std::next(last), s.end());
    ASSERT_EQ(s.size(), 700u);
    std::size_t i = 0;
    for (const storage& c : s) {
        EXPECT_EQ(&c, seen[i]);
        EXPECT_EQ(c.name(), L"c" + std::to_wstring(i));
        EXPECT_EQ(c.parent(), &s);
        ++i;
    }

    // A deep copy of a long list, and more children added to the copy.
    storage copy = s;
    copy.put(L"more", 1);
    ASSERT_EQ(copy.size(), 701u);
    EXPECT_EQ(s.size(), 700u);
    i = 0;
    for (const storage& c : copy) {
        EXPECT_NE(&c, i < 700 ? seen[i] : nullptr);
        EXPECT_EQ(c.parent(), &copy);
        ++i;
    }
    EXPECT_EQ(copy.get_child(L"c699").full_name(), L".c699");
    EXPECT_EQ(copy.get_child(L"more").value(), L"1");
}

TEST(storage, bytes_round_trip)
{
    storage s;
    s.put(L"mod", storage::bytes{0x00, 0xFF, 0x41});
    const storage& child = s.get_child(L"mod");
    EXPECT_TRUE(child.is_binary());
    EXPECT_EQ(child.value(), (std::wstring{L'\0', wchar_t(0xFF), L'A'}));
    storage::bytes back;
    EXPECT_TRUE(s.get(L"mod", back));
    EXPECT_EQ(back, (storage::bytes{0x00, 0xFF, 0x41}));
    // A plain text reads as bytes too (the mark is not restored by XML).
    s.put(L"plain", std::wstring{wchar_t(0x1FF), L'a'});
    EXPECT_TRUE(s.get(L"plain", back));
    EXPECT_EQ(back, (storage::bytes{0xFF, 'a'}));
}

TEST(storage, reading_numbers_accepts_and_refuses)
{
    struct row {
        const wchar_t* text;
        bool ok;
        double value;
    };
    const row reals[] = {
        {L"1,5", true, 1.5},  {L"-2.25", true, -2.25}, {L"+3", true, 3},    {L"1e3", true, 1000},
        {L"1,5,5", false, 0}, {L"1e", false, 0},       {L"1.5+", false, 0}, {L"", false, 0},
        {L" 1", false, 0},    {L"abc", false, 0},      {L"+-1", false, 0},  {L"1,5e-1", true, 0.15},
    };
    for (const row& r : reals) {
        params_tree t;
        storage& p = t.with(r.text);
        double d = -7;
        if (r.ok) {
            EXPECT_TRUE(p.get(L"baud", d)) << r.text;
            EXPECT_DOUBLE_EQ(d, r.value) << r.text;
        } else {
            EXPECT_THROW(p.get(L"baud", d), storage::cast_error) << r.text;
            EXPECT_EQ(d, -7) << r.text;
        }
    }
    {
        params_tree t;
        float f = 0;
        t.with(L"nan").get(L"baud", f);
        EXPECT_TRUE(std::isnan(f));
    }

    const std::pair<const wchar_t*, long long> ints[] = {
        {L"0", 0},
        {L"-5", -5},
        {L"+7", 7},
        {L"007", 7},
        {L"-9223372036854775808", std::numeric_limits<long long>::min()},
    };
    for (const auto& [text, value] : ints) {
        params_tree t;
        long long v = 1;
        EXPECT_TRUE(t.with(text).get(L"baud", v)) << text;
        EXPECT_EQ(v, value) << text;
    }
    for (const wchar_t* text : {L"", L"-", L"1.0", L" 1", L"1 ", L"9223372036854775808", L"0x10"}) {
        params_tree t;
        int v = 1;
        EXPECT_THROW(t.with(text).get(L"baud", v), storage::cast_error) << text;
        EXPECT_EQ(v, 1);
    }

    // Cut to the width of the target, without a range check.
    params_tree t1;
    signed char sc = 0;
    t1.with(L"300").get(L"baud", sc);
    EXPECT_EQ(sc, 44);
    params_tree t2;
    int i = 0;
    t2.with(L"4294967295").get(L"baud", i);
    EXPECT_EQ(i, -1);
    params_tree t3;
    unsigned u = 0;
    t3.with(L"-1").get(L"baud", u);
    EXPECT_EQ(u, 4294967295u);
    params_tree t4;
    unsigned char uc = 0;
    t4.with(L"200").get(L"baud", uc);
    EXPECT_EQ(uc, 200);
}

TEST(storage, reading_bool)
{
    for (const wchar_t* text : {L"1", L"+1", L"001", L"+001"}) {
        params_tree t;
        bool b = false;
        t.with(text).get(L"baud", b);
        EXPECT_TRUE(b) << text;
    }
    for (const wchar_t* text : {L"0", L"-0", L"+0", L"000"}) {
        params_tree t;
        bool b = true;
        t.with(text).get(L"baud", b);
        EXPECT_FALSE(b) << text;
    }
    for (const wchar_t* text : {L"true", L"", L" 1", L"2", L"-1", L"10", L"+"}) {
        params_tree t;
        bool b = true;
        EXPECT_THROW(t.with(text).get(L"baud", b), storage::cast_error) << text;
    }
}

TEST(storage, error_texts_name_the_full_path)
{
    params_tree t;
    storage& p = t.with(L"abc");
    unsigned u = 5;
    try {
        p.get(L"baud", u);
        ADD_FAILURE();
    } catch (const storage::cast_error& e) {
        EXPECT_EQ(e.message(), L"ordik.params.baud=abc должно быть целым значением без знака");
    }
    EXPECT_EQ(u, 5u);

    const std::pair<std::wstring, std::wstring> kinds[] = {
        {L"b", L"логическим"}, {L"i", L"целым значением"}, {L"f", L"вещественным значением"}};
    storage s(nullptr, L"r");
    s.put(L"x", L"?");
    bool b;
    int i;
    float f;
    try {
        s.get(L"x", b);
    } catch (const storage::cast_error& e) {
        EXPECT_EQ(e.message(), L"r.x=? должно быть логическим");
    }
    try {
        s.get(L"x", i);
    } catch (const storage::cast_error& e) {
        EXPECT_EQ(e.message(), L"r.x=? должно быть целым значением");
    }
    try {
        s.get(L"x", f);
    } catch (const storage::cast_error& e) {
        EXPECT_EQ(e.message(), L"r.x=? должно быть вещественным значением");
    }

    int missing = 3;
    EXPECT_FALSE(p.get(L"port", missing));
    EXPECT_EQ(missing, 3);
    try {
        p.get(L"port", missing, true);
        ADD_FAILURE();
    } catch (const storage::no_child& e) {
        EXPECT_EQ(e.message(), L"Не найдено значение с именем ordik.params.port");
        EXPECT_EQ(e.child_name, L"ordik.params.port");
    }
    EXPECT_THROW(t.root.get_child(L"none"), storage::no_child);
    storage::const_iterator it;
    EXPECT_FALSE(t.root.find(L"none", false, it));
    EXPECT_TRUE(it == t.root.end());

    // An empty root name still counts; a detached node is its own name.
    storage unnamed;
    storage& c = unnamed.put_child(L"a");
    EXPECT_EQ(c.full_name(), L".a");
    EXPECT_EQ(storage(nullptr, L"alone").full_name(), L"alone");
}

TEST(storage, copies_and_moves_keep_their_own_links)
{
    auto source = std::make_unique<storage>(nullptr, L"ordik");
    storage& params = source->put_child(L"params");
    params.put(L"baud", L"x");
    params.put_child(L"deep").put(L"v", 1);

    storage copy = params; // detached at the top, inner links name the copy
    source.reset();
    EXPECT_EQ(copy.get_child(L"deep").full_name(), L"params.deep");
    EXPECT_EQ(copy.get_child(L"deep").parent(), &copy);

    storage holder(nullptr, L"doc");
    storage& slot = holder.put_child(L"slot");
    slot = copy; // takes the content, stays in its place
    EXPECT_EQ(slot.name(), L"params");
    EXPECT_EQ(slot.get_child(L"deep").get_child(L"v").full_name(), L"doc.params.deep.v");

    storage moved = std::move(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved.get_child(L"deep").parent(), &moved);

    // Assigning a node its own child.
    storage& inner = holder.get_child(L"params");
    holder = inner;
    EXPECT_EQ(holder.name(), L"params");
    EXPECT_EQ(holder.get_child(L"baud").value(), L"x");
    EXPECT_EQ(holder.get_child(L"baud").parent(), &holder);

    holder.clear();
    EXPECT_TRUE(holder.empty());
    EXPECT_EQ(holder.name(), L"params");
}

// A tree built in pieces, cleared and built again, gives its parts away: what was copied or moved
// out keeps its names and values once the tree is gone; room reserved and not used holds nothing.
TEST(storage, a_tree_built_in_pieces_outlives_nothing_it_gave)
{
    auto build = [](storage& root) {
        for (int i = 0; i < 300; ++i) {
            storage& c = root.put_child(L"channel");
            c.reserve_children(4);
            c.put(L"num", 100000 + i);
            c.put(L"gain", 0.5f + float(i));
            c.put(L"name", L"Вход " + std::to_wstring(i));
            c.put_child(L"limits").put(L"high", 2.25);
        }
    };
    auto root = std::make_unique<storage>(nullptr, L"ordik");
    root->build_in_pieces();
    build(*root);
    root->clear();
    EXPECT_TRUE(root->empty());
    EXPECT_EQ(root->begin(), root->end());
    build(*root);
    storage copied = root->get_child(L"channel");
    storage moved = std::move(*std::next(root->begin(), 299));
    storage& unused = root->put_child(L"empty");
    unused.reserve_children(8);
    EXPECT_EQ(unused.begin(), unused.end());
    EXPECT_EQ(root->size(), 301u);
    root.reset();

    EXPECT_EQ(text_of(copied, L"num"), L"100000");
    EXPECT_EQ(text_of(copied, L"gain"), L"0.5");
    EXPECT_EQ(text_of(copied, L"name"), L"Вход 0");
    EXPECT_EQ(text_of(moved, L"num"), L"100299");
    EXPECT_EQ(text_of(moved, L"name"), L"Вход 299");
    EXPECT_EQ(text_of(moved.get_child(L"limits"), L"high"), L"2.25");
    moved.put(L"added", L"после");
    EXPECT_EQ(text_of(moved, L"added"), L"после");
}

// The binary mark and the parent link of a node are kept apart through every change of either.
TEST(storage, binary_mark_and_parent_link_change_alone)
{
    storage root(nullptr, L"ordik");
    storage& holder = root.put_child(L"params");
    holder.put(L"mod", storage::bytes{1, 2});
    holder.put(L"text", L"x");
    storage& mod = holder.get_child(L"mod");
    EXPECT_TRUE(mod.is_binary());
    EXPECT_EQ(mod.parent(), &holder);
    mod.set_binary(false);
    EXPECT_FALSE(mod.is_binary());
    EXPECT_EQ(mod.full_name(), L"ordik.params.mod");
    mod.set_binary(true);

    // A copy stands alone and keeps the mark; its children name it and keep theirs.
    storage copy = holder;
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_FALSE(copy.is_binary());
    EXPECT_TRUE(copy.get_child(L"mod").is_binary());
    EXPECT_FALSE(copy.get_child(L"text").is_binary());
    EXPECT_EQ(copy.get_child(L"mod").parent(), &copy);
    storage moved = std::move(copy.get_child(L"mod"));
    EXPECT_TRUE(moved.is_binary());
    EXPECT_EQ(moved.parent(), nullptr);

    // Assigned, a node takes the mark and stays in its place.
    storage& text = holder.get_child(L"text");
    text = moved;
    EXPECT_TRUE(text.is_binary());
    EXPECT_EQ(text.full_name(), L"ordik.params.mod");
    text = storage(nullptr, L"text", L"y");
    EXPECT_FALSE(text.is_binary());
    EXPECT_EQ(text.parent(), &holder);
    EXPECT_EQ(holder.get_child(L"mod").value(), (std::wstring{L'\x01', L'\x02'}));
}

// Names and small numbers are texts shared by the trees of all threads: trees built, copied and
// dropped on several threads at once keep their own names and values.
TEST(storage, trees_of_several_threads_keep_their_texts)
{
    auto build = [](int seed) {
        storage root(nullptr, L"ordik");
        for (int i = 0; i < 3000; ++i) {
            storage& c = root.put_child(L"channel");
            c.put(L"num", i % 1500 - 200);
            c.put(L"name" + std::to_wstring(i % 70), seed);
            c.put(std::wstring(60, L'x'), L"long name");
        }
        return root;
    };
    std::vector<char> same(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            storage copy;
            {
                storage built = build(t);
                copy = built;
            }
            bool ok = copy.size() == 3000;
            int i = 0;
            for (const storage& c : copy) {
                auto it = c.begin();
                ok = ok && c.name() == L"channel" && it->name() == L"num"
                     && it->value() == std::to_wstring(i % 1500 - 200);
                ++it;
                ok = ok && it->name() == L"name" + std::to_wstring(i % 70) && it->value() == std::to_wstring(t);
                ++it;
                ok = ok && it->name() == std::wstring(60, L'x') && it->value() == L"long name";
                ++i;
            }
            same[static_cast<std::size_t>(t)] = ok;
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(same, std::vector<char>(4, 1));
}

} // namespace storage_test
