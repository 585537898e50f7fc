// A document with an input of a board taken out or written twice, as a text editor leaves it: the
// load names the board's list and both counts, so that no input takes another's place unnoticed.
#include "rich_config.hpp"

#include "kit/list_counts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace k42vt_test {
namespace list_counts_test {

namespace {

using list_counts::edited;
using list_counts::joined;
using list_counts::open;

// Runs the check on a newly built device and on the rich board configuration, so that default
// lists and filled ones are both covered for the type.
template <class Device>
void expect_no_note()
{
    list_counts::expect_no_note(Device());
    list_counts::expect_no_note(rich_config<Device>(mount_definition::board));
}

// Where the text's element `tag` number `which` (from 0, in the text's order) begins.
std::size_t element_at(std::string const& text, std::string const& tag, unsigned which)
{
    std::size_t at = 0;
    for (unsigned seen = 0;; ++at) {
        // The space or ">" after the name keeps "jump" from matching "<jumps". When one form is
        // absent its find gives npos, the largest value, so min picks the other; npos comes out
        // only when neither is left.
        at = std::min(text.find("<" + tag + " ", at), text.find("<" + tag + ">", at));
        // The count rises only on a match that is not the wanted one, and the loop's ++at then
        // steps past it. For which = 2 the third match is returned; with fewer matches the result
        // is npos.
        if (at == std::string::npos || seen++ == which)
            return at;
    }
}

// How many elements `tag` the text holds before `at`.
unsigned elements_before(std::string const& text, std::string const& tag, std::size_t at)
{
    unsigned n = 0;
    // Ends also when the elements run out, since npos is not below any position. The result
    // doubles as the number of the first such element at or after `at`, which is how the stage
    // test uses it.
    while (element_at(text, tag, n) < at)
        ++n;
    return n;
}

} // namespace

TEST(k42vt_list_counts, a_document_the_program_saves_opens_without_a_note)
{
    expect_no_note<korda42vt>();
    expect_no_note<korda42vtm>();
    for (unsigned mount : {mount_definition::board, mount_definition::box})
        list_counts::expect_no_note(rich_config<korda42vt>(mount));
}

TEST(k42vt_list_counts, an_input_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda42vt const start = rich_config<korda42vt>(mount_definition::board);
    unsigned const n = start.inps()[0].size();
    // The expected notes spell out 6, 7 and 8, so the board must hold exactly seven inputs.
    ASSERT_EQ(n, 7u);
    std::string const text = list_counts::text_of(start);

    auto const gap = open<korda42vt>(edited(text, "input", 5, false));
    EXPECT_EQ(joined(gap.notes),
              "Входной модуль 1, входы: в файле 6 элементов, в контроллере 7; недостающие взяты по умолчанию\n");
    // The input past the gap, changed where its neighbour is not, stands one place earlier.
    ASSERT_FALSE(start.inps()[0][5] == start.inps()[0][6]);
    // With seven inputs this compares place 5 alone, which now holds the former input 6; place 6
    // has no element left in the file.
    for (unsigned i = 5; i + 1 < n; ++i)
        EXPECT_TRUE(gap.dev->inps()[0][i] == start.inps()[0][i + 1]) << i;

    auto const twice = open<korda42vt>(edited(text, "input", 5, true));
    EXPECT_EQ(joined(twice.notes), "Входной модуль 1, входы: в файле 8 элементов, в контроллере 7; лишние пропущены\n");
    // The file now runs 0 to 5, 5, 6: the copy lands in place 6 and the former input 6, eighth in
    // the file, is dropped.
    EXPECT_TRUE(twice.dev->inps()[0][6] == start.inps()[0][5]);
}

TEST(k42vt_list_counts, interface_groups_past_the_most_the_controller_holds_are_told)
{
    korda42vt start;
    iface_groups& g = start.ifaces();
    g.resize(iface_groups::MAX_GROUPS);
    // A different position in each group makes a shift by one place visible in the comparisons
    // below.
    for (unsigned i = 0; i < iface_groups::MAX_GROUPS; ++i)
        g[i].set_pos(L"Поз " + std::to_wstring(i + 1));
    list_counts::expect_no_note(start);
    std::string const text = list_counts::text_of(start);
    // The edits count "group" elements from the start of the text, so number 2 is interface group
    // 2 only if no other group element comes earlier.
    ASSERT_EQ(text.find("<group"), text.find("<group", text.find("<ifaces")));

    // The list is as long as its file: a group taken out leaves one group fewer, and no note.
    auto const gap = open<korda42vt>(edited(text, "group", 2, false));
    EXPECT_EQ(joined(gap.notes), "");
    ASSERT_EQ(gap.dev->ifaces().size(), 6u);
    EXPECT_TRUE(gap.dev->ifaces()[2] == g[3]);

    auto const twice = open<korda42vt>(edited(text, "group", 6, true));
    EXPECT_EQ(joined(twice.notes),
              "Интерфейсные группы: в файле 8 элементов, в контроллере не более 7; лишние пропущены\n");
    ASSERT_EQ(twice.dev->ifaces().size(), 7u);
    EXPECT_TRUE(twice.dev->ifaces()[6] == g[6]);
}

TEST(k42vt_list_counts, a_jump_map_or_point_of_a_stage_taken_out_or_written_twice_is_told_with_the_counts)
{
    korda42vt const start = rich_config<korda42vt>(mount_definition::board);
    using stage = cyclogram::stage;
    stage const& s2 = start.cycle()[2];
    std::string const text = list_counts::text_of(start);
    std::size_t const at = element_at(text, "jumps", 2);
    ASSERT_NE(at, std::string::npos);
    // Numbers in the whole text of the first jump and first map from stage 2's "jumps" element on;
    // the edits below add the place within the stage to them.
    unsigned const jump = elements_before(text, "jump", at), map = elements_before(text, "map", at);
    // The number of the first point of the stage's map 3, which the notes call "карта 4": they
    // count maps from 1 but stages from 0.
    unsigned const point = elements_before(text, "point", element_at(text, "map", map + 3));
    // Neighbours must differ, or the comparisons after each edit would hold even if nothing had
    // moved.
    ASSERT_FALSE(s2.jumps()[1] == s2.jumps()[2]);
    ASSERT_FALSE(s2.maps()[1] == s2.maps()[2]);
    ASSERT_FALSE(s2.maps()[3][2] == s2.maps()[3][3]);

    auto const no_jump = open<korda42vt>(edited(text, "jump", jump + 1, false));
    EXPECT_EQ(joined(no_jump.notes),
              "Стадия 2, переходы: в файле 3 элемента, в контроллере 4; недостающие взяты по умолчанию\n");
    // Jumps 0, 2 and 3 remain and fill places 0 to 2, which leaves the last place with a default
    // jump.
    EXPECT_TRUE(no_jump.dev->cycle()[2].jumps()[2] == s2.jumps()[3]);
    EXPECT_TRUE(no_jump.dev->cycle()[2].jumps()[3] == stage::jump{});

    auto const two_maps = open<korda42vt>(edited(text, "map", map + 1, true));
    EXPECT_EQ(joined(two_maps.notes), "Стадия 2, карты: в файле 6 элементов, в контроллере 5; лишние пропущены\n");
    // The maps read 0, 1, 1, 2, 3, 4, so place 2 takes the copy of map 1 and map 4 is the one
    // skipped.
    EXPECT_TRUE(two_maps.dev->cycle()[2].maps()[2] == s2.maps()[1]);

    auto const no_point = open<korda42vt>(edited(text, "point", point + 2, false));
    EXPECT_EQ(joined(no_point.notes),
              "Стадия 2, карта 4, точки: в файле 3 элемента, в контроллере 4; недостающие взяты по умолчанию\n");
    EXPECT_TRUE(no_point.dev->cycle()[2].maps()[3][2] == s2.maps()[3][3]);
    auto const two_points = open<korda42vt>(edited(text, "point", point + 2, true));
    EXPECT_EQ(joined(two_points.notes),
              "Стадия 2, карта 4, точки: в файле 5 элементов, в контроллере 4; лишние пропущены\n");
    // The points read 0, 1, 2, 2, 3: the copy of point 2 takes the last place and point 3 is
    // skipped.
    EXPECT_TRUE(two_points.dev->cycle()[2].maps()[3][3] == s2.maps()[3][2]);
}

// Lists a record holds whole, each element in its place: the extra units of measure and an
// interface group's channels.
TEST(k42vt_list_counts, an_extra_unit_or_a_group_channel_taken_out_or_written_twice_is_told)
{
    korda42vt start = rich_config<korda42vt>(mount_definition::board);
    // A single group is kept, the one both "item" notes name.
    start.ifaces().resize(1);
    // Each entry gives the element's tag and number, then the note for one taken out and the note
    // for one written twice.
    list_counts::expect_told(
        start,
        {{"ext_eu", 0,
          "Общие настройки, дополнительные единицы измерения: в файле 4 элемента, в контроллере 5; "
          "недостающие взяты по умолчанию",
          "Общие настройки, дополнительные единицы измерения: в файле 6 элементов, в контроллере 5; "
          "лишние пропущены"},
         {"item", 0,
          "Интерфейсная группа 1, каналы: в файле 11 элементов, в контроллере 12; недостающие взяты по умолчанию",
          "Интерфейсная группа 1, каналы: в файле 13 элементов, в контроллере 12; лишние пропущены"}});
}

} // namespace list_counts_test
} // namespace k42vt_test
