/*
 * Checks how a list editor moves between items, using items_page, a small page over a map of
 * items, hosted by the list_page fixture. Choosing an option has the shown item applied and the
 * next one shown, and the overrides log these calls, so tests can check their order as well as the
 * outcome. take() returns the log and empties it, which also drops the lines of the setup steps.
 * The current key is the item in the panel and the selected key the one chosen in the list; tests
 * compare both because a refused move must leave them equal. refresh fills the list and opens an
 * item, so it comes before a test chooses one.
 */
#include "../model/test_device.hpp"
#include "common/exporter.hpp"
#include "editors/list_editor.hpp"
#include "editors/page_fields.hpp"
#include "editors/unit_editor.hpp"
#include "widgets/number_field.hpp"
#include "page.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace widgets_test {
namespace list_editor_test {

namespace {

using model_test::named_unit;

// The read-only test expects this flex back once editing returns, so a plain block would not do.
constexpr const char* list_page_css = ".expl { display: flex; }";
// The tests and items_page find the parts by these names and classes. The enabled attribute on the
// type field is the gate that the active box test switches between 1 and 0.
constexpr const char* list_page_html = R"(<div class="view"></div>
<div class="expl"><widget type="select" class="nav"></widget>
<div class="editor"><div name="unit"><h1 class="caption"></h1><button name="enabled" type="checkbox">Активен</button>
<widget type="select-dropdown" name="type" enabled="1"><caption></caption><popup><option value="0">Вид</option></popup></widget></div>
<widget type="text" name="pos"></widget><widget type="text" name="value"></widget><p name="more">ещё</p></div></div>)";

// The report names every item.
struct list_writer : exporter {
    // A null part gives "всё" and a unit gives "часть", so the cell tells whether the report was
    // asked for one unit or for the whole device.
    void write_report(std::ostream& os, const device&, const unit* part) const override
    {
        os << "<table class=\"bord\"><tr><td>" << (part ? "часть" : "всё") << "</td></tr></table>";
    }
};

// exp() hands out the address of a member, so the exporter lives exactly as long as the device.
struct reporting_device : model_test::test_device {
    const exporter* exp() const override { return &writer; }
    list_writer writer;
};

struct item {
    named_unit u;
    std::wstring value;
    bool enabled = true;
};

// A list page over a map of items: a value "плохо" cannot be applied; show_fails names an
// item that cannot be shown. Records with cause 100 + key are about that item; an odd cause
// points to the name field, an even one to the value field.
class items_page : public kit::list_editor {
public:
    // The value field is looked up here, so the root must already hold the page's HTML. Nothing is
    // listed or shown until refresh.
    items_page(const hl::element& root, reporting_device& dev)
        : list_editor(root, ".expl", ".view"), dev_(dev), unit_(root), value_(root.find_first("[name='value']"))
    {
        items[1] = {named_unit(L"Первый"), L"1", true};
        // The one item that starts disabled; its option must come out without the active
        // attribute.
        items[2] = {named_unit(L"Второй"), L"2", false};
        items[3] = {named_unit(L"Третий"), L"3", true};
    }
    bool is_modified() override { return false; }
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}

