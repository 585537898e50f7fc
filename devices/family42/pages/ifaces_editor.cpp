/*
 * Edits the groups of channels shown on the indicator: their count, and the name, size and
 * channels of the selected one. A changed count goes into the device at once, while the panel's
 * contents reach it only through apply_item(). Keys of the list are group indices, and index_of()
 * is the one gate that turns a key into an index, so in a cabinet no group can be shown, applied,
 * copied or pasted. update_states() rebuilds the channel menus and has to run before channels are
 * selected in them.
 */
#include "family42/pages/ifaces_editor.hpp"

#include "common/device.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/pages/channel_options.hpp"
#include "family42/profile.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <utility>

namespace kit::family42 {

ifaces_editor::ifaces_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl2", ".view"),
      dev_(dev),
      model_(model_of(dev)),
      count_(root.find_first("[name='count']")),
      expl_(root.find_first(".expl2")),
      message_(root.find_first("[name='message']")),
      editor_(root.find_first(".editor")),
      pos_(root.find_first("[name='pos']")),
      item_count_(root.find_first("[name='item_count']")),
      items_(root.find_all("[name='data'] [name='item']"))
{
    // A type without a cabinet has no notice.
    if (message_ && !(model_.profile().image && model_.profile().image->mount))
        message_.destroy();
    attach_input_behavior(count_);
    // The loops copy element handles, not elements: the handler is attached to the page's own
    // controls, and the destructor takes it off the same ones.
    for (hl::element e : {count_, item_count_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (hl::element e : items_)
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

ifaces_editor::~ifaces_editor()
{
    for (hl::element e : items_)
        e.detach_event_handler(this);
    for (hl::element e : {item_count_, count_})
        e.detach_event_handler(this);
}

iface_groups& ifaces_editor::groups() const
{
    // The cast is to a reference, so a device that is no iface_host raises std::bad_cast here
    // instead of giving null.
    return dynamic_cast<iface_host&>(dev_).ifaces();
}

int ifaces_editor::index_of(const hl::value& key) const
{
    if (!key.is_int() || model_.in_cabinet())
        return -1;
    const int i = key.get(-1);
    // With three groups the keys 0 to 2 pass and 3 gives -1, as does a key left over from before
    // the count was lowered.
    return i >= 0 && unsigned(i) < groups().size() ? i : -1;
}

void ifaces_editor::show_report()
{
    show_unit_report(view_, dev_, groups());
}

void ifaces_editor::fill_list()
{
    const bool cabinet = model_.in_cabinet();
    show_block(expl_, !cabinet);
    if (message_)
        show_block(message_, cabinet);
    set_control_value(count_, hl::value(int(groups().size())));
    hl::element(nav_).clear();
    // The option's key is the index in the group list, the form index_of() expects back.
    for (unsigned i = 0; i < groups().size(); ++i)
        append_option(nav_, groups()[i].name(), int(i), true, false);
    // With no group left the panel has nothing to show, and the current key must not go on naming
    // a group that is gone.
    if (groups().empty()) {
        show_block(editor_, false);
        forget_current();
    }
}

bool ifaces_editor::has_item(const hl::value& key)
{
    return index_of(key) >= 0;
}

void ifaces_editor::show_group(const iface_groups::group& g)
{
    show_block(editor_, true);
    set_control_value(pos_, hl::value(g.pos()));
    set_control_value(item_count_, hl::value(g.is_full() ? L"true" : L"false"));
    // Needs the size set just above, which it reads from the control, and empties every channel
    // menu. The channels are therefore selected after it.
    update_states();
    for (unsigned k = 0; k < items_.size() && k < iface_groups::group::MAX_ITEMS; ++k)
        set_select_value(items_[k], int(g[k]),
                         g[k] ? channel(int(g[k] - 1), model_.profile().channels).global_name() : L"нет");
}

bool ifaces_editor::show_item(const hl::value& key)
{
    return run_or_show([&] {
        if (const int i = index_of(key); i >= 0)
            show_group(groups()[unsigned(i)]);
    });
}

iface_groups::group ifaces_editor::read_group() const
{
    iface_groups::group g;
    // The panel does not know the group's number, so the copy carries a mark for none;
    // apply_item() puts the real one back.
    g.set_num(unsigned(-1));
    g.set_pos(field_text(pos_));
    g.set_full(field_text(item_count_) == L"true");
    // The positions are read only when the page has a select for each of them. A negative value
    // becomes 0, no channel, where a plain conversion to unsigned would turn -1 into a huge
    // channel number.
    if (items_.size() == iface_groups::group::MAX_ITEMS)
        for (unsigned k = 0; k < items_.size(); ++k)
            g[k] = unsigned(std::max(0, get_int_value(items_[k])));
    return g;
}

bool ifaces_editor::apply_item(const hl::value& key)
{
    const int i = index_of(key);
    // A key that names no group leaves nothing to write, which counts as success.
    if (i < 0)
        return true;
    return run_or_show([&] {
        iface_groups::group& stored = groups()[unsigned(i)];
        // Kept across the assignment, as the group read from the panel has no number. record_key()
        // builds the list key from it, and a lost number would give -1, which finds no group.
        const unsigned num = stored.num();
        stored = read_group();
        stored.set_num(num);
    });
}

hl::value ifaces_editor::record_key(const record& r)
{
    const auto* g = dynamic_cast<const iface_groups::group*>(r.source());
    return g ? hl::value(int(g->num())) : hl::value();
}

hl::element ifaces_editor::record_field(const record& r)
{
    if (r.cause() == 0)
        return pos_;
    // Cause 0 is the name, and cause k + 1 belongs to position k: cause 3 leads to the third
    // select. A cause past the last select gives an empty element.
    const unsigned row = unsigned(r.cause()) - 1;
    return row < items_.size() ? items_[row] : hl::element();
}

void ifaces_editor::update_states()
{
    const bool full = field_text(item_count_) == L"true";
    for (unsigned k = 5; k < items_.size(); ++k)
        enable(items_[k], full);
    // The menu of every position: none, the inputs and calculated channels, and the outputs in a
    // group of five.
    for (const hl::element& item : items_) {
        // The options carry channel index plus one, hence the 1 passed below, which leaves 0 free
        // for the empty choice.
        hl::element popup = options_of(item);
        popup.clear();
        append_none_option(popup, 0);
        add_input_options(popup, model_, 1);
        add_calc_options(popup, model_, 1);
        if (!full)
            add_output_options(
                1, [](const output&) { return true; }, popup, model_);
    }
}

void ifaces_editor::commit()
{
    // A commit settles the count change as well, so is_modified() does not report it afterwards.
    written_ = false;
    list_editor::commit();
}

// Asking has an effect: the first call after a count change answers true and clears the mark, and
// the next one compares the panel with the stored group.
bool ifaces_editor::is_modified()
{
    // Reported once.
    if (std::exchange(written_, false))
        return true;
    const int i = index_of(selected_key());
    return i >= 0 && !(read_group() == groups()[unsigned(i)]);
}

bool ifaces_editor::can_copy()
{
    return index_of(selected_key()) >= 0;
}

std::unique_ptr<unit> ifaces_editor::copy()
{
    return std::make_unique<iface_groups::group>(read_group());
}

bool ifaces_editor::can_paste(const unit& u)
{
    return index_of(selected_key()) >= 0 && dynamic_cast<const iface_groups::group*>(&u) != nullptr;
}

// Fills the panel only; the device's group changes when the item is applied.
void ifaces_editor::paste(const unit& u)
{
    if (const auto shown = pasted_as<iface_groups::group>(u, index_of(selected_key())))
        show_group(*shown);
}

bool ifaces_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    // The count is the device's at once; the shown group is applied first.
    if (cmd == hl::EDIT_VALUE_CHANGED && !model_.in_cabinet()) {
        const int n = std::clamp(int_value(count_, 0), 0, int(iface_groups::MAX_GROUPS));
        if (unsigned(n) != groups().size()) {
            // Applied while the old count still holds. If group 3 is on the panel and the count
            // drops to 2, its index would no longer be valid afterwards and the edits would be
            // lost.
            if (index_of(current_key()) >= 0)
                apply_item(current_key());
            groups().set_count(unsigned(n), past_);
            written_ = true;
            fill_list();
            return true;
        }
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED && (he == item_count_ || target == item_count_)) {
        update_states();
        return true;
    }
    // A channel chosen shows as chosen, not as the one shown before.
    if (cmd == hl::SELECT_SELECTION_CHANGED)
        for (hl::element e : items_)
            if (he == e || target == e) {
                e.remove_attribute("value");
                return true;
            }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family42
