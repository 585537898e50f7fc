/*
 * Edits a controller's modification: the lamp type and the two board counts. A change of a control
 * goes from on_event through update_module_lists to apply, which reads the page, stores the result
 * in the host and renews the texts. A modification read from the controller is put into the
 * controls by show and then takes the same path. The snapshot, renewed by refresh, is what
 * is_modified compares the page with.
 */
#include "korda77l/signal_params_editor.hpp"
#include "korda77l/kit_names.hpp"

#include "common/read_check.hpp"
#include "common/error_display.hpp"
#include "editors/controller_action.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family77/modif_errors.hpp"
#include "korda77l/pages.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

namespace korda77l {

namespace {

// A board count of the page; bad_mod when the list holds none.
unsigned board_count(const hl::element& e)
{
    // The default of -1 marks a list without a value, so that 0 remains a valid count.
    const int n = int_value(e, -1);
    if (n < 0)
        throw bad_mod();
    return unsigned(n);
}

} // namespace

// The snapshot is read through host_, so host_ has to be declared ahead of it in the class:
// members are initialised in declaration order.
signal_params_editor::signal_params_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      host_(editable_of(dev)),
      snapshot_(host_.mod()),
      inputs_tab_(root.root().find_first("div[panel='inputs']")),
      mod_str_(panel_.find_first("#mod_str")),
      type_(panel_.find_first("[name='type']")),
      ex_boards_(panel_.find_first("[name='ex_boards']")),
      us_boards_(panel_.find_first("[name='us_boards']")),
      read_mod_(panel_.find_first("#read_mod"))
{
    for (auto e : {type_, ex_boards_, us_boards_, read_mod_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

signal_params_editor::~signal_params_editor()
{
    // The elements hold this object as their handler, so it is detached before the object goes;
    // otherwise a later event would reach a destroyed editor.
    for (auto e : {read_mod_, us_boards_, ex_boards_, type_})
        e.detach_event_handler(this);
}

const signal_modif& signal_params_editor::stored() const
{
    return host_.mod();
}

void signal_params_editor::store(const signal_modif& m)
{
    // Showing a modification also ends in apply, so an equal one is filtered out here and set_mod
    // runs only on a real change.
    if (!(m == host_.mod()))
        host_.set_mod(m);
}

bool signal_params_editor::is_modified()
{
    try {
        return !(read() == snapshot_);
    } catch (const std::exception&) {
        // A page that cannot be read is not what the device held.
        return true;
    }
}

void signal_params_editor::refresh()
{
    unit_settings_editor::refresh();
    // Taken after the base refresh, so the snapshot holds whatever the host has once that is done.
    snapshot_ = host_.mod();
    if (inputs_tab_)
        set_element_state(inputs_tab_, hl::STATE_DISABLED, host_.mod().input_count() == 0);
}

signal_modif signal_params_editor::read() const
{
    // Starts from the host's modification, so whatever the page has no control for keeps its
    // value. With no type chosen the lamp type is 0, while a missing count throws. The total is
    // checked once both counts are set.
    signal_modif m = host_.mod();
    const hl::value type = get_radio_value(type_);
    m.set_lamp_type(type.is_int() ? unsigned(type.get(0)) : 0);
    m.set_ex_boards(board_count(ex_boards_));
    m.set_us_boards(board_count(us_boards_));
    m.check_total();
    return m;
}

void signal_params_editor::show(const signal_modif& m)
{
    mod_str_.set_text(m.str());
    set_radio_value(type_, hl::value(int(m.lamp_type())));
    set_control_value(ex_boards_, hl::value(int(m.ex_boards())));
    set_control_value(us_boards_, hl::value(int(m.us_boards())));
    update_module_lists();
}

void signal_params_editor::update_module_lists()
{
    // Each list offers only what the other leaves free: with a total of 8 and us at 3, values 1 to
    // 5 of ex are enabled and 6 to 8 are not. While the other list has no value, all of them are
    // disabled. Zero is outside the loop and stays as it is.
    const int ex = int_value(ex_boards_, -1), us = int_value(us_boards_, -1);
    const int total = int(host_.mod().max_boards_total());
    for (int v = 1; v <= total; ++v) {
        enable_option(ex_boards_, false, v, us >= 0 && v + us <= total);
        enable_option(us_boards_, false, v, ex >= 0 && v + ex <= total);
    }
    ex_boards_.update();
    us_boards_.update();
    apply();
}

void signal_params_editor::apply()
{
    try {
        // A read that throws skips both the store and the texts, so the host keeps its last good
        // modification and the user sees the error.
        const signal_modif m = read();
        store(m);
        show_modif(m);
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(panel_), e);
    }
}

void signal_params_editor::show_modif(const signal_modif& m)
{
    mod_str_.set_text(m.str());
    show_document_title(mod_str_, m.str());
}

void signal_params_editor::extract_modif()
{
    // The action fills a local copy. The total is checked inside it, so a bad one throws before
    // show touches the page; the host gets the new values only through the apply that show leads
    // to.
    signal_modif m = host_.mod();
    const controller_action action{std::nullopt,
                                   {},
                                   L"Чтение модификации",
                                   [&m](protocol& p) {
                                       checked_read(m, p);
                                       m.check_total();
                                   },
                                   false};
    if (run_controller_action(read_mod_, dev_, action))
        show(m);
}

bool signal_params_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && target == read_mod_) {
        extract_modif();
        return true;
    }
    if (cmd == hl::BUTTON_CLICK && he == type_) {
        update_module_lists();
        return true;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED && (he == ex_boards_ || he == us_boards_)) {
        // The tab follows the lists at once, before update_module_lists, where a failed read would
        // leave the host's modification as it was.
        if (inputs_tab_) {
            const int ex = int_value(ex_boards_, -1), us = int_value(us_boards_, -1);
            set_element_state(inputs_tab_, hl::STATE_DISABLED, ex + us == 0);
        }
        update_module_lists();
        return true;
    }
    return false;
}

} // namespace korda77l
