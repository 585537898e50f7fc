#include "family42/pages/params_editor.hpp"

#include "editors/controller_action.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/device_model.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>

namespace kit::family42 {

namespace {

// "1b": the version's number as a digit and its letter.
std::wstring version_text(const version& v)
{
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

} // namespace

params_editor::params_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      model_(model_of(dev)),
      read_mod_(panel_.find_first("#read_mod")),
      mod_str_(panel_.find_first("#mod_str")),
      ver_po_(panel_.find_first("#ver_po")),
      boards_(root.find_all("[name='inps'] widget[type='select-dropdown']")),
      ext_(root.find_first("[name='ext_k83'] widget[type='select-dropdown']")),
      ext_out_(root.find_first("[name='ext_k84'] widget[type='select-dropdown']"))
{
    read_mod_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    if (has_gates())
        ver_po_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (unsigned i = 0; i < boards_.size(); ++i) {
        if (i == 0) {
            // The input/output board cannot be left out; its captions are the controller type's.
            set_enum_options(model_.profile().inputs().slots[0].boards->rows(), boards_[i]);
            remove_option(boards_[i], 0);
            // A type of one own board offers no choice.
            if (boards_[i].find_all("option").size() == 1)
                enable(boards_[i], false);
        } else {
            set_enum_options(input_module_definition::dsc(), boards_[i]);
        }
        boards_[i].attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    }
    set_enum_options(model_.profile().inputs().slots[1].boards->rows(), ext_);
    ext_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    if (ext_out_)
        ext_out_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

params_editor::~params_editor()
{
    if (ext_out_)
        ext_out_.detach_event_handler(this);
    ext_.detach_event_handler(this);
    if (has_gates())
        ver_po_.detach_event_handler(this);
    for (auto& s : boards_)
        s.detach_event_handler(this);
    read_mod_.detach_event_handler(this);
}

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
    for (unsigned i = 0; i < boards_.size() && i < modif::INT_INP_MODULE_CNT; ++i)
        m.set_int_inps(i, unsigned(int_value(boards_[i], -1)));
    if (ext_)
        m.set_ext_inp(unsigned(int_value(ext_, -1)));
    if (ext_out_)
        m.set_ext_out(unsigned(int_value(ext_out_, 0)));
    return m;
}

void params_editor::show(const modif& m)
{
    set_control_value(ver_po_, hl::value(version_text(m.ver())));
    for (unsigned i = 0; i < boards_.size() && i < modif::INT_INP_MODULE_CNT; ++i)
        set_control_value(boards_[i], hl::value(int(m.int_inps(i))));
    fill_ext_selects();
    set_control_value(ext_, hl::value(offered(ext_, int(m.ext_inp()))));
    if (ext_out_)
        set_control_value(ext_out_, hl::value(offered(ext_out_, int(m.ext_out()))));
    update_states();
    update_header(m);
}

void params_editor::fill_ext(const hl::element& select, module_rows rows, std::span<const gated_board> gates)
{
    if (!select || gates.empty())
        return;
    int value = int_value(select, -1);
    set_enum_options(rows, select);
    const unsigned number = read().ver().number;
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

void params_editor::fill_ext_selects()
{
    const profile& prof = model_.profile();
    fill_ext(ext_, prof.inputs().slots[1].boards->rows(), prof.ext_inp_gates);
    fill_ext(ext_out_, ext_output_module_definition::all(), prof.ext_out_gates);
}

void params_editor::update_states()
{
    if (boards_.size() < 2)
        return;
    enable(ext_, int_module(unsigned(int_value(boards_[1], -1))).value() == 0);
    enable(boards_[1], ext_module(unsigned(int_value(ext_, -1))).value() == 0);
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

void params_editor::store(const modif& m)
{
    if (!(m == model_.mod()))
        model_.set_mod(m);
}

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
    const controller_action read{std::nullopt, {}, L"Чтение модификации", [&m](protocol& p) { m.read(p); }, false};
    if (!run_controller_action(read_mod_, dev_, read))
        return;
    model_.set_mod(m);
    show(model_.mod());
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
        update_header(read());
        return true;
    }
    if (!(target == ext_) && !(ext_out_ && target == ext_out_)
        && std::find(boards_.begin(), boards_.end(), target) == boards_.end())
        return false;
    update_states();
    update_header(read());
    return true;
}

} // namespace kit::family42
