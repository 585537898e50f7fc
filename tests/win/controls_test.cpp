/*
 * A dialog made from a resource template hosts page-drawn versions of the Win32 common controls,
 * and the tests work them both through window messages or methods and through clicks, keys and
 * typed text in the page. The dialog records each notification and command it receives and can
 * refuse a change through a replaceable answer. Tests therefore compare three things: the
 * control's state, what the page shows, and which messages the dialog heard, in which order.
 * Several tests clear the record between steps, so the order of steps within a test matters.
 */
#include "win_fixture.hpp"

#include "platform/win/date_time.hpp"
#include "platform/win/ip_address.hpp"
#include "platform/win/list_view.hpp"
#include "platform/win/tree_view.hpp"
#include "platform/win/up_down.hpp"

namespace controls_test {

using namespace wintest;

namespace {

// A modeless dialog of template 310 that keeps every notification and command it hears.
class controls_dlg : public dialog_window {
public:
    // One flat record for all notification kinds; what item and value mean depends on code, as the
    // switch in do_message fills them. Fields that a code doesn't use stay 0.
    struct heard {
        int id;
        unsigned code;
        int item = 0; // list row, tree item, field
        unsigned new_state = 0, old_state = 0;
        int value = 0; // key, delta, field value
    };
    std::vector<heard> notes;
    std::vector<std::pair<unsigned, unsigned>> commands;
    // The result goes back to the control as the answer to WM_NOTIFY. A non-zero answer to a
    // "changing" notification refuses the change; with no function set the answer is 0, which
    // allows it.
    std::function<std::intptr_t(const nmhdr&)> answer;

    controls_dlg() { EXPECT_TRUE(create(nullptr, nullptr, 310)); }

