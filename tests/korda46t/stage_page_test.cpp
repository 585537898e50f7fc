/*
 * Drives the stage page of an editor window through its controls and checks what it shows and what
 * reaches the device. The fixture fills the stage at index 2 with a timed, an event and a
 * finishing point; a test that needs the device to differ alters it before open(), which builds
 * the window over it. Edits stay in the page, where read_stage() sees them, until choose() goes to
 * another stage; only then do the tests look for them in dev.cycle(). Navigation keys count stages
 * from 0, while command numbers count from 1.
 */
#include "editors/page_fields.hpp"
#include "helpers.hpp"
#include "family46/pages/stage_editor.hpp"
#include "page_fixture.hpp"
#include "win_fixture.hpp"

#include <gtest/gtest.h>

namespace k46_test {
namespace stage_page_test {

namespace {

namespace kit = ::korda46t;
using kit::stage;
using ::kit::family46::stage_editor;
using point_kind = kit::event_point_type_definition;

// Selects a stage as a user would, which also writes the edits of the stage being left to the
// device. The value is set before the events go out, so that a handler reading the list finds the
// new key; the event is sent with the SINKING flag and then without it, so handlers of both phases
// get their turn.
void choose(editor_window& w, int key)
{
    const hl::element nav = w.page_root("cycle").find_first(".nav");
    kit::set_control_value(nav, key);
    nav.send_event(hl::SELECT_SELECTION_CHANGED | hl::SINKING, nav);
    nav.send_event(hl::SELECT_SELECTION_CHANGED, nav);
}

bool hidden(const hl::element& e)
{
    return e.get_style_attribute("display") == L"none";
}

bool disabled(const hl::element& e)
{
    return e.get_state(hl::STATE_DISABLED);
}

// The output number is stored as given: event points here pass 54 plus the output's index, the
// other kinds pass 0.
stage::point point(point_kind::value_type kind, unsigned command, unsigned out, timestamp::time t)
{
    stage::point p;
    p.type = kind;
    p.command_num = command;
    p.out_num = out;
    p.time = t;
    return p;
}

// The device is a member declared before the window, and page points into the window without
// owning it, so it may be used only between open() and TearDown().
class stage_page : public wintest::loop_test {
protected:
    korda46t dev;
    std::unique_ptr<editor_window> w;
    stage_editor* page = nullptr;
    unsigned out = 0;

