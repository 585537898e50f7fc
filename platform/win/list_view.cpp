/*
 * Keeps a table in two forms: columns_ and rows_ hold the data, and the elements under .header and
 * .rows show it. An index in a vector is also the child index of its element, so insertions and
 * deletions must change both sides at the same place. Changes to the data are followed by
 * render_row, render_column or show_state, which rebuild the elements from the vectors. User input
 * arrives through the events handler, is mapped from element to index and ends in the same state
 * functions the program calls. The parent is notified in the middle of many of these steps and may
 * change or destroy the list, so indexes are checked again afterwards.
 */
#include "platform/win/list_view.hpp"

#include <algorithm>

namespace platform::win {

using elem = htmlayout::element;

namespace {

unsigned key_flags(unsigned alt)
{
    // Packs the modifiers as Alt 1, Ctrl 2, Shift 4, so Ctrl+Shift gives 6.
    return ((alt & htmlayout::ALT_KEY_PRESSED) ? 1u : 0u) | ((alt & htmlayout::CONTROL_KEY_PRESSED) ? 2u : 0u)
           | ((alt & htmlayout::SHIFT_KEY_PRESSED) ? 4u : 0u);
}

const wchar_t* align_of(int format)
{
    // Only the two low bits of a format hold the alignment; other flags are masked off. Left has
    // no value of its own and yields nullptr.
    switch (format & 3) {
    case LVCFMT_RIGHT: return L"right";
    case LVCFMT_CENTER: return L"center";
    default: return nullptr;
    }
}

} // namespace

class list_view::events : public htmlayout::event_handler {
public:
    explicit events(list_view& lv)
        : event_handler(htmlayout::HANDLE_MOUSE | htmlayout::HANDLE_KEY | htmlayout::HANDLE_SIZE), lv_(lv)
    {}

protected:
    bool on_mouse(elem, elem target, unsigned cmd, htmlayout::point, unsigned buttons, unsigned alt) override
    {
        // The sinking pass is skipped so that one press is not handled a second time when the
        // event bubbles.
        if ((cmd & htmlayout::SINKING) || !(buttons & htmlayout::MAIN_MOUSE_BUTTON) || !lv_.enabled())
            return false;
        if (cmd == htmlayout::MOUSE_DOWN) {
            // A press on a caption counts as a column click alone: it neither changes the
            // selection nor sends NM_CLICK.
            const int column = lv_.column_of(target);
            if (column >= 0) {
                nmlistview n;
                n.sub_item = column;
                lv_.notify_parent(n.hdr, LVN_COLUMNCLICK);
            } else {
                lv_.clicked(lv_.row_of(target), alt);
            }
            return false; // the list takes the focus
        }
        if (cmd == htmlayout::MOUSE_DCLICK) {
            if (lv_.column_of(target) < 0)
                lv_.double_clicked(lv_.row_of(target), alt);
            // Consumed on a caption too, though no NM_DBLCLK is sent for it.
            return true;
        }
        return false;
    }
    bool on_key(elem, elem, unsigned cmd, unsigned code, unsigned alt) override
    {
        if (cmd != htmlayout::KEY_DOWN || !lv_.enabled())
            return false;
        return lv_.key_down(code, alt);
    }
    // A column the page laid out at another width.
    void handle_size(elem he) override { lv_.column_resized(he); }

private:
    list_view& lv_;
};

list_view::list_view() = default;

list_view::~list_view()
{
    // Must run in this destructor: once it has finished, virtual calls no longer reach this
    // class's do_message.
    destroy();
}

std::intptr_t list_view::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    switch (msg) {
    case WM_CREATE: build(); break;
    case WM_DESTROY: events_.reset(); break;
    case LVM_GETITEMCOUNT: return item_count();
    case LVM_DELETEITEM: return delete_item(static_cast<int>(wparam));
    case LVM_DELETEALLITEMS: return delete_all_items();
    case LVM_GETNEXTITEM:
        // Going through the signed type keeps a start of -1, which means "from the first row".
        return get_next_item(static_cast<int>(static_cast<std::intptr_t>(wparam)), static_cast<unsigned>(lparam));
    case LVM_ENSUREVISIBLE: ensure_visible(static_cast<int>(wparam)); return 1;
    case LVM_DELETECOLUMN: return delete_column(static_cast<int>(wparam));
    case LVM_GETCOLUMNWIDTH: return get_column_width(static_cast<int>(wparam));
    case LVM_SETCOLUMNWIDTH: return set_column_width(static_cast<int>(wparam), static_cast<int>(lparam));
    case LVM_GETITEMSTATE: return get_item_state(static_cast<int>(wparam), static_cast<unsigned>(lparam));
    case LVM_GETSELECTEDCOUNT: return selected_count();
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        // The message carries the mask in wparam and the styles in lparam, the reverse of the
        // method's parameter order.
        return set_extended_style(static_cast<unsigned>(lparam), static_cast<unsigned>(wparam));
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return extended_style();
    default: break;
    }
    return control_window::do_message(msg, wparam, lparam);
}