    // The map orders the items by key, which is also the order of the options.
    std::map<int, item> items;
    // 0 is no item's key, so by default no item fails to show.
    int show_fails = 0;
    // The list's shape: its items in one collapsed group (an item itself when header names one),
    // and the items whose options are disabled.
    bool grouped = false;
    // The key of the item that the group stands for, or 0 for a group that is only a caption. Used
    // only when grouped is set.
    int header = 0;
    std::vector<int> disabled;
    // Gets a line for each apply of an existing item and for each show, refused ones included.
    std::vector<std::string> log;
    using list_editor::mark_active_groups;
    using list_editor::nav_;

protected:
    // Needs at least one item, because it takes the unit of the first.
    void show_report() override { kit::show_unit_report(view_, dev_, items.begin()->second.u); }
    void fill_list() override
    {
        // Without clearing, each refresh would add the same options again.
        nav_.clear();
        hl::element list = nav_;
        if (grouped) {
            list = hl::element::create("option");
            nav_.append(list);
            list.append(hl::element::create("caption", L"Группа"));
            // The group starts closed, so a test that finds it open knows that opening an item, or
            // a kept branch, expanded it.
            list.set_state(hl::STATE_COLLAPSED);
            // The group's option carries the item's key itself, and the loop below skips that key
            // so the item is not listed twice.
            if (header)
                list.set_attribute("value", std::to_wstring(header));
        }
        for (auto& [key, it] : items)
            if (key != header)
                kit::append_option(list, it.u.name(), key, it.enabled, false);
        // Runs last because it finds the options by value, so they must already be in the list.
        for (int key : disabled)
            nav_.find_first("option[value='" + std::to_string(key) + "']").set_state(hl::STATE_DISABLED);
    }
    // The type is tested first, so an undefined key, as when nothing is shown, is simply no item.
    // count() looks a key up without adding it, as operator[] would.
    bool has_item(const hl::value& key) override { return key.is_int() && items.count(key.get(0)); }
    bool apply_item(const hl::value& key) override
    {
        // Having nothing to apply counts as success, so a removed item does not block a move to
        // another one.
        if (!has_item(key))
            return true;
        log.push_back("apply " + std::to_string(key.get(0)));
        // Refuses before anything is written, so the stored item keeps its old name, value and
        // enabled flag while the panel keeps the text typed.
        if (value_.text() == L"плохо")
            return false;
        item& it = items[key.get(0)];
        it.u = named_unit(pos_.text());
        it.value = value_.text();
        it.enabled = unit_.is_enabled();
        return true;
    }
    bool show_item(const hl::value& key) override
    {
        log.push_back("show " + (key.is_int() ? std::to_string(key.get(0)) : std::string("none")));
        // Refuses before any field is touched, so the panel still holds the previous item.
        if (key.is_int() && key.get(0) == show_fails)
            return false;
        if (!has_item(key)) {
            // Showing no item is a success too: the unit editor gets null and the move goes
            // through.
            unit_.set_unit(nullptr);
            return true;
        }
        const item& it = items[key.get(0)];
        pos_.set_text(it.u.name());
        value_.set_text(it.value);
        // The address points into the map, whose nodes stay in place when other items are added or
        // erased, so it holds while this item exists.
        unit_.set_unit(&it.u);
        unit_.set_enabled(it.enabled, false);
        return true;
    }
    // Applies the fields first so that the option gets the name just typed. This adds an apply
    // line of its own to the log; a refused apply leaves the option's text alone.
    void update_item_option(const hl::value& key) override
    {
        if (has_item(key) && apply_item(key))
            nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']").set_text(items[key.get(0)].u.name());
    }
    // Cause 103 gives key 3. Cause 7 gives -93, which is no item, so the key is undefined and the
    // record is not this page's.
    hl::value record_key(const record& r) override
    {
        return has_item(hl::value(r.cause() - 100)) ? hl::value(r.cause() - 100) : hl::value();
    }
    hl::element record_field(const record& r) override { return r.cause() % 2 ? pos_ : value_; }

private:
    reporting_device& dev_;
    kit::unit_editor unit_;
    hl::element value_;
};

class list_page : public ::testing::Test {
protected:
    list_page() : p(list_page_html, list_page_css), ed(p.root(), dev) {}
    // Goes through a click, so the page reacts as it does to the user.
    void choose(int key) { p.click("option[value='" + std::to_string(key) + "']"); }
    std::wstring option_text(int key) { return p.text("option[value='" + std::to_string(key) + "']"); }
    // The clear() matters: a moved-from vector is valid, but its content is not specified.
    std::vector<std::string> take()
    {
        auto l = std::move(ed.log);
        ed.log.clear();
        return l;
    }
    // The unit is that of item 1 whatever the cause; record_key and record_field look only at the
    // cause.
    unit::validator::record record(int cause)
    {
        return unit::validator::record(unit::validator::record::error, L"ошибка", &ed.items[1].u, cause);
    }