    void SetUp() override
    {
        // Index i is command number i + 1: cmds()[1] becomes command 2 with the name K2, which the
        // page shows as "Команда с002 - K2".
        for (unsigned i : {0u, 1u, 2u}) {
            dev.cmds()[i].set_enabled(true);
            dev.cmds()[i].set_pos(L"K" + std::to_wstring(i + 1));
        }
        dev.outs()[out].set_enabled(true);
        stage& s = dev.cycle()[2];
        s.set_enabled(true);
        s.set_pos(L"Mix");
        s.set_duration({0, 10, 0});
        s.set_step_count(3);
        s.set_next(2);
        // The stage is given its three points before they are assigned by index.
        s.resize(3);
        s[0] = point(point_kind::time, 1, 0, {0, 1, 30});
        s[1] = point(point_kind::event, 2, 54 + out, {});
        s[2] = point(point_kind::finish, 3, 0, {});
    }
    void open()
    {
        w = std::make_unique<editor_window>(dev);
        page = &w->page<stage_editor>("cycle");
        page->refresh();
    }
    // The window goes first, while what the base class set up for the test still stands; page
    // dangles from here on.
    void TearDown() override
    {
        w.reset();
        loop_test::TearDown();
    }
    hl::element field(const char* name) const { return w->field("cycle", name); }
};

TEST_F(stage_page, points_show_read_back_and_grey_by_kind)
{
    open();
    choose(*w, 2);
    EXPECT_FALSE(page->is_modified());
    EXPECT_TRUE(page->read_stage() == dev.cycle()[2]);
    // The table has 50 rows whatever the stage holds, and those past its points are hidden: three
    // points show rows 0 to 2 and hide row 3.
    const auto rows = page->rows();
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_FALSE(hidden(rows[2]));
    EXPECT_TRUE(hidden(rows[3]));
    EXPECT_EQ(rows[0].child(1).text(), L"Временная");
    EXPECT_EQ(rows[1].child(4).text(), L"Команда с002 - K2");
    // Column 2 is the time and column 3 the output. A timed point leaves the time open, an event
    // point the output, and a finishing point neither.
    const struct {
        std::size_t row;
        bool time, output;
    } states[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const auto& s : states) {
        EXPECT_EQ(!disabled(rows[s.row].child(2)), s.time) << s.row;
        EXPECT_EQ(!disabled(rows[s.row].child(3)), s.output) << s.row;
    }
    // The next-stage list: "нет", then the stages by number + 1, the enabled ones active.
    const auto next = options_of(field("next"));
    ASSERT_EQ(next.size(), 21u);
    EXPECT_EQ(next[0], L"0=нет");
    EXPECT_EQ(next[3], L"3=Стадия 3 - Mix");
    // "нет" takes child 0, so child 3 is the entry with key 3: the stage at index 2, which the
    // fixture enabled.
    EXPECT_TRUE(field("next").find_first("popup").child(3).has_attribute("active"));
}

TEST_F(stage_page, dragging_a_row_reorders_the_points)
{
    open();
    choose(*w, 2);
    auto rows = page->rows();
    // The last point dropped on the upper half of the first row goes before it.
    ASSERT_TRUE(rows[2].get_view()->drag(rows[2].child(0), rows[0].child(0), {2, 1}, false));
    // The rows are fetched again because the vector taken before the drop lists them in the old
    // order.
    rows = page->rows();
    ASSERT_EQ(rows.size(), 50u);
    // Commands 1, 2, 3 become 3, 1, 2. A point moves whole: the event point still has its output
    // number when the device is read after the stage is left.
    const stage s = page->read_stage();
    EXPECT_EQ(s[0].type.value(), point_kind::finish);
    EXPECT_EQ(s[0].command_num, 3u);
    EXPECT_EQ(s[1].type.value(), point_kind::time);
    EXPECT_EQ(s[1].time.second, 30);
    EXPECT_EQ(s[2].command_num, 2u);
    EXPECT_TRUE(page->is_modified());
    choose(*w, 3);
    EXPECT_EQ(dev.cycle()[2][0].command_num, 3u);
    EXPECT_EQ(dev.cycle()[2][2].out_num, 54u + out);
}

TEST_F(stage_page, the_point_count_shows_rows_up_to_fifty)
{
    open();
    choose(*w, 2);
    // The count may pass the three points the stage came with: 5 gives five rows and a stage of
    // five points. A typed 51 is held to 50, in the rows shown as well as in the stage read back.
    const struct {
        int typed;
        std::size_t shown;
        unsigned used;
    } cases[] = {{0, 0, 0}, {5, 5, 5}, {50, 50, 50}, {51, 50, 50}};
    for (const auto& c : cases) {
        kit::set_control_value(field("point_cnt"), c.typed);
        field("point_cnt").send_event(hl::EDIT_VALUE_CHANGED, field("point_cnt"));
        const auto rows = page->rows();
        EXPECT_EQ(std::size_t(std::count_if(rows.begin(), rows.end(), [](const hl::element& r) { return !hidden(r); })),
                  c.shown)
            << c.typed;
        EXPECT_EQ(page->read_stage().size(), c.used) << c.typed;
    }
}

TEST_F(stage_page, a_lowered_point_count_writes_no_point_past_it_as_the_saved_document)
{
    // Point i of the 224-byte record: bytes 16 + 4i to 19 + 4i; the point count in byte 222.
    open();
    choose(*w, 2);
    kit::set_control_value(field("point_cnt"), 1);
    field("point_cnt").send_event(hl::EDIT_VALUE_CHANGED, field("point_cnt"));
    // Leaving the stage puts the lowered count into the device, which must happen before the
    // document is made from it.
    choose(*w, 3);
    korda46t reopened;
    load_document(reopened, document(dev));
    std::vector<std::uint8_t> record(224), again(224);
    dev.cycle()[2].pack(record.data(), 224);
    reopened.cycle()[2].pack(again.data(), 224);
    EXPECT_EQ(record[222], 1);
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 16, record.begin() + 20),
              (std::vector<std::uint8_t>{1, 0, 1, 30}));
    // Points 1 and 2 would fill bytes 20 to 27 (16 + 4 * 1 up to 19 + 4 * 2); with a count of 1
    // they are written as zeros.
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin() + 20, record.begin() + 28), std::vector<std::uint8_t>(8));
    EXPECT_EQ(record, again);
}

TEST_F(stage_page, a_point_count_lowered_and_raised_again_gives_its_points_back)
{
    // Stage 3 holds three points; the count lowered to 1, the stage left, then the count set to 3
    // again: the two points come back, and neither the write nor the save held them meanwhile.
    open();
    choose(*w, 2);
    kit::set_control_value(field("point_cnt"), 1);
    field("point_cnt").send_event(hl::EDIT_VALUE_CHANGED, field("point_cnt"));
    choose(*w, 3);
    EXPECT_EQ(dev.cycle()[2].size(), 1u);
    choose(*w, 2);
    kit::set_control_value(field("point_cnt"), 3);
    field("point_cnt").send_event(hl::EDIT_VALUE_CHANGED, field("point_cnt"));
    choose(*w, 3);
    const stage& s = dev.cycle()[2];
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[1] == point(point_kind::event, 2, 54 + out, {}));
    EXPECT_TRUE(s[2] == point(point_kind::finish, 3, 0, {}));
}