void list_view::build()
{
    elem e = element();
    if (!e)
        return;
    // Both boxes must be there for the page's markup to be kept; if one is missing, everything
    // inside is dropped and both are made anew.
    if (!header() || !rows_box()) {
        e.clear();
        elem h = elem::create("div");
        e.append(h);
        h.set_attribute("class", L"header");
        elem r = elem::create("div");
        e.append(r);
        r.set_attribute("class", L"rows");
    }
    // Without a tabindex the element could not take the focus and would get no keys; a value given
    // by the page is respected.
    if (!e.has_attribute("tabindex"))
        e.set_attribute("tabindex", L"0");
    events_ = std::make_unique<events>(*this);
    e.attach_event_handler(events_.get(), events_->subscription());
}

elem list_view::header()
{
    elem e = element();
    // Only direct children are looked at, so an element of the same class deeper in a cell is not
    // mistaken for the header.
    for (unsigned i = 0; i < e.children_count(); ++i)
        if (elem c = e.child(i); c.test(".header"))
            return c;
    return {};
}

elem list_view::rows_box()
{
    elem e = element();
    for (unsigned i = 0; i < e.children_count(); ++i)
        if (elem c = e.child(i); c.test(".rows"))
            return c;
    return {};
}

elem list_view::row_element(int item)
{
    elem box = rows_box();
    // The range is checked against the elements, not rows_. delete_item relies on this to find the
    // element after its row has left the vector.
    return item >= 0 && item < static_cast<int>(box.children_count()) ? box.child(static_cast<unsigned>(item)) : elem();
}

void list_view::render_row(int item)
{
    elem r = row_element(item);
    if (!r)
        return;
    const row& data = rows_[static_cast<std::size_t>(item)];
    r.clear();
    // At least one cell is made, so a list without columns still shows each row's first text.
    const std::size_t cells = std::max<std::size_t>(columns_.size(), 1);
    for (std::size_t i = 0; i < cells; ++i) {
        elem c = elem::create("span", i < data.texts.size() ? data.texts[i] : std::wstring());
        r.append(c);
        std::wstring cls = L"cell";
        // Only the first cell carries the icon. An image index outside the list is kept in the row
        // but shows nothing, and appears once set_image_list supplies a class for it.
        if (i == 0 && data.image >= 0 && data.image < static_cast<int>(images_.size()))
            cls += L" icon " + images_[static_cast<std::size_t>(data.image)];
        c.set_attribute("class", cls);
        // Label tips: the whole text on hover, for cells too narrow for it.
        if ((ex_style_ & LVS_EX_LABELTIP) && !c.text().empty())
            c.set_attribute("title", c.text());
        if (i < columns_.size()) {
            c.set_attribute("align", align_of(columns_[i].format));
            // A column sized by its content has width -1 and gets no width style.
            if (columns_[i].width >= 0)
                c.set_style_attribute("width", (std::to_wstring(columns_[i].width) + L"px").c_str());
        }
    }
    show_state(item);
}

