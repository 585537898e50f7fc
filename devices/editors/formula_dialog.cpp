/*
 * Keeps the formula under edit in the page itself: the option elements of the bracket lists are
 * the operands, and nothing is mirrored in members. do_init looks up the controls and fills the
 * lists from the family's virtuals. Buttons, double clicks and drops then copy or destroy options,
 * and update_buttons follows each such edit. While is_sync holds, an edit of one bracket is
 * repeated in the other, matched by the option's "value" attribute. Closing with "OK" has read
 * turn the options into numbers for do_take; any other ending leaves the family's data as it was.
 */
#include "editors/formula_dialog.hpp"

#include "common/window_utility.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/page_resources.hpp"
#include "editors/panel_fields.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit {

namespace {

void append_item(const hl::element& list, const formula_item& item, unsigned at)
{
    hl::element o = hl::element::create("option", item.text);
    o.set_attribute("value", std::to_wstring(item.value));
    if (item.active)
        o.set_attribute("active", L"");
    if (item.active && item.normal_font)
        o.set_attribute("normal_font", L"");
    // The list is const here, so a temporary copy of the handle, which refers to the same page
    // element, does the insertion. An index past the end is cut to the end.
    hl::element(list).insert(o, std::min(at, list.children_count()));
    set_element_state(o, hl::STATE_CHECKED, item.checked);
}

void fill(const hl::element& list, const std::vector<formula_item>& items)
{
    hl::element(list).clear();
    for (const formula_item& item : items)
        append_item(list, item, list.children_count());
    hl::element(list).update();
}

} // namespace

formula_dialog::formula_dialog(platform::win::HWND parent, std::wstring title)
    : dialog(parent, nullptr), title_(std::move(title))
{}

bool formula_dialog::edit()
{
    // 1 is the result that on_event also tests before it calls do_take, so true means the brackets
    // have already been handed over.
    return show_modal_url("res:formula_editor.html") == 1;
}

// Order matters: the handles come first, then brackets_, which bounds the later loops, then the
// kind select, whose value fill_source reads, and last the buttons, which depend on the filled
// lists.
void formula_dialog::do_init(hl::element root)
{
    if (hl::element title = root.find_first("title"))
        title.set_text(title.text() + L" \"" + title_ + L"\"");
    chan_sel_ = root.find_first("[name='chan_sel']");
    chans_ = root.find_first("[name='chans']");
    sync_box_ = root.find_first("[name='sync']");
    clear_ = root.find_first("[name='clear']");
    active_only_ = root.find_first("#active_only");
    for (unsigned b = 0; b < 2; ++b) {
        const std::string n = std::to_string(b + 1);
        br_[b] = root.find_first("[name='br" + n + "']");
        add_[b] = root.find_first("[name='add" + n + "']");
        del_[b] = root.find_first("[name='del" + n + "']");
    }
    const std::vector<std::wstring> captions = do_brackets();
    // The upper limit matches the two-element arrays br_, add_ and del_: three captions would
    // still give 2 brackets.
    brackets_ = unsigned(std::clamp<std::size_t>(captions.size(), 1, 2));
    // The style sheet shows the second bracket, "sync" and the inversion marks by these.
    if (hl::element body = root.find_first("body")) {
        body.set_attribute("brackets", std::to_wstring(brackets_));
        if (do_inversion())
            body.set_attribute("inversion", L"");
    }
    for (unsigned b = 0; b < brackets_; ++b)
        if (hl::element legend = root.find_first("[name='bracket" + std::to_string(b + 1) + "'] > legend"))
            legend.set_text(captions[b]);
    hl::element kinds = options_of(chan_sel_);
    kinds.clear();
    const std::vector<std::wstring> groups = do_groups();
    // The option's value is the group's own index, not its place in the select. With captions "A",
    // "", "C" the select offers 0 and 2, and do_group still gets the number the family knows.
    for (unsigned g = 0; g < groups.size(); ++g)
        if (!groups[g].empty())
            append_option(kinds, groups[g], int(g), false, false);
    set_control_value(chan_sel_, hl::value(0));
    set_element_state(sync_box_, hl::STATE_CHECKED, sync_);
    hl::element(chans_).attach_event_handler(this, hl::HANDLE_MOUSE);
    for (unsigned b = 0; b < brackets_; ++b) {
        hl::element(br_[b]).attach_event_handler(this, hl::HANDLE_MOUSE);
        fill(br_[b], do_bracket(b));
    }
    fill_source();
    update_buttons();
}

