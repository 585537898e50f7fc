/*
 * Builds the program's main window as an HTML document and keeps its menu bar, toolbar, bands,
 * status bar and child windows in step with the program's state. Mouse and key events reach the
 * events handler, which works the menus itself and posts commands to the frame; do_message then
 * turns a command into the activation of a child or hands it to command(), which forwards it to
 * the active child. The order of the children lives in z_order_, whose last entry is the active
 * one. The ui_ setters store command states, which update_ui writes into the document, so a change
 * shows after the next update_ui. Children send their keys to the frame through handlers of their
 * own, attached again whenever a document is replaced.
 */
#include "platform/win/frame.hpp"

#include "platform/dom/event_handler.hpp"
#include "platform/dom/node.hpp"
#include "platform/sys/resources.hpp"
#include "platform/win/module_resources.hpp"
#include "platform/win/ui.hpp"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <utility>

namespace platform::win {

using elem = htmlayout::element;

namespace {

// The code below finds its parts by these classes and by the band, newrow and pane attributes, so
// renaming one here breaks the lookups. The mdi-client area takes the height the bars leave, and
// pane 0 the width the other panes leave.
const char* frame_html = R"(<html><head><title></title><style>
.mdi-frame { display: flex; flex-direction: column; height: 100%; margin: 0; font: 13px system-ui, sans-serif; }
.rebar { display: flow-root; padding: 2px 4px; background: #eef0f3; border-bottom: 1px solid #c5cad1; }
.rebar > [band] { float: left; box-sizing: border-box; max-width: 100%; margin: 1px 12px 1px 0; }
.rebar > [newrow] { clear: left; }
menu.menubar { display: flex; padding: 0; list-style: none; }
menu.menubar li { position: relative; padding: 4px 10px; white-space: nowrap; cursor: default; }
menu.menubar li:hover, menu.menubar li:current { background: #dde6f3; }
menu.menubar li:disabled { color: #8a919a; }
menu.menubar li:checked::before { content: "\2713"; position: absolute; left: 4px; }
menu.menubar menu, .toolbar menu { display: none; position: absolute; left: 0; top: 100%; z-index: 100; min-width: 180px;
  margin: 0; padding: 2px; list-style: none; background: #fff; border: 1px solid #8a93a0;
  box-shadow: 2px 3px 8px rgba(0, 0, 0, 0.2); }
menu.menubar menu li { padding: 4px 20px; }
menu.menubar menu menu { left: 100%; top: -3px; }
menu.menubar menu li:hover > menu { display: block; }
menu.menubar menu li:has(> menu)::after { content: "\25B8"; position: absolute; right: 6px; }
.toolbar, .toolbar > .buttons { display: flex; align-items: center; gap: 2px; }
.toolbar button { padding: 2px 8px; }
.toolbar button img { display: block; width: 20px; height: 20px; }
.toolbar button.picture { display: inline-flex; align-items: center; gap: 2px; padding: 2px 3px; }
.toolbar button:disabled img { filter: grayscale(1); opacity: 0.4; }
.toolbar .separator { align-self: stretch; width: 1px; margin: 3px 4px; background: #c5cad1; }
.toolbar button[dropdown]::after { content: " \25BE"; }
.toolbar menu li { padding: 4px 20px; white-space: nowrap; cursor: default; }
.toolbar menu li:hover, .toolbar menu li:current { background: #dde6f3; }
.mdi-client { position: relative; flex: 1; overflow: hidden; background: #9aa5b1; }
.statusbar { display: flex; gap: 2px; padding: 2px; background: #eef0f3; border-top: 1px solid #c5cad1; }
.statusbar .pane { min-width: 60px; min-height: 1.2em; padding: 1px 6px; border: 1px solid #c5cad1; }
.statusbar .pane[pane="0"] { flex: 1; }
</style></head><body class="mdi-frame">
<div class="rebar"><menu class="menubar" band="60160" measure></menu><div class="toolbar" band="60161" newrow measure></div></div>
<div class="mdi-client" measure></div>
<div class="statusbar"><span class="pane" pane="0"></span></div>
</body></html>)";

// The command that cascades the children marks the window menu; it lists this many children.
constexpr unsigned window_cascade_id = 57650;
// Each listed window gets its number as mnemonic, and a mnemonic is one character: a tenth item
// would begin with "&10" and answer to the key 1, which already belongs to the first.
constexpr std::size_t max_listed_windows = 9;

std::string resource_text(platform::sys::module_handle module, const char* type, unsigned id)
{
    // Callers take an empty text as "no such resource" and leave the bar they were about to fill
    // as it was.
    auto bytes = platform::sys::find_resource(module, type, std::to_string(id));
    return std::string(bytes.begin(), bytes.end());
}

// The inner markup of the body of an HTML resource, or the text itself when it has none.
std::string body_of(std::string_view html)
{
    // For "<body class="a">xy</body>" start is at the '>' of the opening tag and end at the last
    // closing tag, which gives "xy".
    const auto open = html.find("<body");
    if (open == std::string_view::npos)
        return std::string(html);
    const auto start = html.find('>', open);
    const auto end = html.rfind("</body>");
    // Past this test end is greater than start, since one points at a '>' and the other at a '<',
    // so the length taken below cannot wrap around.
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        return std::string(html);
    return std::string(html.substr(start + 1, end - start - 1));
}

unsigned command_of(elem e)
{
    // The search starts at the element itself and goes up, so a click on the picture inside a
    // button finds the button's command. The result 0 means no command, so 0 cannot serve as a
    // command id.
    elem c = e.select_parent("[command]");
    return c ? static_cast<unsigned>(c.get_attribute_int("command")) : 0;
}

wchar_t lower(wchar_t c)
{
    // Covers A to Z and the Russian capitals 0x410 to 0x42F, whose small letters both lie 0x20
    // higher: 0x424 becomes 0x444. The letter 0x401 lies outside that run and is mapped by itself
    // below.
    if ((c >= L'A' && c <= L'Z') || (c >= 0x410 && c <= 0x42F))
        return static_cast<wchar_t>(c + 0x20);
    if (c == 0x401)
        return 0x451;
    return c;
}

// The letter after the single "&" of an item's own text ("&&" is a literal "&"), lower case.
wchar_t mnemonic_of(elem item)
{
    std::wstring text;
    // Takes the direct text children alone; the text of a submenu sits inside child elements, and
    // its "&" must not count as this item's.
    for (const auto& c : item.get_node()->children)
        if (c->is_text())
            text += c->text;
    // Comparing i + 1 with the size keeps an empty text from underflowing and ignores an "&" at
    // the very end. In "A&&B &Close" the pair is stepped over as a whole and the result is 'c'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return lower(text[i + 1]);
        ++i;
    }
    return 0;
}

// Whether a key (with Alt, so without its character) is the letter on the Latin or the Russian layout.
bool key_is_letter(unsigned vk, wchar_t letter)
{
    // Indexed by the key's distance from 'A', one letter for each of the 26 keys: the key F is
    // index 5 and also stands for "а".
    static constexpr wchar_t russian[] = L"фисвуапршолдьтщзйкыегмцчня";
    // Keys that carry punctuation on the Latin layout but a letter on the Russian one, by
    // virtual-key code.
    static constexpr std::pair<unsigned, wchar_t> others[] = {{186, L'ж'}, {188, L'б'}, {190, L'ю'}, {192, L'ё'},
                                                              {219, L'х'}, {221, L'ъ'}, {222, L'э'}};
    // LETTER must already be lower case, as mnemonic_of returns it. An item without a mnemonic
    // gives 0, which equals none of the values compared here.
    if (vk >= 'A' && vk <= 'Z')
        return letter == static_cast<wchar_t>(vk - 'A' + 'a') || letter == russian[vk - 'A'];
    // Digit keys have the code of their character; the numbered items of the window list are
    // reached this way.
    if (vk >= '0' && vk <= '9')
        return letter == static_cast<wchar_t>(vk);
    for (auto [key, c] : others)
        if (vk == key)
            return letter == c;
    return false;
}

// The items of a menu, without those of its submenus.
std::vector<elem> items_of(elem menu)
{
    std::vector<elem> out;
    // A null menu gives an empty list, so callers may pass the result of a failed lookup.
    // Separators and other elements that are not "li" are left out.
    for (unsigned i = 0; menu && i < menu.children_count(); ++i)
        if (elem c = menu.child(i); c.get_element_type() == "li")
            out.push_back(c);
    return out;
}

enum : unsigned {
    vk_return = 13,
    vk_menu = 18,
    vk_escape = 27,
    vk_left = 37,
    vk_up = 38,
    vk_right = 39,
    vk_down = 40,
    vk_f10 = 121
};

// The item of MENU the keys highlight, null when none is.
elem current_of(elem menu)
{
    for (elem item : items_of(menu))
        if (item.get_state(htmlayout::STATE_CURRENT))
            return item;
    return {};
}

// Highlights ITEM alone among the items of MENU (none when null).
void highlight(elem menu, elem item)
{
    for (elem i : items_of(menu)) {
        const bool on = i == item;
        // The first argument of set_state holds the bits to set, the second those to clear. Items
        // already in the wanted state are not touched.
        if (i.get_state(htmlayout::STATE_CURRENT) != on)
            i.set_state(on ? unsigned(htmlayout::STATE_CURRENT) : 0u, on ? 0u : unsigned(htmlayout::STATE_CURRENT));
    }
}

// The enabled item STEP places after (or before) the highlighted one, round the end; the first
// or the last when none is highlighted; null when no item is enabled.
elem step_from(elem menu, int step)
{
    std::vector<elem> items = items_of(menu);
    // Disabled items go out first, so the keys pass over them; a highlighted item that has since
    // been disabled then counts as no highlight.
    std::erase_if(items, [](elem i) { return !i.enabled(); });
    if (items.empty())
        return {};
    const auto n = static_cast<int>(items.size());
    const auto at = std::find(items.begin(), items.end(), current_of(menu));
    if (at == items.end())
        return step > 0 ? items.front() : items.back();
    // Adding n before the second remainder keeps the index from being negative: with three items,
    // -1 from the first gives (-1 + 3) % 3 = 2, the last, and +1 from the last gives 3 % 3 = 0.
    return items[static_cast<std::size_t>(((at - items.begin() + step) % n + n) % n)];
}

elem submenu_of(elem item)
{
    // find_first also looks deeper than the children, so the parent is compared to accept only a
    // menu directly inside the item.
    elem sub = item ? item.find_first("menu") : elem();
    return sub && sub.parent() == item ? sub : elem();
}

} // namespace

// Clicks on commands and keys of the frame's document.
class frame_window::events : public htmlayout::event_handler {
public:
    explicit events(frame_window& f) : frame_(f) {}

protected:
    bool on_mouse(elem, elem target, unsigned cmd, htmlayout::point, unsigned buttons, unsigned) override
    {
        // Moving the mouse has two effects: in an open menu it moves the highlight, on the bar it
        // may switch to another menu. A disabled item under the mouse clears the highlight instead
        // of taking it.
        if (cmd == htmlayout::MOUSE_MOVE) {
            // The item under the mouse in an open menu is where the keys go on from.
            if (elem item = target.select_parent("li"); item && frame_.document()->popup()
                                                        && item.parent() != frame_.menu_bar()
                                                        && item.parent().get_element_type() == "menu")
                highlight(item.parent(), item.enabled() ? item : elem());
            return switch_menu(target);
        }
        if (cmd == htmlayout::MOUSE_DOWN && (buttons & htmlayout::MAIN_MOUSE_BUTTON)) {
            leave_bar();
            // A press on the item whose menu it just closed leaves the menu closed; one inside
            // the menu keeps it.
            elem item = top_item(target);
            if (item && target.select_parent("li") == item) {
                // The release that follows this press would open the menu again, so the press
                // records that it hit the item whose menu was open. Pressing a different item of
                // the bar records false, and its menu opens on release.
                closed_by_press_ = item == open_top_;
                open_top_ = {};
            } else if (!item) {
                // A press outside the bar ends the bar's hold on the menu; otherwise switch_menu
                // and popup_key would still take a later popup for one of the bar.
                open_top_ = {};
            }
            return false;
        }
        if (cmd != htmlayout::MOUSE_UP || !(buttons & htmlayout::MAIN_MOUSE_BUTTON))
            return false;
        const unsigned id = command_of(target);
        if (!id) {
            // Read and reset in one step: the mark holds for a single release, and the next click
            // on the same item opens the menu again.
            const bool closed = std::exchange(closed_by_press_, false);
            elem item = top_item(target);
            if (!item)
                return false;
            // A separator or the item of a submenu: the menu stays as it is.
            if (!closed && target.select_parent("li") == item)
                open_menu(item);
            return true;
        }
        closed_by_press_ = false;
        elem item = target.select_parent("[command]");
        // Both the element's own state and the stored command state must allow the command; the
        // stored one may be newer than the last update_ui. The click is consumed either way.
        if (!item.enabled() || !frame_.ui_enabled(id))
            return true;
        if (item.has_attribute("dropdown")) {
            // A drop-down button does not run its command; the frame gets WM_NOTIFY with the
            // button's id as wparam and can show a menu for it.
            post_message(&frame_, WM_NOTIFY, id, static_cast<std::intptr_t>(TBN_DROPDOWN));
        } else {
            close_menus();
            // Posted rather than sent, so the handler runs after this mouse event has been dealt
            // with and the menus are closed, even if it changes the document or the menu.
            post_message(&frame_, WM_COMMAND, make_wparam(id, 0), 0);
        }
        return true;
    }
    bool on_key(elem, elem, unsigned cmd, unsigned code, unsigned alt) override
    {
        // The sinking phase comes on the way down to the focused element, so the frame sees the
        // key before the element does.
        if (cmd != (htmlayout::KEY_DOWN | htmlayout::SINKING))
            return false;
        // The order matters: an open menu or the bar's keyboard mode takes its keys first, then
        // the accelerators get theirs, and Alt letters and F10 come last. The first that returns
        // true ends the chain.
        return menu_key(code, alt) || frame_.pre_translate_key(&frame_, code, alt) || alt_key(code, alt);
    }

public:
    // Keys of an open menu or of the bar in keyboard mode.
    bool menu_key(unsigned code, unsigned alt)
    {
        elem popup = frame_.document()->popup();
        if (popup && popup.get_element_type() == "menu")
            return popup_key(popup, code, alt);
        // A popup that is not a menu gives up only Escape to this handler; its other keys go on as
        // usual.
        if (popup && code == vk_escape) {
            close_menus();
            return true;
        }
        if (popup || !bar_mode_)
            return false;
        // A Ctrl combination ends the keyboard mode but is not consumed, so it can still act as an
        // accelerator.
        if (alt & htmlayout::CONTROL_KEY_PRESSED) {
            leave_bar();
            return false;
        }
        elem bar = frame_.menu_bar();
        switch (code) {
        case vk_left:
        case vk_right:
            if (elem next = step_from(bar, code == vk_right ? 1 : -1))
                highlight(bar, next);
            return true;
        case vk_down:
        case vk_return:
            if (elem item = current_of(bar))
                open_menu(item, true);
            return true;
        case vk_escape:
        case vk_f10: leave_bar(); return true;
        case vk_menu:
            // Alt let go alone leaves; Alt held down waits for what follows.
            if (!(alt & htmlayout::ALT_KEY_PRESSED))
                leave_bar();
            return true;
        default: break;
        }
        for (elem item : items_of(bar))
            if (key_is_letter(code, mnemonic_of(item))) {
                // The letter of a disabled item is consumed without effect, so it does not end up
                // as typing in the document.
                if (item.enabled())
                    open_menu(item, true);
                return true;
            }
        // Alt with a letter the bar does not know leaves the mode and passes the key on.
        if (alt & htmlayout::ALT_KEY_PRESSED) {
            leave_bar();
            return false;
        }
        // While the bar has the keys, anything else is swallowed here instead of reaching the
        // focused element.
        return true;
    }

    // Alt with the mnemonic of an item of the bar opens its menu; Alt let go alone or F10 put the
    // bar into keyboard mode.
    bool alt_key(unsigned code, unsigned alt)
    {
        if ((code == vk_menu && !alt) || (code == vk_f10 && !alt)) {
            elem bar = frame_.menu_bar();
            if (elem first = step_from(bar, 1)) {
                close_menus();
                highlight(bar, first);
                bar_mode_ = true;
            }
            // Consumed even when the bar has no enabled item and the mode was not entered.
            return true;
        }
        // Ctrl together with Alt is left alone, since Windows reports AltGr that way and the key
        // may be typing a character.
        if (!(alt & htmlayout::ALT_KEY_PRESSED) || (alt & htmlayout::CONTROL_KEY_PRESSED))
            return false;
        // Here a disabled item does not end the search, unlike in menu_key: a later enabled item
        // with the same letter still gets the key, and with none the key passes on.
        for (elem item : items_of(frame_.menu_bar()))
            if (key_is_letter(code, mnemonic_of(item)) && item.enabled()) {
                open_menu(item, true);
                return true;
            }
        return false;
    }

private:
    // The item of the menu bar that holds E, null outside the bar.
    elem top_item(elem e)
    {
        elem bar = frame_.menu_bar();
        // Climbs from one enclosing "li" to the next until one lies directly in the bar. For an
        // item two submenus deep that is the bar item it was opened from; for a toolbar menu the
        // climb ends in null.
        for (elem item = e.select_parent("li"); item; item = item.parent().select_parent("li"))
            if (item.parent() == bar)
                return item;
        return {};
    }

    // Forgets which bar item was open along with hiding the popups; the two must change together,
    // because open_top_ decides how popup_key reads the arrows and Escape.
    void close_menus()
    {
        open_top_ = {};
        from_bar_ = false;
        frame_.document()->hide_popups();
    }

    void leave_bar()
    {
        // Outside the keyboard mode this does nothing, not even clear a highlight; next_menu
        // depends on that when it sets the mode first.
        if (!bar_mode_)
            return;
        bar_mode_ = false;
        highlight(frame_.menu_bar(), {});
    }

    // Opens the menu of an item of the menu bar below it, in place of any other; from the keys
    // with its first item highlighted.
    void open_menu(elem item, bool by_key = false)
    {
        // Must be worked out before leave_bar, which resets bar_mode_.
        from_bar_ = by_key && bar_mode_;
        leave_bar();
        elem menu = submenu_of(item);
        frame_.document()->hide_popups();
        open_top_ = {};
        // Choosing an item that is disabled or has no menu therefore still closes whatever was
        // open, and open_top_ stays null.
        if (!menu || !item.enabled())
            return;
        frame_.track_popup_menu(menu, item);
        // Comes after track_popup_menu, which clears the menu's highlights.
        if (by_key)
            highlight(menu, step_from(menu, 1));
        open_top_ = item;
    }

    // Opens the submenu of an item of an open menu beside it, its first item highlighted.
    void open_submenu(elem item, elem sub)
    {
        highlight(item.parent(), item);
        // A highlight left from an earlier opening would make step_from go on from that item, so
        // it is cleared before the first enabled one is looked for.
        highlight(sub, {});
        highlight(sub, step_from(sub, 1));
        const htmlayout::rect r = item.get_location(htmlayout::ROOT_RELATIVE | htmlayout::BORDER_BOX);
        // The corner given is the item's upper right one, so the submenu opens beside it while the
        // parent menu stays visible.
        frame_.document()->show_popup(sub, item, {r.right, r.top}, 6);
    }

    // Runs the command of an item of an open menu or opens its submenu.
    void choose(elem item)
    {
        if (!item.enabled())
            return;
        // An item with a submenu opens it even if the item also carries a command.
        if (elem sub = submenu_of(item)) {
            open_submenu(item, sub);
        } else if (const unsigned id = command_of(item); id && frame_.ui_enabled(id)) {
            close_menus();
            post_message(&frame_, WM_COMMAND, make_wparam(id, 0), 0);
        }
    }

    // The menu of the bar next to the open one, STEP items along, round the end.
    void next_menu(int step)
    {
        elem bar = frame_.menu_bar();
        // Kept because open_menu sets from_bar_ anew, and would set it to true here because of the
        // mode forced below. The original value is put back so that Escape still knows how the
        // first menu was opened.
        const bool from_bar = from_bar_;
        // step_from counts from the highlighted item, so the open one is marked for a moment. With
        // File, Edit and Window in the bar and File open, a step of -1 goes to Window.
        highlight(bar, open_top_);
        if (elem next = step_from(bar, step); next && next != open_top_) {
            // Turns the mode on so that the leave_bar inside open_menu clears the temporary
            // highlight; outside the mode it would stay.
            bar_mode_ = true;
            open_menu(next, true);
            from_bar_ = from_bar;
        } else {
            // The bar has no other enabled item: the open menu stays and just the temporary
            // highlight goes.
            highlight(bar, {});
        }
    }

    bool popup_key(elem popup, unsigned code, unsigned alt)
    {
        auto* v = frame_.document();
        // Ctrl combinations pass by with the menu left open, so accelerators keep working.
        if (alt & htmlayout::CONTROL_KEY_PRESSED)
            return false;
        // A menu of the bar, not a submenu of one nor a menu of the toolbar.
        const bool first_level = open_top_ && v->popup_owner(popup) == open_top_;
        switch (code) {
        case vk_down:
        case vk_up:
            if (elem next = step_from(popup, code == vk_down ? 1 : -1))
                highlight(popup, next);
            return true;
        case vk_return:
            if (elem item = current_of(popup))
                choose(item);
            return true;
        // Right goes into a submenu when the highlighted item has one, else on to the next menu of
        // the bar. In a toolbar menu without submenus the key is consumed and nothing moves.
        case vk_right:
            if (elem item = current_of(popup); item && item.enabled() && submenu_of(item))
                open_submenu(item, submenu_of(item));
            else if (open_top_)
                next_menu(1);
            return true;
        // Left in a submenu closes that submenu alone; in a first-level menu it goes to the
        // previous menu of the bar.
        case vk_left:
            if (first_level)
                next_menu(-1);
            else if (open_top_)
                v->hide_popup(popup);
            return true;
        case vk_escape:
            // A submenu closes alone; a menu opened from the bar's keyboard mode goes back to it.
            if (open_top_ && !first_level) {
                v->hide_popup(popup);
            } else {
                // Copied before close_menus, which resets both open_top_ and from_bar_.
                elem top = from_bar_ ? open_top_ : elem();
                close_menus();
                if (top) {
                    highlight(frame_.menu_bar(), top);
                    bar_mode_ = true;
                }
            }
            return true;
        case vk_f10:
            if (alt)
                return false;
            close_menus();
            return true;
        case vk_menu:
            if (!(alt & htmlayout::ALT_KEY_PRESSED))
                close_menus();
            return true;
        default: break;
        }
        // A letter pressed with Alt is not looked up in the open menu but handed back; alt_key may
        // then open another menu of the bar in its place.
        return !(alt & htmlayout::ALT_KEY_PRESSED) && choose_by_key(popup, code);
    }

    // The letter of an item of the open menu runs its command or opens its submenu beside it.
    bool choose_by_key(elem menu, unsigned vk)
    {
        // The first item with the letter wins and the key is consumed even if that item is
        // disabled, in which case choose does nothing.
        for (elem item : items_of(menu))
            if (key_is_letter(vk, mnemonic_of(item))) {
                choose(item);
                return true;
            }
        return false;
    }

    // While a menu of the bar is open, pointing at another item of the bar opens that one's.
    bool switch_menu(elem target)
    {
        // open_top_ alone is not enough, since the popup may have been hidden without this
        // handler; a popup must really be showing.
        if (!open_top_ || !frame_.document()->popup())
            return false;
        elem item = top_item(target);
        // The last test lets through targets whose nearest menu is the bar itself, so pointing at
        // something inside an item's drop-down does not count as pointing at the item.
        if (!item || item == open_top_ || target.select_parent("menu") != frame_.menu_bar())
            return false;
        open_menu(item);
        return true;
    }

    // The item of the bar whose menu is open; null when nothing is open or the open popup does not
    // belong to the bar.
    elem open_top_;
    // Set by a press on the bar and used up by the release that follows.
    bool closed_by_press_ = false;
    bool bar_mode_ = false; // the bar takes the keys, an item highlighted, no menu open
    bool from_bar_ = false; // the open menu was opened from that mode
    frame_window& frame_;
};

// Keys pressed in the child's document, or in the document of a window inside it (an editor),
// go to the frame's accelerators and menus first. The frame's filter sees them as keys of the
// window whose document has the focus, so a focused element there may take them before the
// accelerators.
class mdi_child::keys : public htmlayout::event_handler {
public:
    // SOURCE is the child itself or a window inside it. It is held by reference and may go first,
    // so attach checks that it still exists.
    keys(mdi_child& c, window& source) : child_(c), source_(source) {}
    ~keys() override { *alive_ = false; }

    void attach()
    {
        if (!is_window(&source_))
            return;
        htmlayout::view* v = source_.document();
        // Returns when this root already has the handler; a second attachment would handle a key
        // twice.
        if (!v || !v->root() || v->root() == root_)
            return;
        root_ = v->root();
        root_.attach_event_handler(this, htmlayout::HANDLE_KEY);
    }

protected:
    bool on_key(elem, elem, unsigned cmd, unsigned code, unsigned alt) override
    {
        // The frame may be closed before the child, so it is checked at each key.
        if (cmd != (htmlayout::KEY_DOWN | htmlayout::SINKING) || !is_window(child_.frame_))
            return false;
        // The filter gets the source window, not the frame, so that it can tell which document has
        // the focus. Here the filter comes before the menu keys, the reverse of the order in the
        // frame's own handler.
        return child_.frame_->pre_translate_key(&source_, code, alt) || child_.frame_->menu_key(code, alt);
    }
    // A document loaded into the window replaces the root: the keys follow the new one.
    void detached(elem he) override
    {
        if (he != root_)
            return;
        // Forgets the old root so that attach will not take the handler as in place. Attaching is
        // posted, so it runs after the load that is replacing the document.
        root_ = {};
        later();
    }

public:
    // Attaches once the current work is done (a window just created loads its document then).
    void later()
    {
        // The posted work may run after this object is gone. It therefore tests the weak pointer
        // first, and reads child_ or calls attach only when the shared flag still exists.
        boost::asio::post(ui::get().io(), [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired() && is_window(&child_))
                attach();
        });
    }

private:
    mdi_child& child_;
    window& source_;
    elem root_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

mdi_child::mdi_child() = default;

void mdi_child::show_title(const std::wstring& title)
{
    // Listeners hear of real changes alone; update_window_menu calls this for each child on every
    // pass, mostly with the same title. An empty title means the window's own text is enough.
    if (title == shown_title_)
        return;
    shown_title_ = title;
    ui::get().notify([&](window_listener& l) { l.changed(*this, window_change::text); });
}

void mdi_child::take_keys_of(window& inner)
{
    keys_.push_back(std::make_unique<keys>(*this, inner));
    keys_.back()->later();
}

mdi_child::~mdi_child()
{
    // Done here because virtual calls from a base destructor no longer reach this class's
    // do_message, and the frame would then keep a pointer to a dead child in z_order_.
    destroy();
}

std::intptr_t mdi_child::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    // The frame drops the child from its order, and activates the next one, before the base class
    // handles the message.
    if (msg == WM_DESTROY && is_window(frame_))
        frame_->child_destroyed(*this);
    return window::do_message(msg, wparam, lparam);
}

void mdi_child::create_child(frame_window& f, const std::wstring& title)
{
    if (is_created())
        return;
    frame_ = &f;
    // Read before the new child is added, because child_created puts it at the end of z_order_,
    // where mdi_active looks. A child made while the active one is maximised starts maximised too.
    HWND before = f.mdi_active();
    const bool maximise = before && before->get_placement().show_cmd == SW_SHOWMAXIMIZED;
    create(&f, title, true);
    document()->load_html("<html><body></body></html>");
    keys_.push_back(std::make_unique<keys>(*this, *this));
    // Attached at once instead of later, since the document has just been loaded. A subsequent
    // load is followed through detached.
    keys_.back()->attach();
    f.child_created(*this);
    show(maximise ? SW_SHOWMAXIMIZED : SW_SHOW);
    f.mdi_activate(this);
    if (maximise)
        f.mdi_maximize(this);
}

frame_window::frame_window() = default;

frame_window::~frame_window()
{
    destroy();
}

void frame_window::create_frame(const std::wstring& title)
{
    if (is_created())
        return;
    create(nullptr, title);
    // The markup must be in place before the handler is attached: loading a document replaces the
    // root, and a handler attached earlier would be lost with it.
    document()->load_html(frame_html);
    events_ = std::make_unique<events>(*this);
    element().attach_event_handler(events_.get(), htmlayout::HANDLE_MOUSE | htmlayout::HANDLE_KEY);
    move({0, 0, 1000, 700});
}

std::wstring frame_window::do_get_text() const
{
    return window::do_get_text();
}

elem frame_window::menu_bar()
{
    return element().find_first("menu.menubar");
}
elem frame_window::toolbar()
{
    return element().find_first("div.toolbar");
}

bool frame_window::set_menu(platform::sys::module_handle module, unsigned id)
{
    const std::string html = resource_text(module, "MENU", id);
    // A missing or empty resource leaves the present menu untouched.
    if (html.empty())
        return false;
    set_menu_html(html);
    return true;
}

void frame_window::set_menu_html(std::string_view html)
{
    std::string inner = body_of(html);
    // A resource that is one <menu> element gives its items to the bar.
    elem bar = menu_bar();
    bar.set_html(inner);
    if (bar.children_count() == 1 && bar.child(0).get_element_type() == "menu") {
        // Copied into a string first, because setting the bar's markup removes the element it is
        // read from.
        std::string items = bar.child(0).get_html(false);
        bar.set_html(items);
    }
    // The new markup has no window list yet. If the old key stayed and the children were
    // unchanged, update_window_menu would see nothing to do and the list would be missing.
    window_menu_.clear();
    update_ui();
}

bool frame_window::set_toolbar(platform::sys::module_handle module, unsigned id)
{
    const std::string html = resource_text(module, "TOOLBAR", id);
    if (html.empty())
        return false;
    // Its pictures are "res:" resources of the same module.
    resources_ = std::make_unique<module_resources>(module);
    // The document is given a plain pointer, so resources_ keeps the object alive. It is set
    // before the markup, whose pictures are fetched through it.
    document()->set_host(resources_.get());
    set_toolbar_html(html);
    return true;
}

void frame_window::set_toolbar_html(std::string_view html)
{
    toolbar().set_html(body_of(html));
    update_ui();
}

bool frame_window::translate_accelerator(unsigned vk, unsigned modifiers)
{
    auto id = accel_.find(vk, modifiers);
    if (!id)
        return false;
    // A disabled command still consumes its key, so the key does not reach the document as typing.
    // The 1 in the high word marks the command as coming from an accelerator, where a menu sends
    // 0.
    if (ui_enabled(*id))
        post_message(this, WM_COMMAND, make_wparam(*id, 1), 0);
    return true;
}

bool frame_window::menu_key(unsigned vk, unsigned modifiers)
{
    // Before create_frame there is no handler and no key is taken. The children call this for keys
    // typed in their documents, so menus work whichever window has the focus.
    return events_ && (events_->menu_key(vk, modifiers) || events_->alt_key(vk, modifiers));
}

std::vector<rebar_band> frame_window::bands()
{
    std::vector<rebar_band> out;
    elem rebar = element().find_first("div.rebar");
    for (unsigned i = 0; rebar && i < rebar.children_count(); ++i) {
        elem b = rebar.child(i);
        if (!b.has_attribute("band"))
            continue;
        rebar_band band{static_cast<unsigned>(b.get_attribute_int("band")), b.has_attribute("newrow"),
                        b.get_attribute_int("bandwidth")};
        // The width the screen gave the band, else the one it was given.
        if (b.get_node()->has_box)
            band.width = b.get_location(htmlayout::ROOT_RELATIVE | htmlayout::BORDER_BOX).width();
        out.push_back(band);
    }
    return out;
}

void frame_window::move_band(unsigned from, unsigned to)
{
    elem rebar = element().find_first("div.rebar");
    auto all = rebar.find_all("[band]");
    // FROM and TO count the bands as bands() lists them; equal or out-of-range values change
    // nothing.
    if (from >= all.size() || to >= all.size() || from == to)
        return;
    // index() turns the place among the bands into the place among the rebar's children, which is
    // what insert takes.
    rebar.insert(all[from], all[to].index());
}

void frame_window::set_band(unsigned index, const rebar_band& band)
{
    auto all = element().find_first("div.rebar").find_all("[band]");
    if (index >= all.size())
        return;
    elem b = all[index];
    b.set_attribute("band", std::to_wstring(band.id));
    // An empty value sets the attribute, null removes it; the style sheet tests only whether it is
    // there.
    b.set_attribute("newrow", band.new_row ? L"" : nullptr);
    // Zero or a negative width takes away both the stored width and the style, so the band goes
    // back to the size of its content. A width of 240 gives "min-width: min(240px, 100%)".
    const int width = std::max(0, band.width);
    b.set_attribute("bandwidth", width ? std::to_wstring(width).c_str() : nullptr);
    // At least that wide (within the frame), wider when its content grows.
    b.set_attribute("style", width ? (L"min-width: min(" + std::to_wstring(width) + L"px, 100%)").c_str() : nullptr);
}

void frame_window::set_status_panes(unsigned count)
{
    elem bar = element().find_first("div.statusbar");
    auto panes = bar.find_all("span.pane");
    // Adds what is missing and then removes the surplus: going from one pane to three creates
    // panes 1 and 2.
    for (unsigned i = static_cast<unsigned>(panes.size()); i < count; ++i) {
        elem p = elem::create("span");
        bar.append(p);
        p.set_attribute("class", L"pane");
        p.set_attribute("pane", std::to_wstring(i));
    }
    for (unsigned i = count; i < panes.size(); ++i)
        if (i > 0)
            panes[i].destroy();
}

void frame_window::set_pane_text(unsigned pane, const std::wstring& text)
{
    // Text that is already shown is not set again, so frequent calls leave the document alone. A
    // pane that does not exist is ignored.
    if (elem p = element().find_first("div.statusbar span[pane='" + std::to_string(pane) + "']"); p && p.text() != text)
        p.set_text(text);
}

std::wstring frame_window::pane_text(unsigned pane)
{
    elem p = element().find_first("div.statusbar span[pane='" + std::to_string(pane) + "']");
    return p ? p.text() : std::wstring();
}

void frame_window::set_simple_status(bool simple)
{
    element().find_first("div.statusbar").set_attribute("simple", simple ? L"" : nullptr);
}

bool frame_window::simple_status()
{
    return element().find_first("div.statusbar").has_attribute("simple");
}

void frame_window::ui_enable(unsigned id, bool on)
{
    // Only recorded here; elements change at the next update_ui, while ui_enabled sees the new
    // value at once.
    states_[id].enabled = on;
}
void frame_window::ui_set_check(unsigned id, bool on)
{
    states_[id].checked = on;
}
void frame_window::ui_set_text(unsigned id, const std::wstring& text)
{
    states_[id].text = text;
}

bool frame_window::ui_enabled(unsigned id) const
{
    auto it = states_.find(id);
    // A command nobody has set a state for counts as enabled, and below as unchecked.
    return it == states_.end() || it->second.enabled;
}

bool frame_window::ui_checked(unsigned id) const
{
    auto it = states_.find(id);
    return it != states_.end() && it->second.checked;
}

void frame_window::update_window_menu()
{
    elem cascade = menu_bar().find_first("li[command='" + std::to_string(window_cascade_id) + "']");
    // Without the cascade command the menu has no window list, and the children's titles are left
    // as they are too.
    if (!cascade)
        return;
    elem menu = cascade.parent();
    // The children in the order they were made, as a window menu numbers them; windows that show
    // the same text are told apart, in the list and in their own title bars.
    std::vector<window_name> names;
    const std::vector<HWND> children = mdi_children();
    HWND active = mdi_active();
    std::size_t checked = 0;
    for (HWND c : children) {
        // The active child's place counted from 1, which stays 0 when there is no active child or
        // it lies beyond the listed ones.
        if (c == active && names.size() < max_listed_windows)
            checked = names.size() + 1;
        // The cast is sound because mdi_children returns objects of this class only.
        names.push_back(static_cast<mdi_child*>(c)->list_name());
    }
    std::vector<std::wstring> distinct = distinct_names(names);
    // Runs for all children, before the list is cut to the nine shown in the menu. An empty title
    // is passed where the plain text is already unique.
    for (std::size_t i = 0; i < children.size(); ++i)
        static_cast<mdi_child*>(children[i])->show_title(distinct[i] == names[i].text ? std::wstring() : distinct[i]);
    distinct.resize(std::min(distinct.size(), max_listed_windows));
    std::vector<std::wstring> items;
    for (const std::wstring& name : distinct) {
        std::wstring title;
        // Doubles each "&" so that it shows as a character and mnemonic_of steps over it: "R&D" as
        // the second window becomes "&2 R&&D".
        for (wchar_t ch : name)
            title += ch == L'&' ? std::wstring(L"&&") : std::wstring(1, ch);
        items.push_back(L"&" + std::to_wstring(items.size() + 1) + L" " + title);
    }
    // The whole visible state of the list in one string, the checked place and then the texts. If
    // it equals the last one the menu is left alone, which also keeps a highlight in an open menu.
    std::wstring key = std::to_wstring(checked);
    for (const auto& t : items)
        key += L'\n' + t;
    if (key == window_menu_)
        return;
    window_menu_ = key;
    // Goes from the end so that removing an item does not shift the indexes still to be visited.
    // The class marks what this method added; the menu's own items stay.
    for (unsigned i = menu.children_count(); i-- > 0;)
        if (elem old = menu.child(i); old.get_attribute("class") == L"window-list")
            old.destroy();
    if (items.empty())
        return;
    elem line = elem::create("hr");
    menu.append(line);
    line.set_attribute("class", L"window-list");
    for (std::size_t i = 0; i < items.size(); ++i) {
        elem item = elem::create("li", items[i]);
        menu.append(item);
        item.set_attribute("class", L"window-list");
        // The id encodes the place among the children, and do_message turns it back into a child
        // by the same order from mdi_children.
        item.set_attribute("command", std::to_wstring(first_mdi_child_id + static_cast<int>(i)));
        if (i + 1 == checked)
            item.set_state(htmlayout::STATE_CHECKED);
    }
}

void frame_window::update_ui()
{
    if (!is_created())
        return;
    // Comes first so that the state loop below runs over the finished menu.
    update_window_menu();
    for (const auto& [id, s] : states_)
        for (elem e : element().find_all("[command='" + std::to_string(id) + "']")) {
            e.set_state(s.enabled ? 0u : unsigned(htmlayout::STATE_DISABLED),
                        s.enabled ? unsigned(htmlayout::STATE_DISABLED) : 0u);
            e.set_state(s.checked ? unsigned(htmlayout::STATE_CHECKED) : 0u,
                        s.checked ? 0u : unsigned(htmlayout::STATE_CHECKED));
            // Setting the text replaces the content, so an item with child elements, such as a
            // submenu, keeps its own; buttons are not renamed either.
            if (s.text && e.get_element_type() == "li" && e.children_count() == 0)
                e.set_text(*s.text);
        }
}

void frame_window::track_popup_menu(elem menu, elem anchor)
{
    if (!menu)
        return;
    // A menu opens without the highlight it had when it was last closed.
    highlight(menu, {});
    if (anchor) {
        const htmlayout::rect r = anchor.get_location(htmlayout::ROOT_RELATIVE | htmlayout::BORDER_BOX);
        document()->show_popup(menu, anchor, {r.left, r.bottom}, 2);
    } else {
        menu.show_popup_at({0, 0});
    }
}

std::vector<std::wstring> distinct_names(const std::vector<window_name>& names)
{
    std::vector<std::wstring> out;
    for (const window_name& n : names) {
        std::vector<const window_name*> same;
        // Compares addresses, not values, so two windows with the same data still count as alike
        // and get told apart by number.
        for (const window_name& o : names)
            if (&o != &n && o.text == n.text)
                same.push_back(&o);
        std::wstring text = n.text;
        // Drops the others this part tells apart; true when it told any.
        auto tell = [&same](auto differs) { return std::erase_if(same, differs) > 0; };
        // The erasing happens even when this window has no file: it then stays without a suffix,
        // since the others carry theirs. With texts "A" and files x, x and y, the third becomes "A
        // - y" and the first two go on to the next steps.
        if (tell([&n](const window_name* o) { return o->file != n.file; }) && !n.file.empty())
            text += L" - " + n.file;
        // The kind is added only if it separates this window from at least one that the file left
        // alike.
        if (!same.empty() && tell([&n](const window_name* o) { return o->kind != n.kind; }))
            text += L" (" + n.kind + L")";
        // Its place among the windows still alike, in the order they were made.
        if (!same.empty())
            text += L" ("
                    + std::to_wstring(
                        1 + std::ranges::count_if(same, [&n](const window_name* o) { return o->number < n.number; }))
                    + L")";
        out.push_back(std::move(text));
    }
    return out;
}

std::vector<HWND> frame_window::mdi_children() const
{
    std::vector<HWND> out;
    for (HWND c : children())
        if (dynamic_cast<mdi_child*>(c))
            out.push_back(c);
    return out;
}

HWND frame_window::mdi_active() const
{
    // The last entry of z_order_ is the active child; the rest follow backwards from most to least
    // recently active.
    return z_order_.empty() ? nullptr : z_order_.back();
}

void frame_window::child_created(mdi_child& c)
{
    // The counter just goes up and does not reuse the number of a closed child, so distinct_names
    // keeps the order of creation.
    c.number_ = ++children_made_;
    z_order_.push_back(&c);
    const rect client = mdi_client_rect();
    // Each child starts 24 further right and down than the one before and takes two thirds of the
    // area. In an area of 900 by 600 the third child gets {48, 48, 648, 448}.
    const int offset = static_cast<int>(z_order_.size() - 1) * 24;
    c.move({client.left + offset, client.top + offset, client.left + offset + client.width() * 2 / 3,
            client.top + offset + client.height() * 2 / 3});
}

void frame_window::child_destroyed(mdi_child& c)
{
    // Removed first, so that mdi_active gives the child that was active before this one and not
    // the one being destroyed.
    std::erase(z_order_, &c);
    if (HWND next = mdi_active())
        mdi_activate(next);
}

void frame_window::mdi_activate(HWND child)
{
    auto* c = dynamic_cast<mdi_child*>(child);
    // A null pointer, another kind of window or the child of a different frame is ignored.
    if (!c || c->frame() != this || !is_window(child))
        return;
    // Read before z_order_ is rearranged; afterwards the last entry is the child itself.
    HWND old = mdi_active();
    std::erase(z_order_, c);
    z_order_.push_back(c);
    if (old && old != child)
        old->send(WM_ACTIVATE, 0, reinterpret_cast<std::intptr_t>(child));
    child->send(WM_ACTIVATE, 1, reinterpret_cast<std::intptr_t>(old));
    ui::get().notify([&](window_listener& l) { l.changed(*child, window_change::focus); });
}

void frame_window::mdi_maximize(HWND child)
{
    if (!is_window(child))
        return;
    // Changes the show command alone and writes the rest back, so the position to return to on
    // restore is kept.
    placement p = child->get_placement();
    p.show_cmd = SW_SHOWMAXIMIZED;
    child->set_placement(p);
}

void frame_window::mdi_restore(HWND child)
{
    if (!is_window(child))
        return;
    placement p = child->get_placement();
    p.show_cmd = SW_SHOWNORMAL;
    child->set_placement(p);
}

rect frame_window::mdi_client_rect() const
{
    // The size the screen gave the area, else the frame less its bars.
    if (auto* self = const_cast<frame_window*>(this); self->is_created())
        if (elem client = self->element().find_first("div.mdi-client"); client && client.get_node()->has_box) {
            const htmlayout::rect box = client.get_location(htmlayout::ROOT_RELATIVE | htmlayout::BORDER_BOX);
            return {0, 0, box.width(), box.height()};
        }
    // Used before the first layout, when the area has no box yet. A frame of 1000 by 700 gives {0,
    // 0, 1000, 620}, and a frame lower than 80 gives height 0 instead of a negative one.
    const rect r = window_rect();
    return {0, 0, r.width(), std::max(0, r.height() - 80)};
}

void frame_window::mdi_cascade()
{
    const rect client = mdi_client_rect();
    int i = 0;
    // Goes from the least recently active to the active child, so the active one lies furthest
    // along. Nothing called in this loop may activate a child, since mdi_activate rearranges the
    // very vector being walked.
    for (auto* c : z_order_) {
        mdi_restore(c);
        const int offset = i++ * 24;
        c->move({client.left + offset, client.top + offset, client.left + offset + client.width() * 2 / 3,
                 client.top + offset + client.height() * 2 / 3});
    }
}

void frame_window::mdi_tile(bool horizontal)
{
    const rect client = mdi_client_rect();
    // In the order of the window list.
    const std::vector<HWND> children = mdi_children();
    // With no children the loop does not run, so the divisions by n below are not reached with 0.
    const int n = static_cast<int>(children.size());
    for (int i = 0; i < n; ++i) {
        HWND c = children[static_cast<std::size_t>(i)];
        mdi_restore(c);
        if (horizontal) {
            // Rows over the full width: three children in a height of 500 get 166 each, and the
            // remaining 2 stay free at the bottom.
            const int h = client.height() / n;
            c->move({client.left, client.top + i * h, client.right, client.top + (i + 1) * h});
        } else {
            const int w = client.width() / n;
            c->move({client.left + i * w, client.top, client.left + (i + 1) * w, client.bottom});
        }
    }
}

void frame_window::command(unsigned id)
{
    // Without an active child the command is dropped.
    if (HWND a = mdi_active())
        a->send(WM_COMMAND, make_wparam(id, 0), 0);
}

std::intptr_t frame_window::do_message(unsigned msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    if (msg == WM_COMMAND) {
        const int id = static_cast<int>(loword(wparam));
        const auto children = mdi_children();
        // The range ends at the present number of children, more than the nine listed. The command
        // was posted, so the children are counted now; an id past the end is treated as an
        // ordinary command.
        if (id >= first_mdi_child_id && id < first_mdi_child_id + static_cast<int>(children.size())) {
            mdi_activate(children[static_cast<std::size_t>(id - first_mdi_child_id)]);
            // Moves the check mark in the window list to the child just activated.
            update_ui();
            return 0;
        }
        command(loword(wparam));
        return 0;
    }
    return window::do_message(msg, wparam, lparam);
}

} // namespace platform::win