void list_view::render_column(int index)
{
    elem h = header();
    // The bound is the number of header elements, so columns_ must already hold the entry when
    // this is called; insert_column adds it first for that reason.
    if (index < 0 || index >= static_cast<int>(h.children_count()))
        return;
    elem c = h.child(static_cast<unsigned>(index));
    const column& col = columns_[static_cast<std::size_t>(index)];
    c.set_text(col.text);
    c.set_attribute("align", align_of(col.format));
    // The temporary string lives until the end of the whole call, so the pointer from c_str stays
    // valid. A negative width passes nullptr in place of a pixel size.
    c.set_style_attribute("width", col.width >= 0 ? (std::to_wstring(col.width) + L"px").c_str() : nullptr);
}

void list_view::show_state(int item)
{
    elem r = row_element(item);
    if (!r)
        return;
    const unsigned s = rows_[static_cast<std::size_t>(item)].state;
    // Selection is shown as the element's current state and focus as an attribute, so the two can
    // be styled apart.
    if (s & LVIS_SELECTED)
        r.set_state(htmlayout::STATE_CURRENT);
    else
        r.set_state(0, htmlayout::STATE_CURRENT);
    r.set_attribute("focused", (s & LVIS_FOCUSED) ? L"" : nullptr);
}

int list_view::insert_column(int index, const std::wstring& text, int format, int width)
{
    if (!is_created() || index < 0)
        return -1;
    index = std::min(index, column_count());
    columns_.insert(columns_.begin() + index, column{text, format, width});
    elem c = elem::create("span");
    header().insert(c, static_cast<unsigned>(index));
    c.set_attribute("class", L"column");
    // The page reports the width the user drags the column to.
    c.set_attribute("measure", L"");
    // Attached to the column itself, so that handle_size receives the column's element, which
    // column_resized turns into an index.
    if (events_)
        c.attach_event_handler(events_.get(), htmlayout::HANDLE_SIZE);
    render_column(index);
    // Texts behind the new column shift right: {"a", "b"} with index 1 becomes {"a", "", "b"}.
    // Shorter rows need no change because missing texts are read as empty.
    for (auto& r : rows_)
        if (static_cast<int>(r.texts.size()) > index)
            r.texts.insert(r.texts.begin() + index, std::wstring());
    for (int i = 0; i < item_count(); ++i)
        render_row(i);
    return index;
}

bool list_view::delete_column(int index)
{
    if (index < 0 || index >= column_count())
        return false;
    columns_.erase(columns_.begin() + index);
    header().child(static_cast<unsigned>(index)).destroy();
    for (auto& r : rows_)
        if (static_cast<int>(r.texts.size()) > index)
            r.texts.erase(r.texts.begin() + index);
    for (int i = 0; i < item_count(); ++i)
        render_row(i);
    return true;
}

int list_view::get_column_width(int index) const
{
    // An unknown index gives 0, which differs from the -1 of a column sized by its content.
    return index >= 0 && index < column_count() ? columns_[static_cast<std::size_t>(index)].width : 0;
}

bool list_view::set_column_width(int index, int width)
{
    // -1 is the lowest width accepted. The program's own change sends no HDN notifications.
    if (index < 0 || index >= column_count() || width < LVSCW_AUTOSIZE)
        return false;
    columns_[static_cast<std::size_t>(index)].width = width;
    render_column(index);
    for (int i = 0; i < item_count(); ++i)
        render_row(i);
    return true;
}

std::wstring list_view::column_text(int index) const
{
    return index >= 0 && index < column_count() ? columns_[static_cast<std::size_t>(index)].text : std::wstring();
}

