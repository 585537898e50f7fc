#include "family42/pages/outputs_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "editors/delay_fields.hpp"
#include "editors/enum_options.hpp"
#include "editors/loop_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/channel.hpp"
#include "family42/device_model.hpp"
#include "family42/pages/out_algo_editor.hpp"
#include "family42/pages/out_formula_editor.hpp"
#include "model/control_enums.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cwctype>

namespace ORDIK_MODULE_NS::family42 {

namespace {

// The formula type a kind does not offer: "г" for a signal output, "к" for the others.
unsigned removed_type(unsigned kind)
{
    return kind == out_type_definition::signal ? formula_type_definition::e : formula_type_definition::d;
}

bool is_block(unsigned kind)
{
    return kind == out_type_definition::block;
}

int key_of(const output& o)
{
    return channel::as_out(o.mod_num(), o.num()).number();
}

} // namespace

std::wstring swap_limit_words(const std::wstring& text, unsigned from, unsigned to)
{
    if (is_block(from) == is_block(to))
        return text;
    const bool to_block = is_block(to);
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && std::iswalpha(text[j]))
            ++j;
        if (j == i) {
            out += text[i++];
            continue;
        }
        const std::wstring word = text.substr(i, j - i);
        if (to_block && (word == L"L" || word == L"H"))
            out += word + word;
        else if (!to_block && (word == L"LL" || word == L"HH"))
            out += word.substr(1);
        else
            out += word;
        i = j;
    }
    return out;
}

outputs_editor::outputs_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      device_(dev),
      dev_(model_of(dev)),
      unit_(root),
      slots_(root.find_first("[name='dout']"))
{
    auto in = [](const hl::element& block, const std::string& name) {
        return block.find_first("[name='" + name + "']");
    };
    dout_ = in(root, "dout");
    type_ = in(root, "type");
    is_invers_ = in(dout_, "is_invers");
    is_arch_ = in(dout_, "is_arch");
    is_memblock_ = in(dout_, "is_memblock");
    signal_params_ = in(dout_, "signal_params");
    signal_ = in(dout_, "signal");
    stop_ = in(dout_, "stop");
    butt_ = in(dout_, "butt");
    front_confirm_ = in(dout_, "front_confirm");
    on_val_ = in(dout_, "on_val");
    on_sc_ = in(dout_, "on_sc");
    off_delay_ = in(dout_, "off_delay");
    off_val_ = in(dout_, "off_val");
    off_sc_ = in(dout_, "off_sc");
    off_fml_ = in(dout_, "off_fml");
    set_enum_options(signal_type_definition::all(), signal_);
    set_enum_options(stop_type_definition::all(), stop_);
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const hl::element& e : {on_val_, off_val_, butt_})
        attach_input_behavior(e);
}

outputs_editor::~outputs_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> outputs_editor::listened() const
{
    std::vector<hl::element> out{type_, on_sc_, off_sc_, signal_};
    for (const hl::element& e : slots_.fields())
        out.push_back(e);
    return out;
}

output* outputs_editor::model_output(const hl::value& key) const
{
    return key.is_int() ? channel(key.get(0)).out(dev_) : nullptr;
}

void outputs_editor::show_output(const output& o)
{
    unit_.set_unit(&o);
    in_use_ = o.is_enabled();
    set_control_value(pos_, hl::value(o.is_lamp() ? o.name() : o.posit()));
    set_enum_options(out_type_definition::all(), type_);
    if (o.mod_num() == 1)
        if (hl::element pwm = type_.find_first("option[value='4']"))
            pwm.destroy();
    set_int(type_, int(o.type().value()));
    words_type_ = unsigned(o.type().value());
    show_delay(on_val_, on_sc_, o.del_on());
    show_delay(off_val_, off_sc_, o.del_off());
    set_checked(is_arch_, o.is_arch());
    set_checked(is_memblock_, o.is_memblock());
    set_checked(is_invers_, o.is_invers());
    set_int(signal_, int(o.signal().value()));
    set_int(stop_, int(o.stop().value()));
    set_checked(front_confirm_, o.is_front_confirm());
    set_int(butt_, int(o.butt()));
    slots_.show(o);
    update_states();
}

output outputs_editor::read_output() const
{
    output o;
    const output* m = model_output(selected_key());
    if (m)
        o.set_num(m->mod_num(), m->num());
    else
        o.set_num(0, 0);
    // A lamp shows its name in place of a position text it never has.
    o.set_posit(m && m->is_lamp() ? m->posit() : field_text(pos_));
    o.set_type(read_enum<out_type_definition>(type_));
    o.set_del_on(read_delay(on_val_, on_sc_));
    o.set_del_off(read_delay(off_val_, off_sc_));
    o.set_arch(is_checked(is_arch_));
    o.set_memblock(is_checked(is_memblock_));
    o.set_invers(is_checked(is_invers_));
    o.set_signal(read_enum<signal_type_definition>(signal_));
    o.set_stop(read_enum<stop_type_definition>(stop_));
    o.set_front_confirm(is_checked(front_confirm_));
    o.set_butt(unsigned(std::max(0, int_value(butt_, 0))));
    slots_.read(o);
    return o;
}