    // Members are built in this order, and ed needs both the loaded page and the device.
    page p;
    reporting_device dev;
    items_page ed;
};

using lines = std::vector<std::string>;

TEST_F(list_page, refresh_lists_the_items_and_opens_on_the_first)
{
    ed.refresh();
    EXPECT_EQ(p.get(".nav").children_count(), 3u);
    EXPECT_TRUE(p.get("option[value='1']").has_attribute("active"));
    EXPECT_FALSE(p.get("option[value='2']").has_attribute("active"));
    EXPECT_EQ(ed.current_key(), hl::value(1));
    EXPECT_EQ(ed.selected_key(), hl::value(1));
    EXPECT_EQ(p.text("[name='pos']"), L"Первый");
    EXPECT_EQ(p.get(".editor").get_style_attribute("display"), L"block");
    EXPECT_EQ(p.get(".view").get_style_attribute("display"), L"none");
    // One show and no apply, since nothing was shown before that could be written back.
    EXPECT_EQ(take(), lines{"show 1"});

    choose(2);
    EXPECT_EQ(ed.current_key(), hl::value(2));
    EXPECT_EQ(p.text("[name='pos']"), L"Второй");
    EXPECT_EQ(p.text(".caption"), L"Второй");
    EXPECT_EQ(p.get(".editor").get_style_attribute("display"), L"block");
    // The item opened on, untouched, is not written back.
    EXPECT_EQ(take(), lines{"show 2"});

    // The item shown stays over a refresh; a removed one leaves nothing shown or selected.
    ed.refresh();
    EXPECT_EQ(ed.current_key(), hl::value(2));
    EXPECT_EQ(ed.selected_key(), hl::value(2));
    // Only the map changes here; the list and panel follow at the refresh.
    ed.items.erase(2);
    ed.refresh();
    EXPECT_TRUE(ed.current_key().is_undefined());
    EXPECT_FALSE(p.get("option:current"));
    EXPECT_EQ(p.get(".editor").get_style_attribute("display"), L"none");
}

TEST_F(list_page, a_page_opens_on_the_first_item_it_can_edit)
{
    // An item inside a group is preferred to the group's own: with header 1 the page opens 2, and
    // it opens 1 only when 2 and 3 are disabled. With every option disabled, show_item still runs,
    // with an undefined key, and logs "show none".
    const struct {
        const char* name;
        bool grouped;
        int header;
        std::vector<int> disabled;
        int opened; // 0: none
    } cases[] = {
        {"a plain list", false, 0, {}, 1},
        {"its first option disabled", false, 0, {1}, 2},
        {"a collapsed group", true, 0, {}, 1},
        {"a group with its first option disabled", true, 0, {1, 2}, 3},
        {"a group that is an item itself", true, 1, {}, 2},
        {"a group that is the only item left", true, 1, {2, 3}, 1},
        {"every option disabled", false, 0, {1, 2, 3}, 0},
    };
    for (const auto& c : cases) {
        // Each case gets a new page over the same HTML, so no shown item is carried over, and
        // fill_list clears the options of the case before.
        items_page page(p.root(), dev);
        page.grouped = c.grouped;
        page.header = c.header;
        page.disabled = c.disabled;
        page.refresh();
        EXPECT_EQ(page.current_key(), c.opened ? hl::value(c.opened) : hl::value()) << c.name;
        EXPECT_EQ(page.selected_key(), page.current_key()) << c.name;
        EXPECT_EQ(page.log, lines{c.opened ? "show " + std::to_string(c.opened) : "show none"}) << c.name;
        // Only an item inside the group needs the group open; when the group's own item is opened
        // there is nothing to expand.
        if (c.grouped && c.opened != c.header) {
            // The group of the item opened is open.
            const hl::element group = p.get(".nav > option");
            EXPECT_TRUE(group.get_state(hl::STATE_EXPANDED)) << c.name;
            EXPECT_FALSE(group.get_state(hl::STATE_COLLAPSED)) << c.name;
        }
    }
}

