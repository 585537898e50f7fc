/*
 * Edits the hardware modification of a controller: firmware version, mounting, case, own boards
 * and extension modules. show puts a modif into the controls and read builds one from them. Since
 * many choices limit others, update_states corrects and disables options after a change, then
 * show_modif refreshes the summary. Most choices stay in the form until store, but a new version
 * or a new count of own boards goes to the device at once.
 */
#include "params_editor.hpp"

#include "common/window_utility.hpp"
#include "editors/controller_action.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "korda77.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <algorithm>

namespace korda77 {

namespace {

constexpr unsigned MAX_OUTPUTS = map.counts.module_outputs;
// A twelve-input contact module on the bus takes the memory of the position after it.
constexpr int wide_dsc_module = int(map.wide_dsc_module);

// "4E": the version's major number as a digit and its minor letter.
std::wstring version_text(const modif::version& v)
{
    // The two characters fit a major number from 0 to 9, the range read() accepts when it parses
    // this text back.
    return {wchar_t(L'0' + v.major), wchar_t(v.minor)};
}

int value_of(const hl::element& e, int def = 0)
{
    return int_value(e, def);
}

// Takes the option out of the list altogether, while enable_value leaves it there and switches it
// on or off.
void remove_option(const hl::element& select, int value)
{
    for (hl::element o : select.find_all("option[value='" + std::to_string(value) + "']"))
        o.destroy();
}

void enable_value(const hl::element& select, int value, bool on)
{
    enable_option(select, false, value, on);
}

template <class Range>
void fill_modules(const Range& rows, const hl::element& select)
{
    set_enum_options(rows, select);
}

} // namespace

// panel_ belongs to the base class, which is constructed first, so the searches below can use it.
params_editor::params_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dynamic_cast<korda77&>(dev)),
      page_(root),
      read_mod_(panel_.find_first("#read_mod")),
      mod_str_(panel_.find_first("#mod_str")),
      ver_po_(panel_.find_first("#ver_po")),
      mount_(panel_.find_first("[name='mount']")),
      case_type_(panel_.find_first("[name='case_type']")),
      ex_board_(panel_.find_first("[name='ex_board']")),
      us_board_(panel_.find_first("[name='us_board']")),
      int_dsc_(panel_.find_first("[name='int_dsc']")),
      outs_info_(panel_.find_first("#outs_info")),
      outs_(panel_.find_all("[name='outs'] widget[type='select-dropdown']")),
      ext_k83_(panel_.find_all("[name='ext_k83'] widget[type='select-dropdown']")),
      ext_k84_(panel_.find_all("[name='ext_k84'] widget[type='select-dropdown']"))
{
    // The page itself is listened to for the application event that on_event answers with the
    // message about too many outputs.
    page_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // The firmware list offers the module's versions.
    if (hl::element popup = ver_po_.find_first("popup")) {
        popup.clear();
        for (const modif::version& v : versions) {
            hl::element option = hl::element::create("option", v.str());
            popup.append(option);
            // The value is the two-character form that read() parses, while the label is the
            // version's own text.
            option.set_attribute("value", version_text(v));
        }
    }
    set_enum_options(case_type_definition::all(), case_type_);
    set_enum_options(mount_type_definition::all(), mount_);
    for (auto e : {read_mod_, ver_po_, case_type_, mount_, ex_board_, us_board_, int_dsc_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto& e : outs_) {
        fill_modules(output_module_definition::all(), e);
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }
    // The first own module is always the relay module.
    if (!outs_.empty())
        enable(outs_[0], false);
    // Has to follow the filling of the version and case lists, because it calls read() to learn
    // the version.
    fill_ext_input_selects();
    fill_ext_output_selects();
}

params_editor::~params_editor()
{
    for (auto* list : {&ext_k84_, &ext_k83_, &outs_})
        for (auto& e : *list)
            e.detach_event_handler(this);
    // The elements of a braced list are const, so each handle is copied to call
    // detach_event_handler.
    for (const auto& e : {int_dsc_, us_board_, ex_board_, mount_, case_type_, ver_po_, read_mod_, page_})
        hl::element(e).detach_event_handler(this);
}

const ::device& params_editor::device() const
{
    return dev_;
}

const modif& params_editor::stored() const
{
    return dev_.mod();
}

void params_editor::store(const modif& m)
{
    // An unchanged modification does not go through set_mod.
    if (!(m == dev_.mod()))
        dev_.set_mod(m);
}

// Builds the modification from the controls alone, except that the device's version is kept when
// the version text is not a digit followed by one character. The text "4E" gives major 4 and minor
// 'E'.
modif params_editor::read() const
{
    modif m;
    modif::version v = dev_.mod().ver();
    if (const std::wstring text = field_text(ver_po_); text.size() == 2 && text[0] >= L'0' && text[0] <= L'9') {
        v.major = std::uint8_t(text[0] - L'0');
        v.minor = std::uint8_t(text[1]);
    }
    m.set_ver(v);
    m.set_mount(read_enum<mount_type_definition>(mount_));
    m.set_case_kind(read_enum<case_type_definition>(case_type_));
    // Without a selection the result is -1, which becomes the largest unsigned number and so
    // cannot be mistaken for a choice of 0 boards.
    m.set_ex_boards(unsigned(value_of(ex_board_, -1)));
    m.set_us_boards(unsigned(value_of(us_board_, -1)));
    m.set_int_dsc(unsigned(value_of(int_dsc_, -1)));
    // A value missing from the module table, such as that of an empty selection without a matching
    // row, is replaced by the table's first value.
    auto module = [](const hl::element& e, auto table) {
        const unsigned v = unsigned(value_of(e));
        for (auto p = table.first; p != table.second; ++p)
            if (p->value == v)
                return v;
        return table.first->value;
    };
    // These loops are bounded by both the controls found and the slots of modif, so a page with
    // fewer lists leaves the remaining slots at their defaults.
    for (unsigned i = 0; i < outs_.size() && i < modif::INT_OUT_MODULE_CNT; ++i)
        m.set_int_out(i, module(outs_[i], output_module_definition::all()));
    for (unsigned i = 0; i < ext_k83_.size() && i < modif::EXT_INP_MODULE_CNT; ++i)
        m.set_ext_inp(i, module(ext_k83_[i], ext_input_module_definition::all()));
    for (unsigned i = 0; i < ext_k84_.size() && i < modif::EXT_OUT_MODULE_CNT; ++i)
        m.set_ext_out(i, module(ext_k84_[i], ext_output_module_definition::all()));
    return m;
}

void params_editor::show(const modif& m)
{
    mod_str_.set_text(m.str());
    // The version must be in its control before fill_ext_input_selects runs below, because that
    // function reads it from there to choose the options.
    set_control_value(ver_po_, hl::value(version_text(m.ver())));
    // A value outside its table is refused before anything is shown.
    mount_type::find_tag(m.mount());
    case_type::find_tag(m.case_kind());
    for (unsigned i = 0; i < modif::INT_OUT_MODULE_CNT; ++i)
        out_module::find_tag(out_module(m.int_out(i)));
    for (unsigned i = 0; i < modif::EXT_INP_MODULE_CNT; ++i)
        ext_inp_module::find_tag(ext_inp_module(m.ext_inp(i)));
    for (unsigned i = 0; i < modif::EXT_OUT_MODULE_CNT; ++i)
        ext_out_module::find_tag(ext_out_module(m.ext_out(i)));
    set_control_value(mount_, hl::value(int(m.mount().value())));
    set_control_value(ex_board_, hl::value(int(m.ex_boards())));
    set_control_value(us_board_, hl::value(int(m.us_boards())));
    set_control_value(int_dsc_, hl::value(int(m.int_dsc())));
    set_control_value(case_type_, hl::value(int(m.case_kind().value())));
    for (unsigned i = 0; i < outs_.size() && i < modif::INT_OUT_MODULE_CNT; ++i)
        set_control_value(outs_[i], hl::value(int(m.int_out(i))));
    // The options for the shown version have to exist before the stored values are selected.
    fill_ext_input_selects();
    for (unsigned i = 0; i < ext_k83_.size() && i < modif::EXT_INP_MODULE_CNT; ++i)
        set_control_value(ext_k83_[i], hl::value(int(m.ext_inp(i))));
    for (unsigned i = 0; i < ext_k84_.size() && i < modif::EXT_OUT_MODULE_CNT; ++i)
        set_control_value(ext_k84_[i], hl::value(int(m.ext_out(i))));
    update_states();
}

// Remembers the choice, rebuilds the options and selects it again, since the set of modules
// depends on the version. Any limits put on the old options have to be applied anew afterwards.
void params_editor::fill_ext_input_selects()
{
    // True up to and including v3_00. Modules 44 and 48 are then taken out, and a list that had
    // one of them falls back to 0.
    const bool old = !(v3_00 < read().ver());
    for (unsigned i = 0; i < ext_k83_.size(); ++i) {
        const hl::element& e = ext_k83_[i];
        int c = value_of(e);
        fill_modules(ext_input_module_definition::all(), e);
        if (old) {
            if (c == 44 || c == 48)
                c = 0;
            remove_option(e, 44);
            remove_option(e, 48);
        }
        if (i == 1)
            remove_option(e, wide_dsc_module);
        set_control_value(e, hl::value(c));
    }
}

void params_editor::fill_ext_output_selects()
{
    for (const auto& e : ext_k84_) {
        const int c = value_of(e);
        fill_modules(ext_output_module_definition::all(), e);
        set_control_value(e, hl::value(c));
    }
}

// Brings the controls back to an allowed combination after a change. Later steps use values that
// earlier ones may have corrected, so their order matters, and the summary comes last to describe
// the final state.
void params_editor::update_states()
{
    const int ct = value_of(case_type_);
    const modif::version v = read().ver();
    // Box mounting needs a version above v3_03 and the large case. When either is lost, a chosen
    // box falls back to board.
    const bool box_allowed = v3_03 < v && ct == case_type_definition::large;
    enable_value(mount_, mount_type_definition::box, box_allowed);
    if (!box_allowed && value_of(mount_) == mount_type_definition::box)
        set_control_value(mount_, hl::value(int(mount_type_definition::board)));

    const int ex = value_of(ex_board_), us = value_of(us_board_);
    // Contact inputs need at least two other own boards. The reset comes before dsc is read, so
    // that the limits below count the corrected value.
    if (ex + us < 2)
        set_control_value(int_dsc_, hl::value(0));
    const int dsc = value_of(int_dsc_);
    // Each count is allowed if it fits beside the present values of the other lists. In the large
    // case the total is at most 4: with ex 1, us 2 and dsc 0, ex_board_ may take 1 or 2, us_board_
    // 1 to 3, and int_dsc_ just 1. Otherwise ex and us together may reach 2.
    for (int n = 1; n <= 4; ++n) {
        const bool large = ct == case_type_definition::large;
        enable_value(ex_board_, n, large ? n + us + dsc <= 4 : n <= 2 && n + us <= 2);
        enable_value(us_board_, n, large ? n + ex + dsc <= 4 : n <= 2 && n + ex <= 2);
        if (n <= 2)
            enable_value(int_dsc_, n, large ? ex + us >= 2 && n + ex + us <= 4 : ex + us >= 2);
    }
    // At least one own input board stays.
    enable_value(us_board_, 0, !(ex == 0 && dsc == 0));
    enable_value(ex_board_, 0, !(us == 0 && dsc == 0));
    for (const auto& e : {ex_board_, us_board_, int_dsc_})
        hl::element(e).update();

    // Must precede the wide module check, because the refill replaces the options that the check
    // disables.
    fill_ext_input_selects();
    if (ext_k83_.size() >= 3) {
        // A wide module in the first or third list blocks the second. Its options other than 0 are
        // disabled and the choice is reset to 0, which stays available.
        const bool wide = value_of(ext_k83_[0]) == wide_dsc_module || value_of(ext_k83_[2]) == wide_dsc_module;
        for (hl::element o : ext_k83_[1].find_all("option"))
            if (const int v = hl::value::from_string(o.get_attribute("value")).get(0); v != 0)
                enable_value(ext_k83_[1], v, !wide);
        if (wide)
            set_control_value(ext_k83_[1], hl::value(0));
    }
    // The small case has just the first two own output modules, so the others are cleared as well
    // as disabled; otherwise read() would still pick up their old values.
    for (unsigned i = 2; i < outs_.size(); ++i) {
        const bool small = ct == case_type_definition::small;
        enable(outs_[i], !small);
        if (small)
            set_control_value(outs_[i], hl::value(0));
    }
    fill_ext_output_selects();
    show_modif(read());
}

void params_editor::show_modif(const modif& m)
{
    mod_str_.set_text(m.str());
    const unsigned n = m.outputs_count(~0u);
    // Reaching the limit exactly is still accepted; the warning starts one output above it.
    if (n <= MAX_OUTPUTS) {
        outs_info_.set_text((boost::wformat(L"Количество выходов: %d из %d") % n % MAX_OUTPUTS).str());
        outs_info_.set_attribute("color", L"black");
    } else {
        outs_info_.set_text(L"Количество выходов превышено!");
        outs_info_.set_attribute("color", L"red");
    }
    const unsigned warn = m.warn_count();
    // The lock is on while the outputs exceed a nonzero warn count. With warn at 10, 12 outputs
    // lock the page and 10 do not; with warn at 0 it is off.
    page_.set_attribute("locked", warn != 0 && warn < n ? L"1" : nullptr);
    show_document_title(mod_str_, m.str());
}

// Stores the two board counts at once. If fewer than two boards remain while the outputs use
// inputs 12 to 23, the user is asked first: OK passes drop to set_mod, and anything else puts the
// changed list back to its stored count.
void params_editor::apply_boards(const hl::element& changed)
{
    const int ex = std::max(0, value_of(ex_board_)), us = std::max(0, value_of(us_board_));
    bool drop = false;
    if (ex + us < 2 && dev_.outs().uses_inputs_12_23()) {
        namespace win = platform::win;
        if (win::message_box(win::window_of(panel_), L"Удалить из формул несуществующие каналы?", L"Предупреждение",
                             win::MB_OKCANCEL | win::MB_ICONWARNING)
            == win::IDOK) {
            drop = true;
        } else {
            const unsigned kept = changed == ex_board_ ? dev_.mod().ex_boards() : dev_.mod().us_boards();
            set_control_value(changed, hl::value(int(kept)));
        }
    }
    // Starting from the stored modification keeps other unsaved choices in the form out of the
    // device. The counts are read again because a refusal above may have restored one.
    modif m = dev_.mod();
    m.set_ex_boards(unsigned(std::max(0, value_of(ex_board_))));
    m.set_us_boards(unsigned(std::max(0, value_of(us_board_))));
    dev_.set_mod(m, drop);
}

// The version reaches the device at once: the outputs follow what it keeps.
void params_editor::on_version_changed()
{
    // As in apply_boards, only the field that changed is taken from the form; the rest stays as
    // stored.
    modif m = dev_.mod();
    m.set_ver(read().ver());
    if (!(m.ver() == dev_.mod().ver()))
        dev_.set_mod(m);
}

void params_editor::extract_modif()
{
    modif m;
    // The action is given m to read into, so m is declared before it and lives until it has run.
    // If the action does not succeed, the return below leaves the form as it was.
    const controller_action read = read_action(L"Чтение модификации", m);
    if (!run_controller_action(read_mod_, dev_, read))
        return;
    dev_.take_mod(m);
    // Shows what the device holds after take_mod, not the value just read.
    show(dev_.mod());
}

bool params_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::FIRST_APPLICATION_EVENT_CODE && he == page_) {
        notify(platform::win::window_of(page_), L"Количество выходов превышено!");
        return true;
    }
    if (cmd == hl::BUTTON_CLICK && target == read_mod_) {
        extract_modif();
        return true;
    }
    if (cmd != hl::SELECT_SELECTION_CHANGED)
        return false;
    // The lists are compared by element, so target has to be the select itself.
    auto in = [&target](const std::vector<hl::element>& list) {
        return std::find(list.begin(), list.end(), target) != list.end();
    };
    // These choices limit no other list, so refreshing the summary is enough; the ones below
    // change which options are allowed and need update_states.
    if (in(outs_) || in(ext_k84_) || target == mount_)
        show_modif(read());
    else if (target == int_dsc_ || target == case_type_
             || (ext_k83_.size() >= 3 && (target == ext_k83_[0] || target == ext_k83_[2])))
        update_states();
    else if (target == ex_board_ || target == us_board_) {
        // Goes before update_states, because a refusal puts the old count back and the limits must
        // be worked out from that.
        apply_boards(target);
        update_states();
    } else if (target == ver_po_) {
        // The device takes the version first, then the lists that depend on it are refilled.
        on_version_changed();
        update_states();
    } else
        return false;
    return true;
}

} // namespace korda77
