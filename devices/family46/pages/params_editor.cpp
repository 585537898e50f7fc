/*
 * Edits a device's modification: firmware version, analog board, execution, discrete inputs and
 * external module. fill() writes a modif into the controls, read_page() builds one back from them,
 * and commit() hands it to the device when it differs. Clicks on the board, discrete and execution
 * controls reach the device at once, while a newly chosen external module first changes just the
 * shown text. shown_board_ and ext_taken_ remember what the controls cannot show, and read_page()
 * falls back on them.
 */
#include "family46/pages/params_editor.hpp"

#include "common/error_display.hpp"
#include "editors/controller_action.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

namespace kit::family46 {

namespace win = platform::win;

namespace {

// Looks the number up among the defined input modules, so that read_page() can replace an unknown
// one by D.
bool has_board(int value)
{
    const auto [first, last] = input_module_definition::all();
    for (auto p = first; p != last; ++p)
        if (int(p->value) == value)
            return true;
    return false;
}

// The radios of a group, checked or cleared.
void clear_radios(const hl::element& group)
{
    for (auto& r : group.find_all("[type='radio']"))
        r.set_value(hl::value(false));
}

} // namespace

// Where the profile does not gate the inputs tab, inputs_tab_ stays an empty element. The external
// module's list is searched in the whole params page, not just in its .editor panel.
params_editor::params_editor(family_device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      shown_board_(dev.mod().int_inps(0)),
      inputs_tab_(pages_of(dev).board_gates_inputs_tab ? root.find_first("div[panel='inputs']") : hl::element()),
      panel_(root.find_first("[name='params']").find_first(".editor")),
      view_(root.find_first("[name='params']").find_first(".view")),
      read_mod_(panel_.find_first("#read_mod")),
      mod_str_(panel_.find_first("#mod_str")),
      discr_inps_(panel_.find_first("[name='discr_inps']")),
      ver_po_(panel_.find_first("#ver_po")),
      ex_(panel_.find_first("#ex")),
      inp_type_(panel_.find_first("#inp_type")),
      ext_k83_(root.find_first("[name='params']").find_first("[name='ext_k83'] widget"))
{
    for (auto e : {read_mod_, ver_po_, inp_type_, ex_, discr_inps_, ext_k83_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // The firmware list offers the module's versions.
    if (hl::element popup = ver_po_.find_first("popup")) {
        popup.clear();
        for (const modif::version& v : dev.profile().mod.versions) {
            hl::element option = hl::element::create("option", v.str());
            popup.append(option);
            // The value has the same text form that fill() selects and read_page() parses back.
            option.set_attribute("value", version_text(v));
        }
    }
    if (ext_k83_)
        set_enum_options(ext_input_module_definition::all(), ext_k83_);
    read_mod_.set_attribute("title", L"Извлекает модификацию из\u00A0Контрол\u00ADлера");
    ver_po_.set_attribute("title", L"Версия ПО Контроллера.\n\rЦифры в формате «Х.ХХ»");
    inp_type_.set_attribute("title", L"Определяет вид собственного аналогового модуля");
    ex_.set_attribute("title",
                      L"Задает модификацию Контроллера по взрывозащите: \n\r искробезопасная или без "
                      L"искрозащиты (общепромышленная)");
    discr_inps_.set_attribute("title",
                              L"Определяет, имеет ли Контроллер модуль собственных дискретных входных каналов");
    ext_k83_.set_attribute("title", L"Задает устройство на шине расширения Контроллера");
}

params_editor::~params_editor()
{
    // The elements hold a pointer to this object as their handler, so it must leave the six it was
    // attached to before it dies.
    for (auto e : {ext_k83_, discr_inps_, ex_, inp_type_, ver_po_, read_mod_})
        e.detach_event_handler(this);
}

modif params_editor::read_page() const
{
    modif m;
    // A version the list does not hold stays as the device has it.
    m.set_ver(version_of_text(field_text(ver_po_), dev_.mod().ver()));
    // Without a checked radio (boards 0 and 1 have none) the board is the one last shown.
    const hl::value board = get_radio_value(inp_type_);
    // A checked value that is no number becomes -1, which has_board() refuses, so the modif gets
    // board D.
    const int b = board.is_undefined() ? int(shown_board_) : board.get(-1);
    m.set_int_inps(0, has_board(b) ? unsigned(b) : unsigned(input_module_definition::D));
    // The radio values run opposite to the flag: 0 is the intrinsically safe execution, 1 the
    // ordinary one; fill() writes them the same way.
    if (ex_)
        m.set_ex(get_radio_value(ex_).get(0) == 0);
    m.set_discr_inps(is_checked(discr_inps_));
    // A greyed list is not read: the module stays as the device holds it. A board chosen that
    // carries none takes it, and a board that carries one, chosen back, gives back what it took.
    const bool greyed = ext_k83_ && ext_k83_.get_state(hl::STATE_DISABLED);
    unsigned ext = greyed ? dev_.mod().ext_inp() : unsigned(ext_board_type(int_value(ext_k83_, 0)).value());
    // Say the device holds module 3 and a board that carries none is chosen: the board differs
    // from the device's, so ext becomes 0 and commit() puts 3 into ext_taken_. The list is then
    // greyed, and choosing a carrying board reads 0 from the device and takes the 3 back. With the
    // board unchanged the value passes through, so an untouched page does not look modified.
    if (!carries_ext(m))
        ext = m.int_inps(0) == dev_.mod().int_inps(0) ? ext : 0;
    else if (greyed && ext == 0)
        ext = ext_taken_;
    m.set_ext_inp(ext);
    return m;
}

bool params_editor::carries_ext(const modif& m) const
{
    return m.ext_k83_support() || pages_of(dev_).ext_module_any_board;
}

void params_editor::enable_inputs_tab(bool on)
{
    enable(inputs_tab_, on);
}

// Changes the controls and shown_board_, not the device. The board is remembered before the radios
// are cleared, because read_page() needs it when no radio can stand for it.
void params_editor::fill(const modif& m)
{
    mod_str_.set_text(m.str());
    set_control_value(ver_po_, hl::value(version_text(m.ver())));
    const unsigned board = m.int_inps(0);
    shown_board_ = board;
    clear_radios(inp_type_);
    // A page without a radio of the board (no board, discrete only) shows none chosen.
    if (board != input_module_definition::D
        && inp_type_.find_first("[type='radio'][value='" + std::to_string(board) + "']"))
        set_radio_value(inp_type_, hl::value(int(board)));
    set_radio_value(ex_, hl::value(m.is_ex() ? 0 : 1));
    enable_inputs_tab(board != input_module_definition::none);
    set_checked(discr_inps_, m.is_discr_inps());
    const bool ext_shown = carries_ext(m);
    set_control_value(ext_k83_, hl::value(ext_shown ? int(m.ext_inp()) : 0));
    // The list is also greyed while the network master's protocol is Modbus; read_page() then
    // takes the module from the device.
    enable(ext_k83_, ext_shown && dev_.net().master().type().value() != protocol_type_definition::modbus);
    show_modif(m);
}

void params_editor::show_modif(const modif& m)
{
    mod_str_.set_text(m.str());
    show_document_caption(mod_str_, m.str());
}

bool params_editor::is_modified()
{
    // Relies on read_page() giving back the device's own values where a control cannot show them.
    return !(read_page() == dev_.mod());
}

void params_editor::refresh()
{
    if (is_readonly()) {
        show_block(panel_, false);
        show_block(view_, true);
        show_unit_report(view_, dev_, dev_.mod());
        return;
    }
    show_block(panel_, true);
    show_block(view_, false);
    fill(dev_.mod());
}

void params_editor::commit()
{
    // The page is read before ext_taken_ changes, since read_page() may use it. The module a board
    // change drops must be saved before set_mod(), after which the device no longer holds it.
    const modif m = read_page();
    if (carries_ext(m))
        ext_taken_ = 0;
    else if (dev_.mod().ext_inp() != 0 && m.ext_inp() == 0)
        ext_taken_ = dev_.mod().ext_inp();
    if (!(m == dev_.mod()))
        dev_.set_mod(m);
}

std::unique_ptr<unit> params_editor::copy()
{
    return std::make_unique<modif>(read_page());
}

bool params_editor::can_paste(const unit& u)
{
    return dynamic_cast<const modif*>(&u) != nullptr;
}

void params_editor::paste(const unit& u)
{
    // Fills the page alone; the device takes the pasted values with the next commit().
    if (const auto* m = dynamic_cast<const modif*>(&u))
        fill(*m);
}

bool params_editor::navigate(const unit::validator::record& r)
{
    return dynamic_cast<const modif*>(r.source()) != nullptr;
}

// Turning to the intrinsically safe execution changes the voltage inputs to type tp. The question
// comes once, before the first change: with three such inputs, the first asks and the other two
// follow silently. Cancelling therefore leaves the inputs as they were and sets the radio back
// from the device.
void params_editor::change_execution()
{
    if (read_page().is_ex()) {
        bool asked = false;
        try {
            input_modules& modules = dev_.inps();
            for (unsigned k = 0; k < modules.size(); ++k) {
                for (unsigned i = 0; i < modules[k].size(); ++i) {
                    auto* in = dynamic_cast<analog_input*>(modules[k][i]);
                    if (!in || in->type().value() != analog_input_definition::vlt)
                        continue;
                    if (!asked) {
                        asked = true;
                        const int answer = win::message_box(
                            win::window_of(ex_),
                            L"В искробезопасной модификации не может быть каналов с типом Напряжения. При "
                            L"применении искробезопасной модификации вид каналов будет изменён на значение по "
                            L"умолчанию, продолжить?",
                            L"Предупреждение", win::MB_OKCANCEL | win::MB_ICONWARNING);
                        if (answer != win::IDOK) {
                            set_radio_value(ex_, hl::value(dev_.mod().is_ex() ? 0 : 1));
                            show_modif(read_page());
                            return;
                        }
                    }
                    in->set_type(analog_type(analog_input_definition::tp));
                }
            }
        } catch (const std::exception& e) {
            show_error(win::window_of(ex_), e);
        }
    }
    const modif m = read_page();
    if (!(m == dev_.mod()))
        dev_.set_mod(m);
    show_modif(read_page());
}

void params_editor::read_from_controller()
{
    modif m;
    const controller_action read = read_action(L"Чтение модификации", m);
    // An action that does not succeed leaves the device, the page and ext_taken_ as they were.
    if (!run_controller_action(read_mod_, dev_, read))
        return;
    // The module set aside belonged to the modification now being replaced, so it must not return
    // on a later board change.
    ext_taken_ = 0;
    dev_.set_mod(m);
    fill(m);
}

bool params_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK) {
        if (target == read_mod_) {
            read_from_controller();
            return true;
        }
        if (he == ex_ && target.test("[type='radio']")) {
            change_execution();
            return true;
        }
        if ((he == inp_type_ && target.test("[type='radio']")) || target == discr_inps_) {
            // The commit comes first: it settles ext_taken_ and the device's board, on which the
            // following read_page() depends. fill() then greys or opens the external module's list
            // for the new board.
            commit();
            fill(read_page());
            enable_inputs_tab(get_radio_value(inp_type_).get(0) != 0);
            show_modif(read_page());
            return true;
        }
        return false;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED && target == ext_k83_) {
        show_modif(read_page());
        return true;
    }
    return false;
}

} // namespace kit::family46