// A select without a readable number, or with a negative one, counts as group 0.
void formula_dialog::fill_source()
{
    fill(chans_, do_group(unsigned(std::max(0, int_value(chan_sel_, 0)))));
}

hl::element formula_dialog::find_in(unsigned b, const std::wstring& value) const
{
    // The drop marker is only a placeholder during a drag. Counting it would make a bracket seem
    // to hold an operand that has not been dropped yet.
    for (const hl::element& o : br_[b].find_all("option"))
        if (!o.get_state(hl::STATE_DROP_MARKER) && o.get_attribute("value") == value)
            return o;
    return {};
}

// Must run after anything that changes a list, its current option or the group. "Add" needs a
// current channel the bracket does not hold yet; "delete" needs a current operand with a value of
// 0 or more, and a missing value reads as -1.
void formula_dialog::update_buttons()
{
    const hl::element current = chans_.find_first("option:current");
    for (unsigned b = 0; b < brackets_; ++b) {
        enable(add_[b], chans_.find_first("option") && current && !find_in(b, current.get_attribute("value")));
        const hl::element mine = br_[b].find_first("option:current");
        enable(del_[b], mine && mine.get_attribute_int("value", -1) >= 0);
    }
}

void formula_dialog::insert_copy(unsigned b, const hl::element& option, unsigned at)
{
    if (find_in(b, option.get_attribute("value")))
        return;
    hl::element copy = option.clone();
    // The clone brings along the state of its source. Clearing it makes the new operand start not
    // inverted and not current, and find_in would skip it if it still counted as a drop marker.
    copy.set_state(0, hl::STATE_CURRENT | hl::STATE_CHECKED | hl::STATE_DROP_MARKER | hl::STATE_DRAG_SOURCE);
    br_[b].insert(copy, std::min(at, br_[b].children_count()));
    br_[b].update();
}

// Each insert_copy does its own duplicate test, so with sync on an operand missing from just one
// bracket is added there and the other stays unchanged.
void formula_dialog::add(unsigned b)
{
    const hl::element current = chans_.find_first("option:current");
    if (!current || current.get_attribute_int("value", -1) < 0)
        return;
    insert_copy(b, current, br_[b].children_count());
    // is_sync holds only with two brackets, which is what makes 1 - b a valid index here and
    // elsewhere.
    if (is_sync())
        insert_copy(1 - b, current, br_[1 - b].children_count());
}

void formula_dialog::remove(unsigned b)
{
    hl::element current = br_[b].find_first("option:current");
    if (!current || current.get_attribute_int("value", -1) < 0)
        return;
    // The value is taken before destroy, since it is the only key to the twin in the other
    // bracket.
    const std::wstring value = current.get_attribute("value");
    current.destroy();
    br_[b].update();
    if (is_sync())
        if (hl::element other = find_in(1 - b, value)) {
            other.destroy();
            br_[1 - b].update();
        }
}

// The result has one entry per bracket, empty ones included, with operands in list order. Options
// with a negative or missing value are left out, and without inversion marks each flag is false
// whatever the option's state.
std::vector<formula_terms> formula_dialog::read() const
{
    std::vector<formula_terms> out(brackets_);
    const bool inversion = do_inversion();
    for (unsigned b = 0; b < brackets_; ++b)
        for (const hl::element& o : br_[b].find_all("option")) {
            const int v = o.get_attribute_int("value", -1);
            if (v >= 0)
                out[b].emplace_back(v, inversion && o.get_state(hl::STATE_CHECKED));
        }
    return out;
}