unsigned list_view::set_extended_style(unsigned style, unsigned mask)
{
    const unsigned old = ex_style_;
    if (mask == 0)
        mask = ~0u;
    // Only bits in the mask change: with 0x01 set, style 0x20 and mask 0x20 give 0x21. A mask of 0
    // was widened to all bits above, so the style then replaces the old value whole.
    ex_style_ = (ex_style_ & ~mask) | (style & mask);
    elem e = element();
    std::wstring cls;
    if (ex_style_ & LVS_EX_FULLROWSELECT)
        cls += L"full-row-select ";
    if (ex_style_ & LVS_EX_LABELTIP)
        cls += L"label-tip ";
    if (ex_style_ & LVS_EX_GRIDLINES)
        cls += L"grid-lines ";
    if (!cls.empty())
        cls.pop_back();
    e.set_attribute("ex-style", cls.empty() ? nullptr : cls.c_str());
    // Label tips are the one style render_row reads, so rows are rebuilt only when that bit flips.
    if ((old ^ ex_style_) & LVS_EX_LABELTIP)
        for (int i = 0; i < item_count(); ++i)
            render_row(i);
    return old;
}

void list_view::set_image_list(std::vector<std::wstring> icon_classes)
{
    images_ = std::move(icon_classes);
    for (int i = 0; i < item_count(); ++i)
        render_row(i);
}

int list_view::insert_item(int index, const std::wstring& text, int image, std::intptr_t data)
{
    if (!is_created() || index < 0)
        return -1;
    index = std::min(index, item_count());
    row r;
    r.texts.push_back(text);
    r.image = image;
    r.data = data;
    // The row goes into the vector before its element is made, and render_row comes last because
    // it needs both.
    rows_.insert(rows_.begin() + index, std::move(r));
    elem e = elem::create("div");
    rows_box().insert(e, static_cast<unsigned>(index));
    e.set_attribute("class", L"row");
    render_row(index);
    return index;
}

bool list_view::delete_item(int item)
{
    if (item < 0 || item >= item_count())
        return false;
    nmlistview n;
    n.item = item;
    n.param = rows_[static_cast<std::size_t>(item)].data;
    // Sent while the row still exists, so the parent can read it or release what its data value
    // refers to.
    notify_parent(n.hdr, LVN_DELETEITEM);
    // The handler may have removed rows itself, so the index is checked again before the erase.
    if (item >= item_count())
        return false;
    rows_.erase(rows_.begin() + item);
    row_element(item).destroy();
    return true;
}

bool list_view::delete_all_items()
{
    nmlistview n;
    // One notification stands for the whole list; no LVN_DELETEITEM follows for the single rows.
    notify_parent(n.hdr, LVN_DELETEALLITEMS);
    rows_.clear();
    rows_box().clear();
    return true;
}

bool list_view::set_item_text(int item, int sub_item, const std::wstring& text)
{
    // Sub-item 0 is accepted even without columns, matching the single cell render_row makes then.
    if (item < 0 || item >= item_count() || sub_item < 0 || sub_item >= std::max(column_count(), 1))
        return false;
    auto& texts = rows_[static_cast<std::size_t>(item)].texts;
    // Texts are stored only as far as they were set; the gap up to this sub-item is filled with
    // empty strings.
    if (static_cast<int>(texts.size()) <= sub_item)
        texts.resize(static_cast<std::size_t>(sub_item) + 1);
    texts[static_cast<std::size_t>(sub_item)] = text;
    render_row(item);
    return true;
}

std::wstring list_view::get_item_text(int item, int sub_item) const
{
    if (item < 0 || item >= item_count() || sub_item < 0)
        return {};
    const auto& texts = rows_[static_cast<std::size_t>(item)].texts;
    return sub_item < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(sub_item)] : std::wstring();
}

bool list_view::set_item_image(int item, int image)
{
    if (item < 0 || item >= item_count())
        return false;
    rows_[static_cast<std::size_t>(item)].image = image;
    render_row(item);
    return true;
}

int list_view::get_item_image(int item) const
{
    return item >= 0 && item < item_count() ? rows_[static_cast<std::size_t>(item)].image : -1;
}

bool list_view::set_item_data(int item, std::intptr_t data)
{
    if (item < 0 || item >= item_count())
        return false;
    rows_[static_cast<std::size_t>(item)].data = data;
    return true;
}

std::intptr_t list_view::get_item_data(int item) const
{
    return item >= 0 && item < item_count() ? rows_[static_cast<std::size_t>(item)].data : 0;
}