void outputs_editor::update_states()
{
    const unsigned kind = unsigned(read_enum<out_type_definition>(type_).value());
    const int sig = int_value(signal_, 0);
    const output* m = model_output(selected_key());
    const bool lamp = m && m->is_lamp(), sound = m && m->is_sound();
    enable(pos_, !lamp);
    type_.set_attribute("enabled", lamp || sound ? L"0" : L"1");
    enable(type_, !lamp && !sound);
    enable(signal_, !sound);
    enable(butt_, sig != signal_type_definition::control);
    enable(stop_, sig != signal_type_definition::control);
    enable(is_memblock_, kind == out_type_definition::block);
    enable(dout_, kind != out_type_definition::pwm);
    enable(front_confirm_, sig == signal_type_definition::sound && !sound);
    enable(signal_params_, kind == out_type_definition::signal);
    enable(off_fml_, kind == out_type_definition::discrete);
    enable(off_delay_, kind != out_type_definition::block);
    slots_.enable_types();
    show_delay(on_val_, on_sc_, read_delay(on_val_, on_sc_));
    show_delay(off_val_, off_sc_, read_delay(off_val_, off_sc_));
    slots_.show_types(removed_type(kind));
    if (hl::element current = nav_.find_first("option:current"))
        current.set_attribute("active", in_use_ || kind == out_type_definition::pwm ? L"" : nullptr);
    slots_.check_all();
}

void outputs_editor::edit_output_logic(unsigned i)
{
    const output* m = model_output(current_key());
    if (!m)
        return;
    try {
        output work = read_output();
        const platform::win::HWND parent = platform::win::window_of(slots_[i].formula);
        bool done = false;
        if (is_checked(slots_[i].is_algo)) {
            out_algo_editor dlg(parent, dev_, work.alg(i), m->name());
            if ((done = dlg.edit()))
                work.set_alg(dlg.algo(), i);
        } else {
            out_formula_editor dlg(parent, dev_, work.fml(i), work);
            if ((done = dlg.edit()))
                work.set_fml(dlg.formula(), i);
        }
        if (done) {
            const unsigned words = words_type_;
            show_output(work);
            words_type_ = words;
            unit_.set_unit(m);
        }
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(dout_), e);
    }
}

void outputs_editor::show_report()
{
    show_unit_report(view_, device_, dev_.outs());
}

void outputs_editor::fill_list()
{
    nav_.clear();
    const output_modules& modules = dev_.outs();
    // The outputs, then the sound output, then the lamps.
    for (int group = 0; group < 3; ++group)
        for (unsigned m = 0; m < modules.size(); ++m)
            for (unsigned n = 0; n < modules[m].size(); ++n) {
                const output& o = modules[m][n];
                if ((o.is_sound() ? 1 : o.is_lamp() ? 2 : 0) == group)
                    append_option(nav_, o.full_name(), key_of(o), o.is_enabled(), true);
            }
}

bool outputs_editor::has_item(const hl::value& key)
{
    return model_output(key) != nullptr;
}

bool outputs_editor::apply_item(const hl::value& key)
{
    output* m = model_output(key);
    if (!m)
        return true;
    try {
        *m = read_output();
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(dout_), e);
        return false;
    }
}

bool outputs_editor::show_item(const hl::value& key)
{
    const output* m = model_output(key);
    if (!m) {
        unit_.set_unit(nullptr);
        return true;
    }
    try {
        show_output(*m);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(dout_), e);
        return false;
    }
}

void outputs_editor::update_item_option(const hl::value& key)
{
    if (!has_item(key) || !apply_item(key))
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']")) {
        const output& o = *model_output(key);
        option.set_text(o.full_name());
        option.set_attribute("active", o.is_enabled() ? L"" : nullptr);
    }
}

hl::value outputs_editor::record_key(const record& r)
{
    if (const auto* o = dynamic_cast<const output*>(r.source()))
        return hl::value(key_of(*o));
    return {};
}

hl::element outputs_editor::record_field(const record& r)
{
    switch (r.cause()) {
    case 0: return butt_;
    case 1:
    case 4: return slots_[0].formula;
    case 2:
    case 5: return slots_[1].formula;
    case 3:
    case 6: return slots_[0].fedit;
    default: return {};
    }
}

bool outputs_editor::is_modified()
{
    const output* m = model_output(selected_key());
    if (!m)
        return false;
    try {
        return !(read_output() == *m);
    } catch (const std::exception&) {
        return false;
    }
}

bool outputs_editor::can_copy()
{
    return has_item(selected_key());
}

std::unique_ptr<unit> outputs_editor::copy()
{
    return std::make_unique<output>(read_output());
}

bool outputs_editor::can_paste(const unit& u)
{
    const output* m = model_output(selected_key());
    const auto* o = dynamic_cast<const output*>(&u);
    if (!m || !o)
        return false;
    const bool signal = o->type().value() == out_type_definition::signal;
    if (m->is_sound())
        return signal && o->signal().value() == signal_type_definition::sound;
    if (m->is_lamp())
        return signal;
    return true;
}

void outputs_editor::paste(const unit& u)
{
    const output* m = model_output(selected_key());
    const auto* o = dynamic_cast<const output*>(&u);
    if (!m || !o)
        return;
    output shown(*o);
    shown.set_num(m->mod_num(), m->num());
    show_output(shown);
    unit_.set_unit(m);
}

bool outputs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (slots_.on_event(he, cmd, model_output(current_key()), [this](unsigned i) { edit_output_logic(i); }))
        return true;
    if (cmd == hl::SELECT_SELECTION_CHANGED && (he == type_ || he == on_sc_ || he == off_sc_ || he == signal_)) {
        const unsigned kind = unsigned(read_enum<out_type_definition>(type_).value());
        slots_.leave_type(removed_type(kind));
        if (he == type_) {
            for (unsigned i = 0; i < output::MAX_FLM; ++i)
                set_control_value(slots_[i].formula,
                                  hl::value(swap_limit_words(field_text(slots_[i].formula), words_type_, kind)));
            words_type_ = kind;
        }
        update_states();
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace ORDIK_MODULE_NS::family42
