#include "common/tagged_enum.hpp"
#include "common/s11n/storage.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tagged_enum_test {

// Values with gaps, shared default records.
struct gap_test_definition {
    enum value_type { one = 1, two = 2, four = 4 };
    using entry = tagged_enum_entry<value_type, default_tag_type>;
    static std::pair<const entry*, const entry*> all()
    {
        static const entry rows[] = {
            {one, {L"one", L"Один"}},
            {two, {L"two", L"Два"}},
            {four, {L"four", L"Четыре"}},
        };
        return {std::begin(rows), std::end(rows)};
    }
};

// A record of its own; shares the tag "two" with the table above.
struct rate_test_definition {
    enum value_type { slow, fast };
    struct tag_type {
        const wchar_t* tag;
        const wchar_t* title;
        unsigned rate;
    };
    using entry = tagged_enum_entry<value_type, tag_type>;
    static std::pair<const entry*, const entry*> all()
    {
        static const entry rows[] = {
            {slow, {L"two", L"медленно", 2400}},
            {fast, {L"Fast", L"быстро", 115200}},
        };
        return {std::begin(rows), std::end(rows)};
    }
};

using gap = tagged_enum<gap_test_definition>;
using rate = tagged_enum<rate_test_definition>;

namespace {

std::string out_of_range_text(auto fn)
{
    try {
        fn();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "no exception";
}

TEST(tagged_enum, values_outside_the_table)
{
    EXPECT_EQ(gap().value(), gap::definition::one);
    EXPECT_EQ(gap(4).value(), gap::definition::four);
    EXPECT_EQ(gap(3).value(), gap::definition::one);
    EXPECT_EQ(gap(gap_test_definition::value_type(7), false).value(), gap::definition::one);
    EXPECT_EQ(out_of_range_text([] { gap(gap_test_definition::value_type(3), true); }),
              "struct tagged_enum_test::gap_test_definition: out_of_range");
    EXPECT_EQ(out_of_range_text([] { gap::find_tag(gap_test_definition::value_type(0)); }),
              "struct tagged_enum_test::gap_test_definition: out_of_range");
    EXPECT_EQ(gap(gap_test_definition::two, true), gap(2));
    EXPECT_TRUE(gap(2) == gap_test_definition::two);
    EXPECT_TRUE(gap_test_definition::four != gap(2));
}

// Numbers from records and lists beyond what the enumeration can represent.
TEST(tagged_enum, any_number_selects_a_row_or_the_first)
{
    EXPECT_EQ(rate(200).value(), rate::definition::slow);
    EXPECT_EQ(rate(-1).value(), rate::definition::slow);
    EXPECT_EQ(rate(static_cast<unsigned char>(255)).value(), rate::definition::slow);
    EXPECT_EQ(rate(true).value(), rate::definition::fast);
    EXPECT_EQ(rate(std::numeric_limits<long long>::min()).value(), rate::definition::slow);
    EXPECT_EQ(gap(std::numeric_limits<unsigned long long>::max()).value(), gap::definition::one);
    EXPECT_EQ(gap(4ull).value(), gap::definition::four);
    EXPECT_EQ(gap(static_cast<unsigned char>(2)).value(), gap::definition::two);
    EXPECT_EQ(gap(-4).value(), gap::definition::one);
    EXPECT_EQ(gap(L'\x04').value(), gap::definition::four);
}

TEST(tagged_enum, tags_and_titles)
{
    EXPECT_EQ(gap(2).tag(), L"two");
    EXPECT_EQ(gap(2).title(), L"Два");
    EXPECT_EQ(rate(1).record().rate, 115200u);
    for (auto p = gap::table().first; p != gap::table().second; ++p)
        EXPECT_EQ(gap::from_tag(gap(p->value).tag()).value(), p->value);
}

TEST(tagged_enum, tags_are_read_ignoring_ascii_case_only)
{
    EXPECT_EQ(gap::from_tag(L"FOUR").value(), gap::definition::four);
    EXPECT_EQ(rate::from_tag(L"fast").value(), rate::definition::fast);
    for (const wchar_t* bad : {L"four ", L"fou", L"Четыре", L"", L"fourr"})
        EXPECT_EQ(out_of_range_text([&] { gap::from_tag(bad); }),
                  "struct tagged_enum_test::gap_test_definition: out_of_range");
    // Each enumeration searches only its own table.
    EXPECT_EQ(gap::from_tag(L"two").value(), gap::definition::two);
    EXPECT_EQ(rate::from_tag(L"TWO").value(), rate::definition::slow);
    EXPECT_EQ(out_of_range_text([] { rate::from_tag(L"one"); }),
              "struct tagged_enum_test::rate_test_definition: out_of_range");
}

TEST(tagged_enum, storage_keeps_the_tag)
{
    s11n::storage node;
    for (auto p = gap::table().first; p != gap::table().second; ++p)
        node.put(L"v", gap(p->value));
    std::vector<std::wstring> texts;
    for (const auto& child : node)
        texts.push_back(child.value());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"one", L"two", L"four"}));

    std::vector<gap> back;
    for (auto it = node.begin(); it != node.end(); ++it) {
        gap v;
        s11n::storage::get(it, v);
        back.push_back(v);
    }
    EXPECT_EQ(back, (std::vector<gap>{gap(1), gap(2), gap(4)}));

    s11n::storage doc;
    doc.put(L"speed", std::wstring(L"FAST"));
    doc.put(L"bad", std::wstring(L"Два"));
    rate r;
    EXPECT_TRUE(doc.get(L"speed", r));
    EXPECT_EQ(r.value(), rate::definition::fast);
    gap g(4);
    // In a document the text names the value's place and the tags it may take.
    try {
        doc.get(L"bad", g);
        ADD_FAILURE() << "read";
    } catch (const s11n::storage::cast_error& e) {
        EXPECT_STREQ(e.what(), ".bad=Два должно быть одним из значений: one, two, four");
    }
    EXPECT_EQ(g.value(), gap::definition::four);
    EXPECT_FALSE(doc.get(L"missing", g));
}

} // namespace

} // namespace tagged_enum_test