unsigned list_view::get_item_state(int item, unsigned mask) const
{
    return item >= 0 && item < item_count() ? rows_[static_cast<std::size_t>(item)].state & mask : 0;
}

bool list_view::change_state(int item, unsigned state, unsigned mask)
{
    // There is no range check here: callers must pass an existing row.
    row& r = rows_[static_cast<std::size_t>(item)];
    // Bits outside the mask are kept. With both states set (3), state 0 and mask LVIS_SELECTED (2)
    // give 1, so the row stays focused. When nothing changes the answer is true and no
    // notification is sent.
    const unsigned old = r.state, now = (old & ~mask) | (state & mask);
    if (now == old)
        return true;
    nmlistview n;
    n.item = item;
    n.new_state = now;
    n.old_state = old;
    n.changed = LVIF_STATE;
    n.param = r.data;
    if (notify_parent(n.hdr, LVN_ITEMCHANGING) != 0)
        return false;
    if (item >= item_count())
        return false;
    // Indexed again and not through r, since a handler that inserted or deleted rows may have
    // moved the vector's storage.
    rows_[static_cast<std::size_t>(item)].state = now;
    show_state(item);
    nmlistview done = n;
    notify_parent(done.hdr, LVN_ITEMCHANGED);
    return true;
}

bool list_view::set_item_state(int item, unsigned state, unsigned mask)
{
    // Other state bits are ignored, so a row never stores anything but selection and focus here.
    mask &= LVIS_SELECTED | LVIS_FOCUSED;
    if (item < -1 || item >= item_count())
        return false;
    if (item == -1) {
        bool ok = true;
        // change_state stands first in the expression so that it runs for each row even after one
        // was refused.
        for (int i = 0; i < item_count(); ++i)
            ok = change_state(i, state, mask) && ok;
        return ok;
    }
    // One selected row and one focused row unless the list takes several.
    const bool single = !element().has_attribute("multiple");
    for (int i = 0; i < item_count(); ++i) {
        if (i == item)
            continue;
        unsigned clear = 0;
        if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && single)
            clear |= LVIS_SELECTED;
        // Focus is taken from the other rows whether or not the list allows several selected ones.
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            clear |= LVIS_FOCUSED;
        if (clear && (rows_[static_cast<std::size_t>(i)].state & clear))
            change_state(i, 0, clear);
    }
    // The notifications sent while clearing other rows may have shortened the list.
    return item < item_count() && change_state(item, state, mask);
}

bool list_view::select_item(int item)
{
    if (item < -1 || item >= item_count())
        return false;
    // Clears the others even in a list with "multiple", where set_item_state would leave them
    // selected. Focus is not touched, so select_item(-1) keeps the focused row.
    for (int i = 0; i < item_count(); ++i)
        if (i != item && (rows_[static_cast<std::size_t>(i)].state & LVIS_SELECTED))
            change_state(i, 0, LVIS_SELECTED);
    if (item < 0)
        return true;
    return set_item_state(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int list_view::get_next_item(int start, unsigned flags) const
{
    const unsigned want = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    // The search begins after start, so passing the last result walks through all matches. With
    // neither flag given, want is 0 and each row matches, so the next row is returned.
    for (int i = std::max(start + 1, 0); i < item_count(); ++i)
        if ((rows_[static_cast<std::size_t>(i)].state & want) == want)
            return i;
    return -1;
}

int list_view::selected_count() const
{
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const row& r) { return r.state & LVIS_SELECTED; }));
}

void list_view::ensure_visible(int item)
{
    if (elem r = row_element(item))
        r.scroll_to_view();
}

int list_view::row_of(elem target)
{
    elem box = rows_box();
    // The target may be a cell or something inside it, so the walk goes up until the parent is the
    // rows box; that child's index is the row. Blank space in the box itself gives -1.
    for (elem e = target; e && e != element(); e = e.parent())
        if (e.parent() == box)
            return static_cast<int>(e.index());
    return -1;
}