TEST_F(list_page, choosing_another_item_applies_the_shown_one_first)
{
    ed.refresh();
    // After refresh alone the item counts as untouched and would not be written back, so the test
    // clicks it before editing.
    choose(1);
    take();
    p.get("[name='pos']").set_text(L"Котёл");
    choose(3);
    // update_item_option applies item 1 a second time before it renames the option. Both applies
    // must come before the show, which overwrites the fields they read.
    EXPECT_EQ(take(), (lines{"apply 1", "apply 1", "show 3"}));
    EXPECT_EQ(ed.items[1].u.name(), L"Котёл");
    EXPECT_EQ(option_text(1), L"Котёл");
    EXPECT_EQ(ed.current_key(), hl::value(3));

    // Committing applies the item selected.
    p.get("[name='value']").set_text(L"33");
    // No other item is chosen here, so commit alone has to store the fields of item 3.
    ed.commit();
    EXPECT_EQ(ed.items[3].value, L"33");
}

TEST_F(list_page, a_refused_item_keeps_the_selection_and_the_panel)
{
    // A move can fail at two points. A refused apply ends it at once, with no show logged; a
    // refused show comes after item 1 was stored, and the selection must still return to 1.
    const struct {
        const char* name;
        bool bad_value;
        int show_fails;
        lines expected;
    } cases[] = {
        {"apply refused", true, 0, {"apply 1"}},
        {"show refused", false, 3, {"apply 1", "apply 1", "show 3"}},
    };
    for (const auto& c : cases) {
        ed.refresh();
        choose(1);
        take();
        ed.show_fails = c.show_fails;
        p.get("[name='value']").set_text(c.bad_value ? L"плохо" : L"11");
        choose(3);
        EXPECT_EQ(take(), c.expected) << c.name;
        EXPECT_EQ(ed.selected_key(), hl::value(1)) << c.name;
        EXPECT_EQ(ed.current_key(), hl::value(1)) << c.name;
        EXPECT_EQ(p.text("[name='pos']"), L"Первый") << c.name;
        EXPECT_EQ(p.text("[name='value']"), c.bad_value ? L"плохо" : L"11") << c.name;
        // The refused "плохо" leaves the stored 1, while 11 was already applied when showing item
        // 3 failed.
        EXPECT_EQ(ed.items[1].value, c.bad_value ? L"1" : L"11") << c.name;
        // Both causes of refusal are removed, or the next case would be stopped by what this one
        // left behind.
        ed.show_fails = 0;
        p.get("[name='value']").set_text(L"1");
    }
}

TEST_F(list_page, leaving_the_name_field_rewrites_the_list_caption_only)
{
    ed.refresh();
    choose(3);
    // The name field must have the focus first, so that focusing the value field counts as leaving
    // it.
    p.focus("[name='pos']");
    p.get("[name='pos']").set_text(L"Печь");
    p.focus("[name='value']");
    EXPECT_EQ(option_text(3), L"Печь");
    EXPECT_EQ(ed.selected_key(), hl::value(3));
}

