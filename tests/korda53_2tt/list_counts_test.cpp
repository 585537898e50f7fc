// A document with a user button taken out or written twice, or with more schemes or scheme elements
// than the controller holds, as a text editor leaves it: the load names the list and both counts,
// so that no element takes another's place unnoticed.
#include "helpers.hpp"

#include "family53/cyclogram.hpp"
#include "family53/general.hpp"
#include "family53/msch_list.hpp"
#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace k53tt_test {
namespace list_counts_test {

namespace {

using list_counts::edited;
using list_counts::elements_before;
using list_counts::joined;
using list_counts::open;

// Where the text's element `tag` number `which` (from 0, in the text's order) begins.
std::size_t element_at(std::string const& text, std::string const& tag, unsigned which)
{
    // Looking for the tag followed by a space or by ">" keeps "msch" from matching "<mschs>". A
    // search that finds nothing gives npos, the largest value, so min picks the other one, and the
    // result is npos only when both fail.
    std::size_t at = 0;
    // The step past the last match keeps the next search from finding it again. With which = 1 the
    // first match leaves seen at 1, and the second match is returned.
    for (unsigned seen = 0;; ++at) {
        at = std::min(text.find("<" + tag + " ", at), text.find("<" + tag + ">", at));
        if (at == std::string::npos || seen++ == which)
            return at;
    }
}

} // namespace

TEST(k53_2tt_list_counts, a_document_the_program_saves_opens_without_a_note)
{
    // Both a default device and a filled one are tried, since a note on an untouched document
    // would make the notes expected below meaningless.
    list_counts::expect_no_note(korda53_2tt());
    list_counts::expect_no_note(rich_config(::korda53_2tt::firmware::v2_08));
}

TEST(k53_2tt_list_counts, a_user_button_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda53_2tt start = rich_config(::korda53_2tt::firmware::v2_08);
    general g = start.gen();
    // The buttons get different texts, and one a different tumbler mark, so that a button in the
    // wrong place is noticed when compared.
    for (unsigned i = 0; i < general::BUTTONS; ++i) {
        general::button b;
        b.set_enabled(true);
        b.set_tumbler(i == 2);
        b.set_text(L"Кн " + std::to_wstring(i + 1));
        g.set_butt(i, b);
    }
    // g is a copy, so the buttons reach the device only when it is set back; g then serves as the
    // expected value.
    start.set_gen(g);
    std::string const text = list_counts::text_of(start);
    // The whole document must hold no other element of this name, otherwise index 1 below would
    // not be the second button.
    ASSERT_EQ(elements_before(text, "button", std::string::npos), general::BUTTONS);

    // Taking out the second of three buttons moves the third to index 1, and the place left at the
    // end, index 2, gets the button of a default device.
    auto const gap = open<korda53_2tt>(edited(text, "button", 1, false));
    EXPECT_EQ(joined(gap.notes),
              "Общие настройки, кнопки: в файле 2 элемента, в контроллере 3; недостающие взяты по умолчанию\n");
    EXPECT_TRUE(gap.dev->gen().butt(1) == g.butt(2));
    EXPECT_TRUE(gap.dev->gen().butt(2) == korda53_2tt().gen().butt(2));

    // The file now holds buttons 1, 2, 2, 3. The first three are kept, so index 2 holds the second
    // button again and the third is the one dropped.
    auto const twice = open<korda53_2tt>(edited(text, "button", 1, true));
    EXPECT_EQ(joined(twice.notes), "Общие настройки, кнопки: в файле 4 элемента, в контроллере 3; лишние пропущены\n");
    EXPECT_TRUE(twice.dev->gen().butt(2) == g.butt(1));
}

TEST(k53_2tt_list_counts, schemes_and_scheme_elements_past_the_most_the_controller_holds_are_told)
{
    korda53_2tt start = rich_config(::korda53_2tt::firmware::v2_08);
    msch_list& schemes = start.mschs();
    // Filling the list to its limit makes a single extra scheme enough to pass it, and the
    // different positions set below tell which scheme landed where.
    schemes.resize(msch_list::MAX_MSCH_SMALL);
    for (unsigned i = 0; i < schemes.size(); ++i)
        schemes[i].set_pos(L"Схема " + std::to_wstring(i + 1));
    // Only the second scheme is filled to the element limit, so an extra element there must be
    // told under that scheme's number.
    schemes[1].resize(msch::MAX_ELEMENTS_LARGE);
    ASSERT_EQ(schemes[1].size(), msch::MAX_ELEMENTS_LARGE);
    std::string const text = list_counts::text_of(start);
    // Elements are edited by their number in the whole document, so those of the same name
    // standing before the scheme list are counted first and used as an offset.
    unsigned const first = elements_before(text, "msch", element_at(text, "mschs", 0));
    std::size_t const second = element_at(text, "msch", first + 1);
    ASSERT_NE(second, std::string::npos);
    // The number of the first element of the second scheme; adding 5 stays well inside its 100
    // elements.
    unsigned const element = elements_before(text, "element", second);

    auto const elements = open<korda53_2tt>(edited(text, "element", element + 5, true));
    EXPECT_EQ(joined(elements.notes),
              "Мнемосхема 2: в файле 101 элемент, в контроллере не более 100; лишние пропущены\n");
    EXPECT_EQ(elements.dev->mschs()[1].size(), msch::MAX_ELEMENTS_LARGE);
    // The next scheme keeps its length, so the surplus element was dropped and did not spill over.
    EXPECT_EQ(elements.dev->mschs()[2].size(), schemes[2].size());

    // Doubling the third scheme puts its copy at index 3 and moves the later ones by one; the
    // ninth is dropped.
    auto const twice = open<korda53_2tt>(edited(text, "msch", first + 2, true));
    EXPECT_EQ(joined(twice.notes), "Мнемосхемы: в файле 9 элементов, в контроллере не более 8; лишние пропущены\n");
    ASSERT_EQ(twice.dev->mschs().size(), msch_list::MAX_MSCH_SMALL);
    EXPECT_EQ(twice.dev->mschs()[3].pos(), schemes[2].pos());

    // The lists are as long as their file: a scheme taken out leaves one fewer, and no note.
    auto const gap = open<korda53_2tt>(edited(text, "msch", first + 2, false));
    EXPECT_EQ(joined(gap.notes), "");
    EXPECT_EQ(gap.dev->mschs().size(), msch_list::MAX_MSCH_SMALL - 1);
}

TEST(k53_2tt_list_counts, a_map_or_point_of_a_stage_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda53_2tt const start = rich_config(::korda53_2tt::firmware::v2_08);
    using stage = cyclogram::stage;
    // Index 1 is the stage that the notes call "Стадия 1"; the stage before it in the list has its
    // own name.
    stage const& s1 = start.cycle()[1];
    std::string const text = list_counts::text_of(start);
    // The second "maps" list of the document belongs to the stage at index 1. The count of "map"
    // elements before it is then the number of that stage's first map.
    std::size_t const at = element_at(text, "maps", 1);
    ASSERT_NE(at, std::string::npos);
    unsigned const map = elements_before(text, "map", at);
    // Points are counted up to the start of the stage's second map, which gives the number of that
    // map's first point. This is why the notes below speak of map 2.
    unsigned const point = elements_before(text, "point", element_at(text, "map", map + 1));
    // Were these neighbours equal, a shift by one place could not be seen and the checks below
    // would pass without proving anything.
    ASSERT_FALSE(s1.maps()[0] == s1.maps()[1]);
    ASSERT_FALSE(s1.maps()[1][0] == s1.maps()[1][1]);
    ASSERT_EQ(stage::MAX_MAP_PARAMS, 12u);
    ASSERT_EQ(stage::points_map::MAX_POINTS, 12u);

    // Without the first map the second one moves to index 0.
    auto const no_map = open<korda53_2tt>(edited(text, "map", map, false));
    EXPECT_EQ(joined(no_map.notes),
              "Стадия 1, карты: в файле 11 элементов, в контроллере 12; недостающие взяты по умолчанию\n");
    EXPECT_TRUE(no_map.dev->cycle()[1].maps()[0] == s1.maps()[1]);
    // The second map is doubled here, so it fills indices 1 and 2.
    auto const two_maps = open<korda53_2tt>(edited(text, "map", map + 1, true));
    EXPECT_EQ(joined(two_maps.notes), "Стадия 1, карты: в файле 13 элементов, в контроллере 12; лишние пропущены\n");
    EXPECT_TRUE(two_maps.dev->cycle()[1].maps()[2] == s1.maps()[1]);

    // Points behave as maps do: without the first point of map 2, its second point takes index 0.
    auto const no_point = open<korda53_2tt>(edited(text, "point", point, false));
    EXPECT_EQ(joined(no_point.notes),
              "Стадия 1, карта 2, точки: в файле 11 элементов, в контроллере 12; недостающие взяты по умолчанию\n");
    EXPECT_TRUE(no_point.dev->cycle()[1].maps()[1][0] == s1.maps()[1][1]);
    // The doubled first point stands at indices 0 and 1, and the last point of the map is dropped.
    auto const two_points = open<korda53_2tt>(edited(text, "point", point, true));
    EXPECT_EQ(joined(two_points.notes),
              "Стадия 1, карта 2, точки: в файле 13 элементов, в контроллере 12; лишние пропущены\n");
    EXPECT_TRUE(two_points.dev->cycle()[1].maps()[1][1] == s1.maps()[1][0]);
}

// Lists a record holds whole, each element in its place: a stage's jumps, the coefficient groups of
// a loop and the extra units of measure.
TEST(k53_2tt_list_counts, a_jump_coefficient_group_or_extra_unit_taken_out_or_written_twice_is_told)
{
    // Each entry gives the element name, its number in the document, the note when it is taken out
    // and the note when it is written twice. The count in the file is one below or one above the
    // fixed length, as 11 and 13 for the 12 jumps.
    list_counts::expect_told(
        rich_config(::korda53_2tt::firmware::v2_08),
        {{"jump", 0, "Стадия ОЖ, переходы: в файле 11 элементов, в контроллере 12; недостающие взяты по умолчанию",
          "Стадия ОЖ, переходы: в файле 13 элементов, в контроллере 12; лишние пропущены"},
         {"cgroup", 0,
          "Регулятор 1, группы коэффициентов: в файле 1 элемент, в контроллере 2; недостающие взяты по умолчанию",
          "Регулятор 1, группы коэффициентов: в файле 3 элемента, в контроллере 2; лишние пропущены"},
         {"ext_eu", 0,
          "Общие настройки, дополнительные единицы измерения: в файле 4 элемента, в контроллере 5; недостающие "
          "взяты по умолчанию",
          "Общие настройки, дополнительные единицы измерения: в файле 6 элементов, в контроллере 5; лишние "
          "пропущены"}});
}

} // namespace list_counts_test
} // namespace k53tt_test