    template <class T>
    T& get(int id)
    {
        // The cast also checks that the template produced the expected class for this id.
        auto* c = dynamic_cast<T*>(item(id));
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }
    std::vector<unsigned> codes() const
    {
        std::vector<unsigned> out;
        for (auto& n : notes)
            out.push_back(n.code);
        return out;
    }
    void click(htmlayout::element e) { document()->click(e); }

protected:
    // Commands and notifications are recorded and end here; every other message goes on to the
    // base dialog.
    std::intptr_t do_message(unsigned msg, std::uintptr_t w, std::intptr_t l) override
    {
        if (msg == WM_COMMAND) {
            // The low word holds the control's id, the high word its notification code.
            commands.emplace_back(loword(w), hiword(w));
            return 0;
        }
        if (msg != WM_NOTIFY)
            return dialog_window::do_message(msg, w, l);
        // Each notification structure begins with nmhdr, so the code read from the header decides
        // which full structure the pointer may be cast to.
        const auto& h = *reinterpret_cast<const nmhdr*>(l);
        EXPECT_EQ(h.id_from, w);
        EXPECT_EQ(h.hwnd_from, item(static_cast<int>(w)));
        heard x{static_cast<int>(h.id_from), h.code};
        switch (h.code) {
        case LVN_ITEMCHANGING:
        case LVN_ITEMCHANGED: {
            auto& n = reinterpret_cast<const nmlistview&>(h);
            x.item = n.item;
            x.new_state = n.new_state;
            x.old_state = n.old_state;
            x.value = static_cast<int>(n.param);
            break;
        }
        case NM_DBLCLK:
        case NM_CLICK:
            // Only the list view's clicks are read as nmitemactivate, as the row number lies
            // beyond the common header; for other controls item stays 0.
            if (h.id_from == 1083)
                x.item = reinterpret_cast<const nmitemactivate&>(h).item;
            break;
        case LVN_KEYDOWN:
        case TVN_KEYDOWN:
            x.value = static_cast<int>(reinterpret_cast<const nmkeydown&>(h).vkey);
            x.new_state = reinterpret_cast<const nmkeydown&>(h).flags;
            break;
        case TVN_SELCHANGING:
        case TVN_SELCHANGED:
        case TVN_ITEMEXPANDING:
        case TVN_ITEMEXPANDED:
        case TVN_DELETEITEM: {
            auto& n = reinterpret_cast<const nmtreeview&>(h);
            // A deleted item is described in old_item, while selection and expansion describe the
            // item concerned in new_item.
            x.item = static_cast<int>(h.code == TVN_DELETEITEM ? n.old_item.item : n.new_item.item);
            x.new_state = n.new_item.state;
            x.value = static_cast<int>(h.code == TVN_DELETEITEM ? n.old_item.param : n.new_item.param);
            break;
        }
        case UDN_DELTAPOS:
            x.item = reinterpret_cast<const nmupdown&>(h).pos;
            x.value = reinterpret_cast<const nmupdown&>(h).delta;
            break;
        case IPN_FIELDCHANGED:
            x.item = reinterpret_cast<const nmipaddress&>(h).field;
            x.value = reinterpret_cast<const nmipaddress&>(h).value;
            break;
        case DTN_DATETIMECHANGE: x.value = reinterpret_cast<const nmdatetimechange&>(h).st.day; break;
        case HDN_ITEMCHANGING:
        case HDN_ITEMCHANGED:
            x.item = reinterpret_cast<const nmheader&>(h).item;
            x.value = reinterpret_cast<const nmheader&>(h).width;
            break;
        default: break;
        }
        // Recorded before the answer is asked for, so refused changes show up in notes too.
        notes.push_back(x);
        return answer ? answer(h) : 0;
    }
};

struct controls : loop_test {
    controls_dlg d;
    void TearDown() override
    {
        // The dialog goes first, while the loop fixture it runs on is still up.
        d.destroy();
        loop_test::TearDown();
    }
};

// ---- list view ----

TEST_F(controls, list_view_keeps_columns_rows_and_cells)
{
    auto& lv = d.get<list_view>(1083);
    EXPECT_EQ(lv.insert_column(0, L"Файл", LVCFMT_LEFT, 90), 0);
    EXPECT_EQ(lv.insert_column(1, L"Описание", LVCFMT_LEFT, 150), 1);
    EXPECT_EQ(lv.insert_column(5, L"Размер", LVCFMT_RIGHT, 100), 2); // past the end: appended
    lv.set_image_list({L"warning", L"error"});
    EXPECT_EQ(lv.add_item(L"b.log", 0, 20), 0);
    // Inserting at 0 pushes b.log down to row 1, and position 9 is past the end and becomes row 2.
    // The order is now a.dmp, b.log, c.oxf, which the row numbers below rely on.
    EXPECT_EQ(lv.insert_item(0, L"a.dmp", 1, 10), 0);
    EXPECT_EQ(lv.insert_item(9, L"c.oxf"), 2);
    EXPECT_TRUE(lv.set_item_text(0, 2, L"1 КБ"));
    EXPECT_FALSE(lv.set_item_text(0, 3, L"нет такой колонки"));
    EXPECT_FALSE(lv.set_item_text(3, 0, L"нет такой строки"));

    EXPECT_EQ(send_message(&lv, LVM_GETITEMCOUNT), 3);
    EXPECT_EQ(lv.get_item_text(0, 0), L"a.dmp");
    EXPECT_EQ(lv.get_item_text(0, 2), L"1 КБ");
    EXPECT_EQ(lv.get_item_text(0, 1), L"");
    EXPECT_EQ(lv.get_item_text(1, 0), L"b.log");
    EXPECT_EQ(lv.get_item_data(1), 20);
    EXPECT_EQ(lv.get_item_image(0), 1);

    // What the page shows: header captions, cells in column order, the icon class, alignment.
    auto header = lv.element().find_all(".header .column");
    ASSERT_EQ(header.size(), 3u);
    EXPECT_EQ(header[2].text(), L"Размер");
    EXPECT_EQ(header[2].get_attribute("align"), L"right");
    auto rows = lv.element().find_all(".rows .row");
    ASSERT_EQ(rows.size(), 3u);
    auto cells = rows[0].find_all(".cell");
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].text(), L"a.dmp");
    // The image index picks a name from the image list, and that name becomes a class: index 1 of
    // {warning, error} gives "error".
    EXPECT_EQ(cells[0].get_attribute("class"), L"cell icon error");
    EXPECT_EQ(cells[2].text(), L"1 КБ");
    EXPECT_FALSE(cells[0].has_attribute("title"));
    // A mask of 0 in the first parameter sets the whole extended style. Rows that already exist
    // must gain their tooltip, not only those added later.
    send_message(&lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(lv.extended_style(), unsigned(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT));
    EXPECT_EQ(lv.element().find_all(".row")[0].find_first(".cell").get_attribute("title"), L"a.dmp");

    EXPECT_EQ(lv.get_column_width(1), 150);
    EXPECT_EQ(send_message(&lv, LVM_SETCOLUMNWIDTH, 1, 200), 1);
    EXPECT_EQ(send_message(&lv, LVM_GETCOLUMNWIDTH, 1), 200);
    EXPECT_EQ(header[1].get_style_attribute("width"), L"200px");

    EXPECT_EQ(send_message(&lv, LVM_DELETEITEM, 1), 1);
    EXPECT_EQ(lv.item_count(), 2);
    EXPECT_EQ(lv.get_item_text(1, 0), L"c.oxf");
    EXPECT_EQ(lv.element().find_all(".rows .row").size(), 2u);
    // One entry for all that was done so far: inserting items, setting texts and resizing a column
    // from code notify nothing, deleting a row does.
    EXPECT_EQ(d.codes(), std::vector<unsigned>{LVN_DELETEITEM});
    EXPECT_TRUE(lv.delete_all_items());
    EXPECT_EQ(lv.item_count(), 0);
    EXPECT_TRUE(lv.element().find_all(".rows .row").empty());
}

TEST_F(controls, list_view_selection_follows_clicks_and_keys_and_is_notified)
{
    auto& lv = d.get<list_view>(1083);
    lv.insert_column(0, L"Источник");
    // Row i carries 100 + i as its data, so a notification about row 1 must bring 101.
    for (int i = 0; i < 3; ++i)
        lv.add_item(L"строка " + std::to_wstring(i), -1, 100 + i);
    auto rows = lv.element().find_all(".row");

    d.click(rows[1].find_first(".cell"));
    EXPECT_EQ(lv.selected_index(), 1);
    EXPECT_EQ(send_message(&lv, LVM_GETNEXTITEM, static_cast<std::uintptr_t>(-1), LVNI_SELECTED), 1);
    EXPECT_TRUE(rows[1].get_state(htmlayout::STATE_CURRENT));
    EXPECT_EQ(lv.document()->focus_element(), lv.element());
    // The order matters to a dialog: it is asked first, then told of the change, and the click
    // comes last, when the new selection can already be read.
    ASSERT_GE(d.notes.size(), 3u);
    EXPECT_EQ(d.notes[0].code, LVN_ITEMCHANGING);
    EXPECT_EQ(d.notes[1].code, LVN_ITEMCHANGED);
    EXPECT_EQ(d.notes[1].item, 1);
    EXPECT_EQ(d.notes[1].new_state, unsigned(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(d.notes[1].value, 101);
    EXPECT_EQ(d.notes.back().code, NM_CLICK);

    // Another row: the old one is deselected first, so a single row stays selected.
    d.notes.clear();
    d.click(rows[2]);
    std::vector<std::pair<int, unsigned>> changed;
    for (auto& n : d.notes)
        if (n.code == LVN_ITEMCHANGED)
            changed.emplace_back(n.item, n.new_state);
    // The old row loses its selected bit first and its focus bit in a second change, which gives
    // two entries for row 1. The new row gets both bits in one.
    EXPECT_EQ(changed,
              (std::vector<std::pair<int, unsigned>>{{1, LVIS_FOCUSED}, {1, 0}, {2, LVIS_SELECTED | LVIS_FOCUSED}}));
    EXPECT_EQ(lv.selected_count(), 1);

    // Keys: the dialog hears each first (Ctrl held is flag 2), then the arrows move the selection.
    d.notes.clear();
    d.document()->press(htmlayout::VK_UP);
    EXPECT_EQ(lv.selected_index(), 1);
    d.document()->press(htmlayout::VK_UP);
    // From row 2 three Ups go 1, 0, 0: the selection stops at the first row and doesn't wrap.
    d.document()->press(htmlayout::VK_UP);
    EXPECT_EQ(lv.selected_index(), 0);
    d.document()->press(htmlayout::VK_END);
    EXPECT_EQ(lv.selected_index(), 2);
    d.document()->key_press('C', 0, htmlayout::CONTROL_KEY_PRESSED);
    // Ctrl+C only reaches the dialog as a key notification; the selection stays where it was.
    EXPECT_EQ(lv.selected_index(), 2);
    EXPECT_EQ(d.notes.back().code, LVN_KEYDOWN);
    EXPECT_EQ(d.notes.back().value, 'C');
    EXPECT_EQ(d.notes.back().new_state, 2u);

    // Double clicks: on a row, and outside the rows (the header) as row -1.
    d.notes.clear();
    d.document()->double_click(rows[0]);
    d.document()->double_click(lv.element().find_first(".header"));
    std::vector<int> dbl;
    for (auto& n : d.notes)
        if (n.code == NM_DBLCLK)
            dbl.push_back(n.item);
    EXPECT_EQ(dbl, (std::vector<int>{0, -1}));
    EXPECT_EQ(lv.selected_index(), 0);
}

TEST_F(controls, list_view_change_refused_by_the_dialog_keeps_the_selection)
{
    auto& lv = d.get<list_view>(1083);
    lv.insert_column(0, L"Описание");
    lv.add_item(L"a");
    lv.add_item(L"b");
    EXPECT_TRUE(lv.select_item(0));
    // Non-zero only for the question before the change, so the click itself is still delivered but
    // row 1 gets no state.
    d.answer = [](const nmhdr& h) -> std::intptr_t { return h.code == LVN_ITEMCHANGING; };
    d.click(lv.element().find_all(".row")[1]);
    EXPECT_EQ(lv.selected_index(), 0);
    EXPECT_EQ(lv.get_item_state(1, LVIS_SELECTED), 0u);
    d.answer = nullptr;
    // Index -1 clears the selection, in the control and in the row's look on the page.
    EXPECT_TRUE(lv.select_item(-1));
    EXPECT_EQ(lv.selected_index(), -1);
    EXPECT_FALSE(lv.element().find_all(".row")[0].get_state(htmlayout::STATE_CURRENT));
}

TEST_F(controls, list_view_columns_take_the_widths_the_user_gives_them_in_the_page)
{
    auto& lv = d.get<list_view>(1083);
    lv.insert_column(0, L"", LVCFMT_LEFT, 21);
    lv.insert_column(1, L"Источник", LVCFMT_LEFT, 120);
    lv.insert_column(2, L"Описание", LVCFMT_LEFT, 350);
    lv.insert_column(3, L"Прочее"); // sized by its content
    lv.add_item(L"");
    lv.set_item_text(0, 2, L"предупреждение");
    auto columns = lv.element().find_all(".column");
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_TRUE(columns[2].has_attribute("measure")) << "the page reports the column's width";
    // The page lays a column out at a width.
    auto laid_out = [&](int column, int width) {
        // Clearing first makes the returned codes those of this one layout.
        d.notes.clear();
        d.document()->set_element_box(columns[static_cast<std::size_t>(column)].node_id(), {0, 0, width, 18});
        return d.codes();
    };

    // The page shows the widths the code set; a first box is where a column starts, whatever it is.
    for (int i : {0, 1, 2})
        EXPECT_TRUE(laid_out(i, lv.get_column_width(i)).empty());
    EXPECT_TRUE(laid_out(3, 64).empty());
    // -1 marks a column without a width of its own. The 64 pixels it was laid out at are not taken
    // over.
    EXPECT_EQ(lv.get_column_width(3), -1);
    // The box differs from the stored 350, so the dialog is asked and then told. The new 430 is
    // stored and passed on to the cells, to keep them under their header.
    EXPECT_EQ(laid_out(2, 430), (std::vector<unsigned>{HDN_ITEMCHANGING, HDN_ITEMCHANGED}));
    EXPECT_EQ(d.notes.back().item, 2);
    EXPECT_EQ(d.notes.back().value, 430);
    EXPECT_EQ(lv.get_column_width(2), 430);
    EXPECT_EQ(lv.send(LVM_GETCOLUMNWIDTH, 2), 430);
    EXPECT_EQ(lv.element().find_all(".row .cell")[2].get_style_attribute("width"), L"430px") << "the rows follow";

    // After a refusal the stored width stays 120 and the header's style still says so, though the
    // page had reported 60.
    d.answer = [](const nmhdr& h) -> std::intptr_t { return h.code == HDN_ITEMCHANGING; };
    EXPECT_EQ(laid_out(1, 60), std::vector<unsigned>{HDN_ITEMCHANGING});
    EXPECT_EQ(lv.get_column_width(1), 120) << "refused";
    EXPECT_EQ(columns[1].get_style_attribute("width"), L"120px");
    d.answer = nullptr;

    EXPECT_TRUE(laid_out(3, 77).empty()) << "a column sized by its content stays so";
    EXPECT_EQ(lv.get_column_width(3), -1);
}

// ---- tree view ----

TEST_F(controls, tree_view_items_order_and_navigation)
{
    auto& tv = d.get<tree_view>(1090);
    const tree_item a = tv.insert_item(L"КОРДА-46", TVI_ROOT, TVI_LAST, 1);
    const tree_item b = tv.insert_item(L"КОРДА-53", TVI_ROOT, TVI_LAST, 2);
    const tree_item first = tv.insert_item(L"Общие", TVI_ROOT, TVI_FIRST, 3);
    const tree_item a1 = tv.insert_item(L"Входы", a);
    const tree_item a2 = tv.insert_item(L"Выходы", a);
    // Inserted after a1, so it lands between a1 and a2, although a2 was there before it.
    const tree_item a15 = tv.insert_item(L"Каналы", a, a1);
    // An unknown parent gives 0, which stands for "no item" in the navigation calls below as well.
    EXPECT_EQ(tv.insert_item(L"x", 9999), 0u);
    EXPECT_EQ(tv.insert_item(L"x", a, b), 0u); // b is not a child of a

    EXPECT_EQ(tv.children_of(TVI_ROOT), (std::vector<tree_item>{first, a, b}));
    EXPECT_EQ(tv.children_of(a), (std::vector<tree_item>{a1, a15, a2}));
    EXPECT_EQ(tv.get_root_item(), first);
    EXPECT_EQ(tv.get_next_sibling(first), a);
    EXPECT_EQ(tv.get_prev_sibling(a), first);
    EXPECT_EQ(tv.get_next_sibling(b), 0u);
    EXPECT_EQ(tv.get_child_item(a), a1);
    EXPECT_EQ(tv.get_parent_item(a15), a);
    EXPECT_EQ(tv.get_item_data(b), 2);
    EXPECT_EQ(tv.count(), 6);

    // The page: items in order, the parent collapsed until expanded.
    auto li = tv.element().find_all("li");
    // The li elements come in document order: Общие, КОРДА-46 with its three children, then
    // КОРДА-53. So li[1] is a and li[2] its first child.
    ASSERT_EQ(li.size(), 6u);
    EXPECT_EQ(li[0].find_first(".caption").text(), L"Общие");
    EXPECT_EQ(li[2].find_first(".caption").text(), L"Входы");
    EXPECT_EQ(li[3].find_first(".caption").text(), L"Каналы");
    EXPECT_TRUE(li[1].get_state(htmlayout::STATE_COLLAPSED));
    EXPECT_TRUE(tv.expand(a));
    EXPECT_TRUE(li[1].get_state(htmlayout::STATE_EXPANDED));
    EXPECT_EQ(tv.get_item_state(a, TVIS_EXPANDED), unsigned(TVIS_EXPANDED));
    EXPECT_FALSE(tv.expand(b));   // nothing under it
    EXPECT_TRUE(d.notes.empty()); // code's changes of expansion are not notified

    // Deleting a parent deletes its children, each notified with its value.
    EXPECT_TRUE(tv.set_item_data(a1, 7));
    EXPECT_TRUE(tv.delete_item(a));
    EXPECT_EQ(tv.count(), 2);
    EXPECT_EQ(tv.get_item_text(a1), L"");
    std::vector<int> deleted;
    for (auto& n : d.notes)
        deleted.push_back(n.value);
    // Children are reported before their parent: a1 with 7, a15 and a2 with 0, then a with 1. A
    // dialog freeing data by these values can still rely on the parent while its children go.
    EXPECT_EQ(deleted, (std::vector<int>{7, 0, 0, 1}));
    EXPECT_EQ(tv.element().find_all("li").size(), 2u);
}

TEST_F(controls, tree_view_clicks_and_keys_select_and_expand_with_notifications)
{
    auto& tv = d.get<tree_view>(1090);
    const tree_item a = tv.insert_item(L"A", TVI_ROOT, TVI_LAST, 10);
    const tree_item a1 = tv.insert_item(L"A1", a, TVI_LAST, 11);
    const tree_item b = tv.insert_item(L"B", TVI_ROOT, TVI_LAST, 20);
    auto li = tv.element().find_all("li");

    d.click(li[0].find_first(".toggle"));
    EXPECT_EQ(d.codes(), (std::vector<unsigned>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    EXPECT_EQ(d.notes[1].new_state, unsigned(TVIS_EXPANDED));
    // The toggle opens the item without selecting it; selecting takes a click on the caption.
    EXPECT_EQ(tv.get_selected_item(), 0u);

    d.notes.clear();
    d.click(li[1].find_first(".caption"));
    EXPECT_EQ(tv.get_selected_item(), a1);
    EXPECT_EQ(d.codes(), (std::vector<unsigned>{TVN_SELCHANGING, TVN_SELCHANGED}));
    EXPECT_EQ(d.notes[1].value, 11);
    EXPECT_TRUE(li[1].get_state(htmlayout::STATE_CURRENT));

    // Keys: Down to B, Left goes nowhere from the top, Up back, Left to the parent, Left collapses.
    d.document()->press(htmlayout::VK_DOWN);
    EXPECT_EQ(tv.get_selected_item(), b);
    d.document()->press(htmlayout::VK_UP);
    EXPECT_EQ(tv.get_selected_item(), a1);
    // Left has two steps: from a child it goes to the parent, and on an expanded parent it
    // collapses it.
    d.document()->press(htmlayout::VK_LEFT);
    EXPECT_EQ(tv.get_selected_item(), a);
    d.document()->press(htmlayout::VK_LEFT);
    EXPECT_EQ(tv.get_item_state(a, TVIS_EXPANDED), 0u);
    d.document()->press(htmlayout::VK_DOWN);
    EXPECT_EQ(tv.get_selected_item(), b); // A1 is hidden now

    // The dialog may refuse a selection or an expansion.
    d.answer = [](const nmhdr& h) -> std::intptr_t { return h.code == TVN_SELCHANGING || h.code == TVN_ITEMEXPANDING; };
    // Both attempts are refused before anything changes, so B stays selected and A stays
    // collapsed.
    d.click(li[0].find_first(".caption"));
    d.click(li[0].find_first(".toggle"));
    EXPECT_EQ(tv.get_selected_item(), b);
    EXPECT_EQ(tv.get_item_state(a, TVIS_EXPANDED), 0u);

    // Selecting a hidden item by code opens its parents.
    d.answer = nullptr;
    EXPECT_TRUE(tv.select_item(a1));
    // If the parents stayed closed, the selected item would be out of sight.
    EXPECT_EQ(tv.get_item_state(a, TVIS_EXPANDED), unsigned(TVIS_EXPANDED));
    EXPECT_FALSE(tv.select_item(4242));
}

// ---- up-down ----

TEST_F(controls, up_down_writes_its_buddy_and_steps_within_the_range)
{
    auto& spin = d.get<up_down>(1022);
    HWND buddy = d.item(1023);
    EXPECT_EQ(spin.buddy(), buddy);
    send_message(&spin, UDM_SETRANGE32, 1, 31);
    // Position 40 lies above the range set just before, so the buddy shows the upper end.
    send_message(&spin, UDM_SETPOS32, 0, 40);
    EXPECT_EQ(buddy->text(), L"31"); // clamped
    int lo = 0, hi = 0;
    send_message(&spin, UDM_GETRANGE32, reinterpret_cast<std::uintptr_t>(&lo), reinterpret_cast<std::intptr_t>(&hi));
    EXPECT_EQ(std::pair(lo, hi), std::pair(1, 31));

    // The "wrap" spin passes from 31 to 1 and back.
    d.click(spin.element().find_first(".up"));
    EXPECT_EQ(buddy->text(), L"1");
    d.click(spin.element().find_first(".down"));
    EXPECT_EQ(buddy->text(), L"31");
    ASSERT_EQ(d.notes.size(), 2u);
    EXPECT_EQ(d.notes[0].code, UDN_DELTAPOS);
    EXPECT_EQ(d.notes[0].item, 31);
    // The delta is the real difference, not the step of 1: from 31 round to 1 it is 1 - 31 = -30.
    EXPECT_EQ(d.notes[0].value, -30);
    // The queue is run first so that commands still waiting in it are counted. Two clicks changed
    // the text twice, hence two EN_CHANGE.
    ui::get().process_messages(nullptr);
    EXPECT_EQ(d.commands, (std::vector<std::pair<unsigned, unsigned>>{{1023, EN_CHANGE}, {1023, EN_CHANGE}}));

    // Up and Down in the buddy step from what it holds.
    buddy->set_text(L"7");
    d.document()->set_focus(buddy->element());
    d.document()->press(htmlayout::VK_UP);
    EXPECT_EQ(buddy->text(), L"8");
    d.answer = [](const nmhdr& h) -> std::intptr_t { return h.code == UDN_DELTAPOS; };
    d.document()->press(htmlayout::VK_DOWN);
    EXPECT_EQ(buddy->text(), L"8"); // refused
    ui::get().process_messages(nullptr);
}

TEST_F(controls, up_down_without_wrap_stops_at_the_ends_and_reports_a_bad_buddy)
{
    auto& spin = d.get<up_down>(1004);
    HWND buddy = d.item(1003);
    spin.set_range32(0, 1000000);
    spin.set_pos32(1000000);
    EXPECT_EQ(buddy->text(), L"1000000"); // no thousands separator
    EXPECT_FALSE(spin.step(+1));
    // At an end without wrap the step does nothing, and the dialog isn't asked about it either.
    EXPECT_TRUE(d.notes.empty());
    spin.set_pos32(0);
    EXPECT_FALSE(spin.step(-1));

    struct c {
        std::wstring text;
        int pos;
        bool error;
    };
    // The cases build on each other: " 12 " is read with its blanks ignored and becomes the
    // position, and each unreadable or out-of-range text after it reports an error and returns
    // that last good 12.
    for (const c& x : {c{L"500", 500, false}, c{L" 12 ", 12, false}, c{L"1000001", 12, true}, c{L"-1", 12, true},
                       c{L"12a", 12, true}, c{L"", 12, true}, c{L"1 000", 12, true}}) {
        buddy->set_text(x.text);
        // Starts as the opposite of what is expected, so the check passes only if the control
        // really writes the flag.
        bool error = !x.error;
        EXPECT_EQ(send_message(&spin, UDM_GETPOS32, 0, reinterpret_cast<std::intptr_t>(&error)), x.pos) << x.text;
        EXPECT_EQ(error, x.error) << x.text;
    }
}

// ---- IP address ----

TEST_F(controls, ip_address_text_and_address_forms)
{
    auto& ip = d.get<ip_address>(1002);
    struct c {
        std::wstring set, text;
        int filled;
        std::uint32_t address;
    };
    // An octet that is out of range or no number is left blank: "300.1.x.4" fills 2 of 4 fields.
    // In the text a blank field shows as 0, unless all four are blank, when the text is empty. In
    // "1.2.3.4.5" the surplus spoils the last field, which leaves 3 filled.
    for (const c& x : {c{L"192.168.0.10", L"192.168.0.10", 4, make_ip_address(192, 168, 0, 10)},
                       c{L"10.0.0", L"10.0.0.0", 3, make_ip_address(10, 0, 0, 0)}, c{L"", L"", 0, 0},
                       c{L"300.1.x.4", L"0.1.0.4", 2, make_ip_address(0, 1, 0, 4)},
                       c{L"1.2.3.4.5", L"1.2.3.0", 3, make_ip_address(1, 2, 3, 0)}}) {
        ip.set_text(x.set);
        EXPECT_EQ(ip.text(), x.text) << x.set;
        // Preset to 1, so that the 0 expected for a blank address shows that it was written.
        std::uint32_t a = 1;
        EXPECT_EQ(send_message(&ip, IPM_GETADDRESS, 0, reinterpret_cast<std::intptr_t>(&a)), x.filled) << x.set;
        EXPECT_EQ(a, x.address) << x.set;
        EXPECT_EQ(send_message(&ip, IPM_ISBLANK) != 0, x.filled == 0) << x.set;
    }
    send_message(&ip, IPM_SETADDRESS, 0, static_cast<std::intptr_t>(make_ip_address(127, 0, 0, 1)));
    EXPECT_EQ(ip.text(), L"127.0.0.1");
    send_message(&ip, IPM_CLEARADDRESS);
    EXPECT_EQ(ip.text(), L"");
    // Setting and clearing from code isn't notified; only typing is, as the next test shows.
    EXPECT_TRUE(d.notes.empty());
}

TEST_F(controls, ip_address_typing_fills_fields_and_moves_on)
{
    auto& ip = d.get<ip_address>(1002);
    auto fields = ip.element().find_all("input.octet");
    ASSERT_EQ(fields.size(), 4u);
    d.document()->set_focus(fields[0]);
    // After 168 the focus is already in the empty third field, so the dot that follows must not
    // skip it. The 1 goes there, and the next dot moves on to the fourth.
    d.document()->type_text(L"192168.1."); // three digits move on by themselves
    d.document()->type_text(L"x9");        // not a digit: refused
    EXPECT_EQ(ip.text(), L"192.168.1.9");
    EXPECT_EQ(d.document()->focus_element(), fields[3]);
    d.document()->type_text(L"99"); // 999 is above 255
    // The field held 9, so the two digits make 999, which is cut to 255.
    EXPECT_EQ(ip.text(), L"192.168.1.255");
    std::vector<std::pair<int, int>> changed;
    for (auto& n : d.notes)
        if (n.code == IPN_FIELDCHANGED)
            changed.emplace_back(n.item, n.value);
    ASSERT_FALSE(changed.empty());
    // Each keystroke notifies: the first entry is field 0 with value 1, the first digit of 192.
    EXPECT_EQ(changed.front(), std::pair(0, 1));
    EXPECT_EQ(changed.back(), std::pair(3, 255));
    ui::get().process_messages(nullptr);
    ASSERT_FALSE(d.commands.empty());
    EXPECT_EQ(d.commands.back(), (std::pair<unsigned, unsigned>{1002, EN_CHANGE}));
}

// ---- date-time pickers ----

TEST_F(controls, date_time_picker_takes_only_real_dates_and_times)
{
    auto& date = d.get<date_time_picker>(1054);
    auto& time = d.get<date_time_picker>(1053);
    EXPECT_FALSE(date.is_time_format());
    EXPECT_TRUE(time.is_time_format());
    // The third member is the day of the week; it is passed as 0 and worked out from the date, as
    // the value read back shows.
    system_time st{2063, 12, 0, 31, 23, 59, 58, 0};
    EXPECT_EQ(send_message(&date, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<std::intptr_t>(&st)), 1);
    system_time got;
    EXPECT_EQ(send_message(&date, DTM_GETSYSTEMTIME, 0, reinterpret_cast<std::intptr_t>(&got)), GDT_VALID);
    EXPECT_EQ(got.year, 2063);
    EXPECT_EQ(got.day_of_week, 1); // a Monday
    // A date picker also keeps the time of day it was given, though it shows only the date.
    EXPECT_EQ(got.second, 58);
    EXPECT_EQ(date.text(), L"31.12.2063");
    // The text follows the display format, while the element's value and its attribute use
    // year-month-day.
    EXPECT_EQ(date.element().get_value().get(L""), L"2063-12-31");
    EXPECT_EQ(date.element().get_attribute("value"), L"2063-12-31");

    // Each entry breaks one rule: 29 February in a common year, month 13, hour 24, day 0, and a
    // year too early.
    for (system_time bad : {system_time{2023, 2, 0, 29, 0, 0, 0, 0}, system_time{2000, 13, 0, 1, 0, 0, 0, 0},
                            system_time{2000, 1, 0, 1, 24, 0, 0, 0}, system_time{2000, 1, 0, 0, 0, 0, 0, 0},
                            system_time{1600, 1, 0, 1, 0, 0, 0, 0}}) {
        EXPECT_EQ(send_message(&time, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<std::intptr_t>(&bad)), 0);
    }
    EXPECT_TRUE(time.set_system_time({2000, 2, 0, 29, 7, 5, 3, 0}));
    // The control's text has no leading zero in the hour, whereas the page's field pads it to two
    // digits.
    EXPECT_EQ(time.text(), L"7:05:03");
    EXPECT_EQ(time.element().get_value().get(L""), L"07:05:03");
    // The field is the engine's own, in the program's form.
    EXPECT_EQ(time.element().get_ctl_type(), unsigned(htmlayout::CTL_MASKED));
    EXPECT_EQ(time.element().text(), L"07:05:03");
    EXPECT_EQ(date.element().text(), L"31.12.2063");
}

TEST_F(controls, date_time_picker_takes_typed_digits_group_by_group)
{
    auto& date = d.get<date_time_picker>(1054);
    auto& time = d.get<date_time_picker>(1053);
    time.set_system_time({2024, 3, 0, 5, 10, 20, 30, 0});
    date.set_system_time({2024, 3, 0, 5, 10, 20, 30, 0});
    d.document()->set_focus(time.element());
    // Six digits without separators fill hours, minutes and seconds in turn, each group passing on
    // to the next.
    d.document()->type_text(L"235958");
    EXPECT_EQ(time.element().text(), L"23:59:58");
    system_time t;
    time.get_system_time(t);
    // Only the time has changed: 5 March 2024, a Tuesday, is still there.
    EXPECT_EQ(t, (system_time{2024, 3, 2, 5, 23, 59, 58, 0}));
    // A day that the month lacks waits: the last real date typed is kept (31.03), and the field
    // left shows it again.
    d.document()->set_focus(date.element());
    d.document()->type_text(L"3102");
    EXPECT_EQ(date.element().text(), L"31.02.2024");
    date.get_system_time(t);
    EXPECT_EQ(std::pair(t.day, t.month), std::pair(31, 3));
    // The year doesn't help, since 31.02.2030 is no date either. It is dropped with the month when
    // the focus leaves, and 31.03.2024 comes back.
    d.document()->type_text(L"2030");
    d.document()->set_focus(time.element());
    EXPECT_EQ(date.element().text(), L"31.03.2024");
    d.document()->set_focus(date.element());
    // With focus gained anew, typing begins again at the day, so eight digits replace the whole
    // date. The time 10:20:30 set at the start survives.
    d.document()->type_text(L"31122030");
    EXPECT_EQ(date.element().text(), L"31.12.2030");
    date.get_system_time(t);
    EXPECT_EQ(t, (system_time{2030, 12, 2, 31, 10, 20, 30, 0}));
    const auto codes = d.codes();
    EXPECT_FALSE(codes.empty());
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](unsigned c) { return c == DTN_DATETIMECHANGE; }));
}

TEST_F(controls, date_time_picker_takes_the_users_value_and_keeps_the_other_part)
{
    auto& date = d.get<date_time_picker>(1054);
    auto& time = d.get<date_time_picker>(1053);
    time.set_system_time({2024, 3, 0, 5, 10, 20, 30, 0});
    date.set_system_time({2024, 3, 0, 5, 10, 20, 30, 0});

    d.document()->user_value(time.element(), htmlayout::value(L"13:45"));
    system_time t;
    time.get_system_time(t);
    // Seconds missing from the value become 0 instead of keeping the earlier 30.
    EXPECT_EQ(t, (system_time{2024, 3, 2, 5, 13, 45, 0, 0}));
    d.document()->user_value(date.element(), htmlayout::value(L"2000-01-01"));
    date.get_system_time(t);
    EXPECT_EQ(t, (system_time{2000, 1, 6, 1, 10, 20, 30, 0}));
    // Exactly two entries, one for each user change; the two set_system_time calls above added
    // none.
    EXPECT_EQ(d.codes(), (std::vector<unsigned>{DTN_DATETIMECHANGE, DTN_DATETIMECHANGE}));
    EXPECT_EQ(d.notes[1].value, 1);

    // What cannot be read is refused; the field shows the kept value again.
    for (const wchar_t* bad : {L"", L"2000-02-30", L"20000-01-01", L"2000/01/01", L"1999-1-"}) {
        d.document()->user_value(date.element(), htmlayout::value(bad));
        date.get_system_time(t);
        // The year tells a refusal apart from a partial reading: taking 1999 out of "1999-1-"
        // would show here.
        EXPECT_EQ(t.year, 2000) << bad;
        EXPECT_EQ(date.element().get_value().get(L""), L"2000-01-01") << bad;
    }
    // Hour 24 is refused here just as it is when set from code, so 13 stays.
    d.document()->user_value(time.element(), htmlayout::value(L"24:00:00"));
    time.get_system_time(t);
    EXPECT_EQ(t.hour, 13);
    // Runs the queue before looking, so that a command still waiting would be seen.
    ui::get().process_messages(nullptr);
    for (auto& c : d.commands)
        EXPECT_NE(c.first, 1053u); // no EN_CHANGE from pickers
}

// ---- hyperlink ----

TEST_F(controls, a_link_is_a_command_of_the_dialog)
{
    HWND link = d.item(1010);
    EXPECT_EQ(link->text(), L"щелкните здесь");
    EXPECT_EQ(link->element().get_ctl_type(), unsigned(htmlayout::CTL_HYPERLINK));
    d.click(link->element());
    ui::get().process_messages(nullptr);
    // The click arrives as an ordinary button command with the link's id, so a dialog can handle
    // the link like a button.
    EXPECT_EQ(d.commands, (std::vector<std::pair<unsigned, unsigned>>{{1010, BN_CLICKED}}));
    EXPECT_TRUE(d.element().find_first("style.common-controls"));
}

} // namespace

} // namespace controls_test