bool formula_dialog::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED) {
        if (target == chan_sel_)
            fill_source();
        if (target == chan_sel_ || target == chans_ || target == br_[0] || (br_[1] && target == br_[1])) {
            update_buttons();
            return true;
        }
    }
    if (cmd == hl::BUTTON_CLICK) {
        if (sync_box_ && target == sync_box_) {
            // Switching sync on does not merge the brackets: differences already there stay, and
            // only later edits go to both.
            sync_ = is_checked(sync_box_);
            update_buttons();
            return true;
        }
        if (clear_ && target == clear_) {
            if (confirm(platform::win::window_of(clear_), L"Очистить формулу?", L"Редактирование формулы")) {
                // Both brackets are emptied whether sync is on or not.
                for (unsigned b = 0; b < brackets_; ++b) {
                    br_[b].clear();
                    br_[b].update();
                }
                update_buttons();
            }
            return true;
        }
        for (unsigned b = 0; b < brackets_; ++b) {
            if (add_[b] && target == add_[b]) {
                add(b);
                update_buttons();
                return true;
            }
            if (del_[b] && target == del_[b]) {
                remove(b);
                update_buttons();
                return true;
            }
        }
        if (active_only_ && target == active_only_) {
            // Only an attribute of the list changes; the options stay in it, so bracket contents
            // and read are unaffected.
            chans_.set_attribute("active_only", is_checked(active_only_) ? L"true" : L"false");
            chans_.update();
            return true;
        }
    }
    // "OK" takes the brackets while the page is still there.
    const bool ended = dialog::on_event(he, target, cmd, reason);
    // The base handler runs first because result() is tested after it; the click must also have
    // ended the dialog.
    if (ended && cmd == hl::BUTTON_CLICK && result() == 1)
        do_take(read());
    return ended;
}

bool formula_dialog::handle_mouse(hl::element he, hl::mouse_params& p)
{
    // An event passes down to its target and then back up; skipping the way down keeps one click
    // from being handled twice.
    if (p.cmd & hl::SINKING)
        return false;
    // A double click goes to the first bracket, and to the second only in sync. The copy aims at
    // the channel's own index: channel 5 put into a bracket of two operands lands at index 2, the
    // end.
    if (p.cmd == hl::MOUSE_DCLICK && he == chans_) {
        if (const hl::element current = chans_.find_first("option:current")) {
            const unsigned at = unsigned(current.index());
            insert_copy(0, current, at);
            if (is_sync())
                insert_copy(1, current, at);
        }
        update_buttons();
        return true;
    }
    if (p.cmd != (hl::MOUSE_UP | hl::DRAGGING) || !p.dragging)
        return false;
    const std::wstring value = p.dragging.get_attribute("value");
    if (he == chans_) {
        // A bracket operand dropped back on the channels leaves its bracket (both in step).
        for (unsigned b = 0; b < brackets_; ++b)
            if (p.dragging.parent() == br_[b]) {
                hl::element(p.dragging).destroy();
                br_[b].update();
                if (is_sync())
                    if (hl::element other = find_in(1 - b, value)) {
                        other.destroy();
                        br_[1 - b].update();
                    }
            }
        update_buttons();
        return true;
    }
    for (unsigned b = 0; b < brackets_; ++b) {
        if (he != br_[b])
            continue;
        const hl::element marker = br_[b].find_first("option:drop-marker");
        if (marker) {
            bool twice = false;
            // The marker and the dragged option are left out of the search, so moving an operand
            // within its bracket is not taken for a duplicate.
            for (const hl::element& o : br_[b].find_all("option"))
                if (o != marker && o != p.dragging && o.get_attribute("value") == value)
                    twice = true;
            if (twice) {
                hl::element(marker).destroy();
            } else {
                // The marker itself stays as the new operand at the place of the drop, no longer
                // current or inverted.
                hl::element(marker).set_state(0, hl::STATE_CURRENT | hl::STATE_CHECKED);
                // An operand dragged over from the other bracket is not copied back into the
                // bracket it came from.
                if (is_sync() && p.dragging.parent() != br_[1 - b])
                    insert_copy(1 - b, marker, unsigned(marker.index()));
            }
        }
        update_buttons();
        return true;
    }
    return false;
}

std::optional<std::string> formula_dialog::do_load_data(hl::view&, const std::string& url)
{
    return load_page_resource(this_module(), url);
}

bool formula_dialog::do_attach_behavior(hl::view&, hl::attach_request& r)
{
    return kit::attach_behavior(r);
}

} // namespace kit