TEST_F(stage_page, a_disabled_command_is_not_offered_and_a_point_on_it_keeps_it)
{
    // Done before the window is built, so the command list is made without command 2.
    dev.cmds()[1].set_enabled(false);
    open();
    EXPECT_FALSE(w->page_root("cycle").find_first("menu[name='command_list'] [value='2']"));
    choose(*w, 2);
    // The point still shows the command the list no longer offers, and leaving the stage writes
    // the same number back instead of dropping it.
    EXPECT_EQ(page->rows()[1].child(4).text(), L"Команда с002 - K2");
    choose(*w, 0);
    EXPECT_EQ(dev.cycle()[2][1].command_num, 2u);
}

TEST_F(stage_page, unlimited_duration_greys_out_duration_repetitions_and_next)
{
    open();
    choose(*w, 2);
    for (const char* name : {"duration", "step_count", "next"})
        EXPECT_FALSE(disabled(field(name))) << name;
    field("infinite").get_view()->click(field("infinite"));
    for (const char* name : {"duration", "step_count", "next"})
        EXPECT_TRUE(disabled(field(name))) << name;
}

// A stage made infinite on the controller after it ran finite keeps the repetitions and duration
// the controller held: looked at and left it keeps them, and nothing counts as a change.
TEST_F(stage_page, an_infinite_stage_looked_at_keeps_what_its_controller_held)
{
    dev.cycle()[2].set_infinite(true);
    dev.cycle()[2].set_length_held(true);
    // A copy taken before the window exists, so whatever the page writes on leaving shows up as a
    // difference.
    const stage held = dev.cycle()[2];
    open();
    choose(*w, 2);
    choose(*w, 0);
    EXPECT_FALSE(page->is_modified());
    EXPECT_TRUE(dev.cycle()[2] == held);
    EXPECT_TRUE(dev.cycle()[2].is_length_held());
}

TEST_F(stage_page, clearing_asks_first)
{
    open();
    choose(*w, 2);
    for (int answer : {platform::win::IDNO, platform::win::IDYES}) {
        // The answer is lined up before the button is clicked, since the question comes up during
        // that click; done() confirms that it was used.
        wintest::user u;
        u.click(answer);
        field("stage_clear").get_view()->click(field("stage_clear"));
        EXPECT_TRUE(u.done());
        // After No the page still equals the device. After Yes it differs, because clearing
        // empties only the page and the device keeps its stage for now.
        EXPECT_EQ(page->read_stage() == dev.cycle()[2], answer == platform::win::IDNO);
    }
    EXPECT_TRUE(page->read_stage() == stage());
}

TEST_F(stage_page, validation_records_lead_to_their_fields)
{
    open();
    using record = unit::validator::record;
    // The rows are looked up when a case is checked, after navigate() has switched the stage, not
    // when the table is built.
    const auto rows = [this] { return page->rows(); };
    // Causes 4 to 53 lead to the times of rows 0 to 49, and those of the commands start at 54.
    // Fifty rows on, outputs start at 104, so 106 is row 2. Cause 154 lies past the last row: the
    // stage is still chosen, but no field is expected to take the focus.
    const struct {
        int cause;
        std::function<hl::element()> field;
    } cases[] = {
        {1, [this] { return field("next"); }},     {2, [this] { return field("step_count"); }},
        {3, [this] { return field("duration"); }}, {4, [&] { return rows()[0].child(2); }},
        {53, [&] { return rows()[49].child(2); }}, {54, [&] { return rows()[0].child(4); }},
        {106, [&] { return rows()[2].child(3); }}, {154, [] { return hl::element(); }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(page->navigate(record(record::error, L"", &dev.cycle()[5], c.cause))) << c.cause;
        EXPECT_EQ(page->current_key(), hl::value(5));
        if (const hl::element f = c.field()) {
            EXPECT_TRUE(f.get_state(hl::STATE_FOCUS)) << c.cause;
        }
    }
    // A record about a command belongs to another page, so it is refused.
    EXPECT_FALSE(page->navigate(record(record::error, L"", &dev.cmds()[0], 1)));
}

} // namespace

} // namespace stage_page_test
} // namespace k46_test