TEST_F(list_page, the_item_opened_on_is_written_back_only_once_the_user_touched_it)
{
    using touch = std::function<void(page&, items_page&)>;
    // Typing, a click in the panel and a direct touch() each have to mark the item as touched. In
    // the typed case it is applied twice because choosing another item also updates its option;
    // commit applies it once.
    const struct {
        const char* name;
        touch by;    // null: left untouched
        bool commit; // else another item is chosen
        lines applied;
    } cases[] = {
        {"left untouched", nullptr, false, {}},
        {"committed untouched", nullptr, true, {}},
        {"typed into",
         [](page& v, items_page&) { v.window().user_value(v.get("[name='value']"), hl::value(L"5")); },
         false,
         {"apply 1", "apply 1"}},
        {"clicked in", [](page& v, items_page&) { v.click("[name='enabled']"); }, true, {"apply 1"}},
        {"pasted into", [](page&, items_page& shown) { shown.touch(); }, true, {"apply 1"}},
    };
    for (const auto& c : cases) {
        // The untouched state belongs to the page object, so each case starts with a new one.
        items_page shown(p.root(), dev);
        shown.refresh();
        EXPECT_TRUE(shown.untouched()) << c.name;
        if (c.by)
            c.by(p, shown);
        EXPECT_EQ(shown.untouched(), !c.by) << c.name;
        // Drops the show line that refresh logged.
        shown.log.clear();
        if (c.commit)
            shown.commit();
        else
            choose(3);
        lines applied;
        // Choosing item 3 logs a show as well, so only lines that start with "apply" are compared;
        // rfind with position 0 matches at the start alone.
        for (const auto& l : shown.log)
            if (l.rfind("apply", 0) == 0)
                applied.push_back(l);
        EXPECT_EQ(applied, c.applied) << c.name;
    }
}

TEST_F(list_page, focusing_the_list_with_nothing_shown_shows_the_selected_item)
{
    ed.refresh();
    // The item shown goes: nothing is shown.
    ed.items.erase(1);
    ed.refresh();
    // Selects the option from code. The log is emptied after it, so the show line expected below
    // has to come from the focus.
    kit::set_control_value(ed.nav_, hl::value(2));
    take();
    p.focus(".nav");
    EXPECT_EQ(ed.current_key(), hl::value(2));
    EXPECT_EQ(take(), lines{"show 2"});
}

TEST_F(list_page, read_only_shows_the_report_in_place_of_list_and_panel)
{
    // The mode is set before refresh, which then puts up the report or the list.
    ed.set_readonly(true);
    ed.refresh();
    EXPECT_EQ(p.get(".expl").get_style_attribute("display"), L"none");
    EXPECT_EQ(p.get(".view").get_style_attribute("display"), L"block");
    EXPECT_EQ(p.text(".view td"), L"часть");
    // The list is not even filled in this mode, not just hidden.
    EXPECT_EQ(p.get(".nav").children_count(), 0u);
    ed.set_readonly(false);
    ed.refresh();
    EXPECT_EQ(p.get(".expl").get_style_attribute("display"), L"flex");
    EXPECT_EQ(p.get(".view").get_style_attribute("display"), L"none");
}

TEST_F(list_page, navigate_shows_the_records_item_and_focuses_its_field)
{
    ed.refresh();
    choose(1);
    p.get("[name='pos']").set_text(L"Котёл");
    take();
    // The rows run in order on one page. Causes 109 and 7 are refused, so they must find item 2
    // and the focus on its value field just as the 102 row left them.
    const struct {
        int cause;
        bool taken;
        int shown;
        const char* focused;
    } cases[] = {
        {103, true, 3, "[name='pos']"},
        {102, true, 2, "[name='value']"},
        {109, false, 2, "[name='value']"}, // no such item: not this page's record
        {7, false, 2, "[name='value']"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ed.navigate(record(c.cause)), c.taken) << c.cause;
        EXPECT_EQ(ed.current_key(), hl::value(c.shown)) << c.cause;
        EXPECT_EQ(ed.selected_key(), hl::value(c.shown)) << c.cause;
        EXPECT_TRUE(p.get(c.focused).get_state(hl::STATE_FOCUS)) << c.cause;
    }
    // The item left was applied on the way.
    EXPECT_EQ(ed.items[1].u.name(), L"Котёл");
}