int list_view::column_of(elem target)
{
    elem h = header();
    for (elem e = target; e && e != element(); e = e.parent())
        if (e.parent() == h)
            return static_cast<int>(e.index());
    return -1;
}

void list_view::column_resized(elem c)
{
    const int index = column_of(c);
    // The handler also gets size events of the list element itself; column_of gives -1 for it and
    // they end here. The parent test limits the rest to the column elements.
    if (index < 0 || index >= column_count() || c.parent() != header())
        return;
    const int old = columns_[static_cast<std::size_t>(index)].width;
    const int width = c.get_location(htmlayout::BORDER_BOX).width();
    // Equal widths end the exchange: once the list has stored and rendered a width, a size event
    // reporting the same one does nothing.
    if (old < 0 || width < 0 || width == old)
        return;
    nmheader n;
    n.item = index;
    n.width = width;
    if (notify_parent(n.hdr, HDN_ITEMCHANGING) != 0) {
        // Refused: the page shows the width the list keeps.
        if (is_created() && index < column_count()) {
            // The stored width did not change, so the style is dropped first and then set anew: a
            // column kept at 120 but dragged to 150 goes back to 120px.
            c.set_style_attribute("width", nullptr);
            render_column(index);
        }
        return;
    }
    // The parent was just called, so the list or the column may be gone.
    if (!is_created() || index >= column_count())
        return;
    // The measured width is stored, not n.width, so a handler cannot substitute another value
    // through the structure.
    columns_[static_cast<std::size_t>(index)].width = width;
    render_column(index);
    for (int i = 0; i < item_count(); ++i)
        render_row(i);
    nmheader done = n;
    notify_parent(done.hdr, HDN_ITEMCHANGED);
}

void list_view::clicked(int item, unsigned alt)
{
    if (item >= 0) {
        if (element().has_attribute("multiple") && (alt & htmlayout::CONTROL_KEY_PRESSED)) {
            const bool on = get_item_state(item, LVIS_SELECTED) != 0;
            // Ctrl+click toggles the selection but gives the row the focus either way: a selected
            // row gets state LVIS_FOCUSED under a mask of both bits, which deselects it.
            set_item_state(item, (on ? 0u : unsigned(LVIS_SELECTED)) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        } else {
            select_item(item);
        }
    }
    // Sent after the selection has changed, so the parent sees the new one, and also with item -1
    // for a press outside the rows.
    nmitemactivate n;
    n.item = item;
    n.key_flags = key_flags(alt);
    notify_parent(n.hdr, NM_CLICK);
}

void list_view::double_clicked(int item, unsigned alt)
{
    nmitemactivate n;
    n.item = item;
    n.key_flags = key_flags(alt);
    notify_parent(n.hdr, NM_DBLCLK);
}

bool list_view::key_down(unsigned vk, unsigned alt)
{
    nmkeydown n;
    n.vkey = vk;
    n.flags = key_flags(alt);
    notify_parent(n.hdr, LVN_KEYDOWN);
    // The parent has just seen the key and may have emptied or destroyed the list.
    if (!is_created() || item_count() == 0)
        return false;
    // Movement starts from the focused row, or from the first selected one if none has the focus.
    // With neither, up and down both go to row 0.
    int at = get_next_item(-1, LVNI_FOCUSED);
    if (at < 0)
        at = selected_index();
    int to;
    switch (vk) {
    case htmlayout::VK_UP: to = at < 0 ? 0 : std::max(at - 1, 0); break;
    // Stops at the ends without wrapping: in a list of five, down from row 4 gives min(5, 4) and
    // stays there, and the key still counts as handled.
    case htmlayout::VK_DOWN: to = at < 0 ? 0 : std::min(at + 1, item_count() - 1); break;
    case htmlayout::VK_HOME: to = 0; break;
    case htmlayout::VK_END: to = item_count() - 1; break;
    // Keys that do not move the selection are reported as not handled, so others can act on them.
    default: return false;
    }
    select_item(to);
    ensure_visible(to);
    return true;
}

} // namespace platform::win
