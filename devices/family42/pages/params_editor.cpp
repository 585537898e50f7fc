/*
 * Edits a controller's modification: its version, its own boards, the external modules and the
 * mount. The constructor trims the page to what the controller type has, show puts a modification
 * into the widgets and read builds one from them. The chosen version decides which external
 * modules are offered, so it has to be in its widget before those lists are filled. Selections
 * pass through on_event, which settles the place of the contact board, then the enabled states,
 * then the header.
 */
#include "common/read_check.hpp"
#include "family42/pages/params_editor.hpp"

#include "editors/controller_action.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/device_model.hpp"
#include "family42/profile.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <utility>

namespace kit::family42 {

namespace {

// "1b": the version's number as a digit and its letter.
std::wstring version_text(const version& v)
{
    // Works for numbers 0 to 9, which give one digit; read takes the same two characters apart
    // again.
    return {wchar_t(L'0' + v.number), wchar_t(v.letter)};
}

// `value` where the select offers it, else "0": a board the page's version lacks.
int offered(const hl::element& select, int value)
{
    return select.find_first("option[value='" + std::to_string(value) + "']") ? value : 0;
}

void remove_option(const hl::element& select, int value)
{
    for (hl::element o : select.find_all("option[value='" + std::to_string(value) + "']"))
        o.destroy();
}

void remove_all(const hl::element& root, const std::string& selector)
{
    for (hl::element e : root.find_all(selector))
        e.destroy();
}

// The own boards' widgets of the page's markup for the type: where the markup holds a fieldset
// for each count of own boards, the type's alone stays; the rows of a mount or an output module
// the type lacks go.
std::vector<hl::element> own_boards(const hl::element& root, const profile& prof)
{
    // This removes elements from the page, so it has to happen before ext_out_ and mount_ are
    // looked up: a row the type lacks then leaves those handles empty, which the rest of the code
    // tests for.
    for (hl::element fs : root.find_all("fieldset[name='inps'][slots]"))
        if (fs.get_attribute("slots") != std::to_wstring(prof.int_slots))
            fs.destroy();
    if (prof.image) {
        if (!prof.image->mount)
            remove_all(root, "[name='mount_row']");
        if (!prof.image->ext_out.rows)
            remove_all(root, "fieldset[name='ext_k84']");
    }
    return root.find_all("[name='inps'] widget[type='select-dropdown']");
}

} // namespace

// Handlers are attached to optional elements under conditions that the destructor repeats; a new
// one needs its counterpart there.
params_editor::params_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      model_(model_of(dev)),
      read_mod_(panel_.find_first("#read_mod")),
      mod_str_(panel_.find_first("#mod_str")),
      ver_po_(panel_.find_first("#ver_po")),
      boards_(own_boards(root, model_.profile())),
      exts_(root.find_all("[name='ext_k83'] widget[type='select-dropdown']")),
      ext_out_(root.find_first("[name='ext_k84'] widget[type='select-dropdown']")),
      mount_(root.find_first("[name='mount']"))
{
    const profile& prof = model_.profile();
    // The versions offered are the type's.
    if (hl::element popup = options_of(ver_po_); popup && !popup.find_first("option"))
        for (const known_version& v : prof.versions) {
            hl::element option = hl::element::create("option", v.text);
            popup.append(option);
            option.set_attribute("value", version_text(v.ver));
        }
    if (mount_)
        set_enum_options(mount_definition::all(), mount_);
    read_mod_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // The version select is listened to where some external module depends on the version.
    if (has_gates())
        ver_po_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // The first board is the input/output one with the type's own rows; the following ones take
    // the discrete input modules.
    for (unsigned i = 0; i < boards_.size(); ++i) {
        if (i == 0) {
            // The input/output board is left out only where the type allows; its captions are the
            // controller type's.
            set_enum_options(model_.profile().inputs().slots[0].boards->rows(), boards_[i]);
            if (!model_.profile().io_board_optional)
                remove_option(boards_[i], 0);
            // A type of one own board offers no choice.
            if (boards_[i].find_all("option").size() == 1)
                enable(boards_[i], false);
        } else {
            set_enum_options(input_module_definition::dsc(), boards_[i]);
        }
        boards_[i].attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }
    for (unsigned i = 0; i < exts_.size(); ++i) {
        set_enum_options(ext_rows(i), exts_[i]);
        exts_[i].attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }
    if (ext_out_)
        ext_out_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

// Relies on has_gates giving the same answer as in the constructor, so the profile must not change
// while the page is open.
params_editor::~params_editor()
{
    if (ext_out_)
        ext_out_.detach_event_handler(this);
    for (auto& s : exts_)
        s.detach_event_handler(this);
    if (has_gates())
        ver_po_.detach_event_handler(this);
    for (auto& s : boards_)
        s.detach_event_handler(this);
    read_mod_.detach_event_handler(this);
}

// Builds a modification from the widgets without touching the model. For "1b" the number is 1 and
// the letter is b. Anything but a digit and one more character leaves the device's version in
// place.
modif params_editor::read() const
{
    modif m(model_.profile());
    version v = model_.mod().ver();
    // A version the list does not hold stays as the device has it.
    if (const std::wstring text = field_text(ver_po_); text.size() == 2 && text[0] >= L'0' && text[0] <= L'9') {
        v.number = std::uint8_t(text[0] - L'0');
        v.letter = std::uint8_t(text[1]);
    }
    m.set_ver(v);
    // The bounds guard against a page with more selects than a modification has places. A select
    // without a value reads as -1, which becomes the largest unsigned number when passed on.
    for (unsigned i = 0; i < boards_.size() && i < modif::INT_INP_MODULE_CNT; ++i)
        m.set_int_inps(i, unsigned(int_value(boards_[i], -1)));
    for (unsigned i = 0; i < exts_.size() && i < 2; ++i)
        m.set_ext_inps(i, unsigned(int_value(exts_[i], -1)));
    if (ext_out_)
        m.set_ext_out(unsigned(int_value(ext_out_, 0)));
    if (mount_)
        m.set_mount(unsigned(int_value(mount_, 0)));
    return m;
}

void params_editor::show(const modif& m)
{
    // Has to come first: fill_ext_selects reads the version back from this widget to decide which
    // boards to offer.
    set_control_value(ver_po_, hl::value(version_text(m.ver())));
    for (unsigned i = 0; i < boards_.size() && i < modif::INT_INP_MODULE_CNT; ++i)
        set_control_value(boards_[i], hl::value(int(m.int_inps(i))));
    if (mount_)
        set_control_value(mount_, hl::value(int(m.mount())));
    fill_ext_selects();
    for (unsigned i = 0; i < exts_.size() && i < 2; ++i) {
        // Runs after the lists are refilled and before the value is set; otherwise a stored board
        // missing from the offered ones would be shown as 0.
        keep_board(exts_[i], i, m.ext_inps(i));
        set_control_value(exts_[i], hl::value(offered(exts_[i], int(m.ext_inps(i)))));
    }
    if (ext_out_)
        set_control_value(ext_out_, hl::value(offered(ext_out_, int(m.ext_out()))));
    // The states depend on the values of the board selects, so they follow once all of them are
    // set.
    update_states();
    update_header(m);
}

// Rebuilds the list in full and then removes the boards the version is too old for, so a board
// removed earlier comes back when a newer version is chosen. Without gates the list stays as the
// constructor filled it.
void params_editor::fill_ext(const hl::element& select, module_rows rows, std::span<const gated_board> gates)
{
    if (!select || gates.empty())
        return;
    // Read before the options are replaced, so that the choice can be restored at the end.
    int value = int_value(select, -1);
    set_enum_options(rows, select);
    const unsigned number = read().ver().number;
    // A board is dropped when the version number is below its from: with from 3, version 2 loses
    // it and version 3 keeps it. If the dropped board was the chosen one, the choice falls back to
    // 0.
    for (const gated_board& g : gates)
        if (number < g.from) {
            remove_option(select, int(g.value));
            if (value == int(g.value))
                value = 0;
        }
    set_control_value(select, hl::value(value));
}

bool params_editor::has_gates() const
{
    return !model_.profile().ext_inp_gates.empty() || !model_.profile().ext_out_gates.empty();
}

// Adds the stored board to the list when the type knows it but no longer offers it. Without a
// separate offered list there is nothing to add, because ext_rows then already gives the full
// rows.
void params_editor::keep_board(const hl::element& select, unsigned i, unsigned value) const
{
    const profile& prof = model_.profile();
    if (!prof.image || i >= 2 || !prof.image->ext_inps[i].offered
        || select.find_first("option[value='" + std::to_string(value) + "']"))
        return;
    const module_rows all = prof.image->ext_inps[i].rows();
    for (auto r = all.first; r != all.second; ++r)
        if (r->value == value)
            append_option(options_of(select), r->record.title, int(value), false, false);
}

// The image's rows take precedence, narrowed to the offered ones where the type has such a list.
// In other cases the rows are those of the second input slot.
module_rows params_editor::ext_rows(unsigned i) const
{
    const profile& prof = model_.profile();
    if (prof.image && i < 2 && prof.image->ext_inps[i].rows) {
        const image_board& b = prof.image->ext_inps[i];
        return b.offered ? b.offered() : b.rows();
    }
    return prof.inputs().slots[1].boards->rows();
}

// Gates apply to the first external input module and the output module; a second external input
// select keeps its options. ext_out_ may be empty, which fill_ext checks itself.
void params_editor::fill_ext_selects()
{
    const profile& prof = model_.profile();
    if (!exts_.empty())
        fill_ext(exts_[0], ext_rows(0), prof.ext_inp_gates);
    fill_ext(ext_out_, ext_output_module_definition::all(), prof.ext_out_gates);
}

// The second own board and the first external module compete for the contact board, so both
// selects have to exist.
bool params_editor::shares_contacts() const
{
    return boards_.size() >= 2 && !exts_.empty();
}

void params_editor::update_states()
{
    if (!shares_contacts())
        return;
    // The contact board sits in one of the two places; a place that holds one stays open so that
    // a modification holding both can be mended.
    const bool own = int_module(unsigned(int_value(boards_[1], -1))).value() != 0;
    const bool ext = ext_module(unsigned(int_value(exts_[0], -1))).value() != 0;
    enable(exts_[0], ext || !own);
    enable(boards_[1], own || !ext);
}

// Choosing a board in one place empties the other but remembers what was there. Suppose the model
// has own 2 and external 3: changing own to 1 stores 3 and clears the external select, and going
// back to 2 restores the 3.
void params_editor::take_contacts(const hl::element& target)
{
    if (!shares_contacts() || (target != boards_[1] && target != exts_[0]))
        return;
    const hl::element other = target == boards_[1] ? exts_[0] : boards_[1];
    // The memory belongs to the select that displaced the board; a change in the other one makes
    // it void.
    if (target != contacts_taker_)
        contacts_taken_ = 0;
    // Tested before the check for 0 below, because the value to return to may itself be 0.
    if (contacts_taken_ && int_value(target, 0) == taker_held_ && int_value(other, 0) == 0) {
        set_control_value(other, hl::value(contacts_taken_));
        contacts_taken_ = 0;
        return;
    }
    if (int_value(target, 0) == 0)
        return;
    // Just the first displaced board is remembered, so trying several boards in a row does not
    // lose it. The value to return to comes from the model, since the widget already shows the new
    // choice.
    if (const int held = int_value(other, 0); held != 0 && !contacts_taken_) {
        contacts_taker_ = target;
        taker_held_ = int(target == boards_[1] ? model_.mod().int_inps(1) : model_.mod().ext_inps(0));
        contacts_taken_ = held;
    }
    set_control_value(other, hl::value(0));
}

void params_editor::update_header(const modif& m)
{
    mod_str_.set_text(m.str());
    show_document_title(mod_str_, m.str());
}

const modif& params_editor::stored() const
{
    return model_.mod();
}

// An equal modification is not passed to set_mod.
void params_editor::store(const modif& m)
{
    if (!(m == model_.mod()))
        model_.set_mod(m);
}

// A record about something else returns false so that others may handle it. For a modification the
// answer is true even when the page has no external output select to focus.
bool params_editor::navigate(const unit::validator::record& r)
{
    if (!dynamic_cast<const modif*>(r.source()))
        return false;
    // The modification's one record is about the external output module.
    if (ext_out_) {
        ext_out_.set_state(hl::STATE_FOCUS);
        ext_out_.scroll_to_view();
    }
    return true;
}

void params_editor::read_from_controller()
{
    modif m(model_.profile());
    bool changed = false;
    // A modification the device cannot take is told as a failed read.
    const controller_action read{std::nullopt,
                                 {},
                                 L"Чтение модификации",
                                 [&](protocol& p) {
                                     checked_read(m, p);
                                     // Compared before set_mod: afterwards the model holds m and
                                     // the comparison would find no change.
                                     changed = !(m == model_.mod());
                                     model_.set_mod(m);
                                 },
                                 false};
    // After a failed action the widgets and written_ stay as they were.
    if (!run_controller_action(read_mod_, dev_, read))
        return;
    // The model and the panel agree again after show, so comparing them would not reveal that the
    // read changed the configuration; written_ carries that fact to is_modified where the type
    // asks for it.
    written_ = model_.profile().mark_written && changed;
    show(model_.mod());
}

bool params_editor::is_modified()
{
    // Reported once.
    if (std::exchange(written_, false))
        return true;
    return unit_settings_editor::is_modified();
}

void params_editor::commit()
{
    // Cleared first, so a change brought by a read is not reported after the commit.
    written_ = false;
    unit_settings_editor::commit();
}

bool params_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && target == read_mod_) {
        read_from_controller();
        return true;
    }
    if (cmd != hl::SELECT_SELECTION_CHANGED)
        return false;
    if (target == ver_po_) {
        // The module selects follow the chosen version at once.
        fill_ext_selects();
        // Read after the refill, so the header reflects a module that the chosen version has just
        // reset to 0.
        update_header(read());
        return true;
    }
    // ext_out_ is tested for existence first, as the type may lack it. Selections from other
    // elements are left to other handlers.
    if (!(ext_out_ && target == ext_out_) && std::find(exts_.begin(), exts_.end(), target) == exts_.end()
        && std::find(boards_.begin(), boards_.end(), target) == boards_.end())
        return false;
    // Goes before update_states, which would otherwise set the enabled states from a value about
    // to be cleared or restored; the header then reads the settled widgets.
    take_contacts(target);
    update_states();
    update_header(read());
    return true;
}

} // namespace kit::family42