TEST_F(list_page, the_active_box_enables_the_panel_and_marks_the_list_entry)
{
    ed.refresh();
    choose(1);
    const auto disabled = [&](const char* s) { return p.get(s).get_state(hl::STATE_DISABLED); };
    // The type field is enabled only when the box is checked and its gate is 1; the other fields
    // follow the box alone.
    const struct {
        bool check;
        const wchar_t* type_gate;
        bool fields_disabled, type_disabled, active;
    } cases[] = {
        {false, L"1", true, true, false},
        {true, L"1", false, false, true},
        {false, L"0", true, true, false},
        {true, L"0", false, true, true}, // the kind of this item may not change
    };
    for (const auto& c : cases) {
        // The gate is set before the click, so it is in place when the page reacts to the box.
        p.get("[name='type']").set_attribute("enabled", c.type_gate);
        // A click toggles, so it is made only when the box differs from the state wanted.
        if (kit::control_value(p.get("[name='enabled']")).get(false) != c.check)
            p.click("[name='enabled']");
        EXPECT_EQ(disabled("[name='pos']"), c.fields_disabled) << c.check;
        EXPECT_EQ(disabled("[name='more']"), c.fields_disabled) << c.check;
        // The box lies inside this element, so the element must stay enabled for the box to turn
        // the fields on again.
        EXPECT_FALSE(disabled("[name='unit']")) << c.check;
        EXPECT_EQ(disabled("[name='type']"), c.type_disabled) << c.check;
        EXPECT_EQ(p.get("option[value='1']").has_attribute("active"), c.active) << c.check;
    }
}

// A list kept over a refresh (the page stays shown, as after a save) is built again with the
// branches the user left open or closed and its item chosen; one refreshed anew opens as the page
// lays it out.
TEST_F(list_page, a_list_kept_over_a_refresh_has_the_branches_the_user_left)
{
    ed.grouped = true;
    ed.refresh();
    // Both state flags are read, so a group that is expanded and collapsed at once does not pass
    // as open.
    const auto open = [&] {
        const hl::element group = p.get(".nav > option");
        return group.get_state(hl::STATE_EXPANDED) && !group.get_state(hl::STATE_COLLAPSED);
    };
    ASSERT_TRUE(open());
    choose(3);
    // Holds for the next refresh only; the plain one further down lays the list out anew.
    ed.keep_branches();
    ed.refresh();
    EXPECT_TRUE(open());
    EXPECT_EQ(ed.selected_key(), hl::value(3));
    EXPECT_TRUE(p.get("option[value='3']").get_state(hl::STATE_CURRENT));

    ed.refresh();
    // fill_list collapses the group, and without kept branches nothing opens it again.
    EXPECT_FALSE(open());

    p.click(".nav > option > caption");
    ASSERT_TRUE(open());
    // The second click closes the group by the user's hand, so the kept state is tested closed as
    // well as open.
    p.click(".nav > option > caption");
    ASSERT_FALSE(open());
    ed.keep_branches();
    ed.refresh();
    EXPECT_FALSE(open());
    // A rebuilt group must still answer to clicks.
    p.click(".nav > option > caption");
    EXPECT_TRUE(open());
}

TEST_F(list_page, a_group_caption_is_active_while_the_group_holds_an_active_item)
{
    // The markup is set directly, without items or refresh, so the marks depend only on the
    // attributes in the list.
    ed.nav_.set_html(
        "<option><caption>А</caption><option value='1' active>1</option><option value='2'>2</option></option>"
        "<option><caption>Б</caption><option value='3'>3</option></option>"
        "<option value='4' active>4</option>");
    // The captions start out wrong both ways: the first group holds an active item but has no
    // mark, the second has a mark but no active item. One must gain it and the other lose it.
    hl::element(p.get("caption")).set_attribute("active", nullptr);
    const hl::element b = p.get(".nav > option:nth-child(2) > caption");
    hl::element(b).set_attribute("active", L"");
    ed.mark_active_groups();
    EXPECT_TRUE(p.get(".nav > option:nth-child(1) > caption").has_attribute("active"));
    EXPECT_FALSE(b.has_attribute("active"));
    // A single item is no group.
    EXPECT_EQ(p.get("option[value='4']").children_count(), 0u);
}

} // namespace

} // namespace list_editor_test
} // namespace widgets_test
