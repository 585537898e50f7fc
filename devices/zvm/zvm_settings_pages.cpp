#include "zvm/zvm_settings_pages.hpp"
#include "zvm/kit_names.hpp"

#include "common/read_check.hpp"
#include "common/device.hpp"
#include "common/prog_mode.hpp"
#include "editors/controller_action.hpp"
#include "editors/enum_options.hpp"
#include "editors/page_fields.hpp"
#include "editors/unit_page.hpp"
#include "editors/panel_fields.hpp"
#include "zvm/zvm_outputs.hpp"
#include "zvm/zvm_pages.hpp"
#include "widgets/behaviors.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/ui.hpp"
#include "widgets/number_field.hpp"

namespace zvm {

namespace win = platform::win;

namespace {

unsigned radio_int(const hl::element& group)
{
    const hl::value v = get_radio_value(group);
    return v.is_int() ? unsigned(v.get(0)) : 0;
}

} // namespace

zvm_params_editor::zvm_params_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      host_(host_of<zvm_editable>(dev)),
      mod_str_(panel_.find_first("#mod_str")),
      type_(panel_.find_first("fieldset[name='zvm_type']")),
      count_(panel_.find_first("fieldset[name='inp_count']")),
      read_mod_(panel_.find_first("#read_mod"))
{
    for (auto e : {type_, count_, read_mod_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

zvm_params_editor::~zvm_params_editor()
{
    for (auto e : {read_mod_, count_, type_})
        e.detach_event_handler(this);
}

const zvm_modif& zvm_params_editor::stored() const
{
    return host_.mod();
}

void zvm_params_editor::store(const zvm_modif& m)
{
    if (!(m == host_.mod()))
        host_.set_mod(m);
}

zvm_modif zvm_params_editor::read() const
{
    zvm_modif m(host_.mod().profile());
    m.set_lamp_type(radio_int(type_));
    m.set_inp_boards(radio_int(count_));
    return m;
}

void zvm_params_editor::show(const zvm_modif& m)
{
    set_radio_value(type_, hl::value(int(m.lamp_type())));
    set_radio_value(count_, hl::value(int(m.inp_boards())));
    show_modif(m);
}

void zvm_params_editor::show_modif(const zvm_modif& m)
{
    mod_str_.set_text(m.str());
    show_document_title(mod_str_, m.str());
}

void zvm_params_editor::read_controller_modif()
{
    zvm_modif m(host_.mod().profile());
    const controller_action action{.question = std::nullopt,
                                   .question_caption = {},
                                   .phase = L"Чтение модификации",
                                   .run =
                                       [&m](protocol& p) {
                                           ::device::auto_mode_switch mode(p, true);
                                           checked_read(m, p);
                                           leave_prog_mode(mode);
                                       },
                                   .wait_answer = false};
    if (run_controller_action(read_mod_, dev_, action))
        show(m);
}

bool zvm_params_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd != hl::BUTTON_CLICK)
        return false;
    if (target == read_mod_) {
        read_controller_modif();
        return true;
    }
    if (he == count_ && !fewer_inputs_taken()) {
        set_radio_value(count_, hl::value(int(host_.mod().inp_boards())));
        show_modif(read());
        return true;
    }
    if (he == type_ || he == count_) {
        show_modif(read());
        return true;
    }
    return false;
}

// The formulas the user set on inputs the boards chosen no longer give go to their defaults when
// the page is committed: the user is asked first.
bool zvm_params_editor::fewer_inputs_taken()
{
    const unsigned was = host_.mod().input_count(), now = read().input_count();
    if (now >= was)
        return true;
    const std::vector<std::wstring> names = host_.outs().formulas_replaced(was, now);
    if (names.empty())
        return true;
    std::wstring list;
    for (const std::wstring& n : names)
        list += (list.empty() ? L"«" : L", «") + n + L"»";
    const std::wstring text = L"В формулах выходов " + list
                              + L" заданы входы, которых нет в новой модификации. Эти формулы будут заменены "
                                L"формулами по умолчанию, продолжить?";
    return win::message_box(win::window_of(count_), text, L"Предупреждение", win::MB_OKCANCEL | win::MB_ICONWARNING)
           == win::IDOK;
}

zvm_general_editor::zvm_general_editor(::device& dev, const hl::element& root)
    : unit_settings_editor(root),
      dev_(dev),
      host_(host_of<zvm_editable>(dev)),
      mode_(panel_.find_first("[name='mode']")),
      addr_(panel_.find_first("[name='addr']")),
      sound_(panel_.find_first("[name='sound']")),
      conf_enabled_(panel_.find_first("[name='conf_enabled']")),
      net_params_tab_(root.root().find_first("div[panel='net_params']")),
      extern_chans_tab_(root.root().find_first("div[panel='extern_chans']"))
{
    set_enum_options(net_mode_definition::all(), mode_);
    set_enum_options(sound_level_definition::all(), sound_);
    mode_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(addr_);
    refresh();
}

zvm_general_editor::~zvm_general_editor()
{
    mode_.detach_event_handler(this);
}

const zvm_general& zvm_general_editor::stored() const
{
    return host_.gen();
}

void zvm_general_editor::store(const zvm_general& g)
{
    const bool new_mode = g.mode() != host_.gen().mode();
    host_.gen() = g;
    if (new_mode)
        host_.set_mode(g.mode());
}

bool zvm_general_editor::navigate(const unit::validator::record& r)
{
    return dynamic_cast<const zvm_general*>(r.source()) && focus_field_of(r.cause(), {addr_});
}

// Read-only, the page's fields are not shown: the tabs follow the unit's own mode.
void zvm_general_editor::refresh()
{
    unit_settings_editor::refresh();
    update_tabs(host_.gen().mode());
}

zvm_general zvm_general_editor::read() const
{
    zvm_general g(host_.gen());
    g.set_mode(read_enum<net_mode_definition>(mode_));
    g.set_addr(std::uint8_t(int_value(addr_, 0)));
    g.set_sound(read_enum<sound_level_definition>(sound_));
    g.set_conf_enabled(is_checked(conf_enabled_));
    return g;
}

void zvm_general_editor::show(const zvm_general& g)
{
    set_control_value(mode_, hl::value(int(g.mode().value())));
    set_control_value(addr_, hl::value(int(g.addr())));
    set_control_value(sound_, hl::value(int(g.sound().value())));
    set_checked(conf_enabled_, g.is_conf_enabled());
}

void zvm_general_editor::update_tabs(net_mode m)
{
    const bool slave = m.value() == net_mode_definition::slave;
    if (net_params_tab_)
        enable(net_params_tab_, slave);
    if (extern_chans_tab_)
        enable(extern_chans_tab_, m.value() == net_mode_definition::master);
    enable(addr_, slave);
}

bool zvm_general_editor::on_event(hl::element he, hl::element, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED && he == mode_) {
        update_tabs(read().mode());
        return true;
    }
    return false;
}

} // namespace zvm
