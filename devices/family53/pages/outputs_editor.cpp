#include "family53/pages/outputs_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "editors/delay_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/analog_outputs.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/pages/input_options.hpp"
#include "family53/pages/out_algo_editor.hpp"
#include "family53/pages/out_formula_editor.hpp"
#include "model/control_enums.hpp"
#include "model/real.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <cmath>

namespace ORDIK_MODULE_NS::family53 {

namespace {

using delay = basic_delay<delay_traits>;

void set_int(const hl::element& e, int v)
{
    set_control_value(e, hl::value(v));
}

// The formula type a kind does not offer: "г" for a signal output, "к" for the others.
unsigned removed_type(out_type_definition::value_type kind)
{
    return kind == out_type_definition::signal ? formula_type_definition::e : formula_type_definition::d;
}

} // namespace

outputs_editor::outputs_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      device_(dev),
      dev_(family_of(dev)),
      root_(root),
      unit_(root),
      slots_(root.find_first("[name='dout']"))
{
    auto in = [](const hl::element& block, const std::string& name) {
        return block.find_first("[name='" + name + "']");
    };
    enabled_ = in(root, "enabled");
    dout_ = in(root, "dout");
    doutz_ = in(root, "doutz");
    dtype_ = in(root, "dtype");
    type_ = in(root, "type");
    aout_ = in(root, "aout");
    is_invers_ = in(dout_, "is_invers");
    is_arch_ = in(dout_, "is_arch");
    is_memblock_ = in(dout_, "is_memblock");
    is_alarm_ = in(dout_, "is_alarm");
    alarm_type_ = in(dout_, "alarm_type");
    alarm_num_ = in(dout_, "alarm_num");
    on_val_ = in(dout_, "on_val");
    on_sc_ = in(dout_, "on_sc");
    off_delay_ = in(dout_, "off_delay");
    off_val_ = in(dout_, "off_val");
    off_sc_ = in(dout_, "off_sc");
    signal_params_ = in(dout_, "signal_params");
    signal_ = in(dout_, "signal");
    stop_ = in(dout_, "stop");
    is_confirm_ = in(dout_, "is_confirm");
    butt_ = in(dout_, "butt");
    off_fml_ = in(dout_, "off_fml");
    chan_ = in(aout_, "chan");
    set_enum_options(display_type_definition::all(), alarm_type_);
    set_enum_options(signal_type_definition::all(), signal_);
    set_enum_options(stop_type_definition::all(), stop_);
    set_titles();
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const hl::element& e : {on_val_, off_val_, butt_, alarm_num_})
        attach_input_behavior(e);
}

outputs_editor::~outputs_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> outputs_editor::listened() const
{
    std::vector<hl::element> out{type_, on_sc_, off_sc_, is_alarm_, signal_, alarm_type_, is_memblock_};
    for (const hl::element& e : slots_.fields())
        out.push_back(e);
    return out;
}

output* outputs_editor::model_output(const hl::value& key) const
{
    return key.is_int() ? channel(key.get(0)).out(dev_) : nullptr;
}

analog_output* outputs_editor::model_aout(const hl::value& key) const
{
    return key.is_int() ? channel(key.get(0)).aout(dev_) : nullptr;
}

void outputs_editor::show_output(const output& o)
{
    show_block(dtype_, true);
    show_block(dout_, true);
    show_block(aout_, false);
    unit_.set_unit(&o);
    unit_.set_enabled(o.is_enabled(), false);
    set_control_value(pos_, hl::value(o.posit()));
    // "ШИМ" only on the first four modules.
    set_enum_options(out_type_definition::all(), type_);
    if (o.module() >= 4)
        if (hl::element pwm = type_.find_first("option[value='4']"))
            pwm.destroy();
    set_int(type_, int(o.type().value()));
    show_delay(on_val_, on_sc_, o.del_on());
    show_delay(off_val_, off_sc_, o.del_off());
    set_checked(is_arch_, o.is_arch());
    set_checked(is_alarm_, o.is_alarm());
    set_checked(is_memblock_, o.is_memblock());
    set_checked(is_invers_, o.is_invers());
    set_int(alarm_type_, int(o.alarm_type().value()));
    set_display_pos_range(dev_, alarm_type_, alarm_num_);
    set_int(alarm_num_, int(o.alarm_num()) + 1);
    set_int(signal_, int(o.signal().value()));
    set_int(stop_, int(o.stop().value()));
    set_checked(is_confirm_, o.is_confirm());
    set_int(butt_, int(o.butt()));
    slots_.show(o);
    update_states();
}

void outputs_editor::show_aout(const analog_output& a)
{
    show_block(dtype_, false);
    show_block(dout_, false);
    show_block(aout_, true);
    unit_.set_unit(&a);
    unit_.set_enabled(a.is_enabled(), false);
    set_select_value(chan_, int(a.chan()), channel(int(a.chan())).global_name());
}

output outputs_editor::read_output() const
{
    output o;
    if (const output* m = model_output(selected_key()))
        o.set_num(m->module(), m->num());
    o.set_enabled(unit_.is_enabled());
    o.set_posit(field_text(pos_));
    o.set_type(read_enum<out_type_definition>(type_));
    o.set_del_on(read_delay(on_val_, on_sc_));
    o.set_del_off(read_delay(off_val_, off_sc_));
    o.set_arch(is_checked(is_arch_));
    o.set_alarm(is_checked(is_alarm_));
    o.set_memblock(is_checked(is_memblock_));
    o.set_invers(is_checked(is_invers_));
    o.set_alarm_type(read_enum<display_type_definition>(alarm_type_));
    o.set_alarm_num(unsigned(int_value(alarm_num_, 0) - 1));
    o.set_signal(read_enum<signal_type_definition>(signal_));
    o.set_stop(read_enum<stop_type_definition>(stop_));
    o.set_confirm(is_checked(is_confirm_));
    o.set_butt(unsigned(std::max(0, int_value(butt_, 0))));
    slots_.read(o);
    return o;
}

void outputs_editor::update_states()
{
    const auto kind = read_enum<out_type_definition>(type_).value();
    const bool alarm_off = is_checked(is_alarm_);
    enable(type_, is_checked(enabled_));
    enable(doutz_, kind != out_type_definition::pwm);
    enable(is_memblock_, kind == out_type_definition::block);
    enable(alarm_type_, !alarm_off);
    enable(alarm_num_, !alarm_off && read_enum<display_type_definition>(alarm_type_) != display_type_definition::none);
    enable(is_confirm_, int_value(signal_, 0) == signal_type_definition::light);
    enable(signal_params_, kind == out_type_definition::signal);
    enable(off_fml_, kind == out_type_definition::discrete);
    enable(off_delay_, kind != out_type_definition::block);
    slots_.enable_types();
    show_delay(on_val_, on_sc_, read_delay(on_val_, on_sc_));
    show_delay(off_val_, off_sc_, read_delay(off_val_, off_sc_));
    slots_.show_types(removed_type(kind));
    slots_.check_all();
}

void outputs_editor::edit_formula(unsigned i)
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
            out_formula_editor dlg(parent, dev_, work.fml(i), m->name());
            if ((done = dlg.edit()))
                work.set_fml(dlg.formula(), i);
        }
        if (done) {
            show_output(work);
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
    const auto add_node = [&](const std::wstring& caption) {
        hl::element node = hl::element::create("option");
        node.append(hl::element::create("span", caption));
        nav_.append(node);
        node.set_state(hl::STATE_COLLAPSED, hl::STATE_EXPANDED);
        return node;
    };
    const output_modules& modules = dev_.outs();
    for (unsigned m = 0; m < modules.size(); ++m) {
        hl::element node = add_node(modules[m].name());
        for (unsigned n = 0; n < modules[m].size(); ++n) {
            const output& o = modules[m][n];
            append_option(node, o.name(), channel(o).number(), o.is_enabled(), false);
        }
    }
    for (unsigned m = 0; m < modules.aout_size(); ++m) {
        if (modules.aout(m).empty())
            continue;
        hl::element node = add_node(modules.aout(m).name());
        for (unsigned n = 0; n < modules.aout(m).size(); ++n) {
            const analog_output& a = modules.aout(m)[n];
            append_option(node, a.name(), channel(a).number(), a.is_enabled(), false);
        }
    }
    mark_active_groups();

    const hl::element target = options_target(chan_);
    hl::element(target).clear();
    add_input_options(target, dev_, 0, false, is_analog_input);
    add_calc_options(target, dev_, 0, false);
    add_extern_options(target, dev_, 0, false, is_analog_extern);
}

bool outputs_editor::has_item(const hl::value& key)
{
    return model_output(key) || model_aout(key);
}

bool outputs_editor::apply_item(const hl::value& key)
{
    if (analog_output* a = model_aout(key)) {
        a->set_enabled(unit_.is_enabled());
        a->set_chan(unsigned(std::max(0, get_int_value(chan_))));
        return true;
    }
    output* m = model_output(key);
    if (!m)
        return true;
    try {
        output built = read_output();
        built.set_num(m->module(), m->num());
        *m = built;
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(dout_), e);
        return false;
    }
}

bool outputs_editor::show_item(const hl::value& key)
{
    analog_ = model_aout(key) != nullptr;
    const output* m = model_output(key);
    if (!m && !analog_) {
        unit_.set_unit(nullptr);
        return true;
    }
    try {
        if (analog_)
            show_aout(*model_aout(key));
        else
            show_output(*m);
        if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']"))
            option.parent().set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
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
        const bool on = analog_ ? model_aout(key)->is_enabled() : model_output(key)->is_enabled();
        option.set_attribute("active", on ? L"" : nullptr);
        mark_active_groups();
    }
}

hl::value outputs_editor::record_key(const record& r)
{
    if (const auto* o = dynamic_cast<const output*>(r.source()))
        return hl::value(channel(*o).number());
    return {};
}

hl::element outputs_editor::record_field(const record& r)
{
    switch (r.cause()) {
    case 0: return alarm_num_;
    case 1:
    case 4: return slots_[0].formula;
    case 2:
    case 5: return slots_[1].formula;
    default: return {};
    }
}

bool outputs_editor::is_modified()
{
    const hl::value key = selected_key();
    if (const analog_output* a = model_aout(key))
        return unit_.is_enabled() != a->is_enabled() || get_int_value(chan_) != int(a->chan());
    const output* m = model_output(key);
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
    if (analog_) {
        auto a = std::make_unique<analog_output>();
        a->set_enabled(unit_.is_enabled());
        a->set_chan(unsigned(std::max(0, get_int_value(chan_))));
        return a;
    }
    return std::make_unique<output>(read_output());
}

bool outputs_editor::can_paste(const unit& u)
{
    const hl::value key = selected_key();
    if (model_aout(key))
        return dynamic_cast<const analog_output*>(&u) != nullptr;
    return model_output(key) && dynamic_cast<const output*>(&u);
}

void outputs_editor::paste(const unit& u)
{
    const hl::value key = selected_key();
    if (analog_output* m = model_aout(key)) {
        if (const auto* a = dynamic_cast<const analog_output*>(&u)) {
            unit_.set_enabled(a->is_enabled(), false);
            set_select_value(chan_, int(a->chan()), channel(int(a->chan())).global_name());
            unit_.set_unit(m);
        }
        return;
    }
    const output* m = model_output(key);
    const auto* o = dynamic_cast<const output*>(&u);
    if (!m || !o)
        return;
    output shown(*o);
    shown.set_num(m->module(), m->num());
    show_output(shown);
    unit_.set_unit(m);
}

bool outputs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (slots_.on_event(he, cmd, model_output(current_key()), [this](unsigned i) { edit_formula(i); }))
        return true;
    if (cmd == hl::BUTTON_CLICK && (he == is_alarm_ || he == is_memblock_)) {
        update_states();
        return true;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED && (he == type_ || he == on_sc_ || he == off_sc_ || he == signal_)) {
        // A type the new kind does not offer falls back to "а".
        slots_.leave_type(removed_type(read_enum<out_type_definition>(type_).value()));
        update_states();
        return true;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED && he == alarm_type_) {
        set_display_pos_range(dev_, alarm_type_, alarm_num_);
        update_states();
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

void outputs_editor::set_titles()
{
    ORDIK_MODULE_NS::set_titles({
        {type_,
         L"Задает вид выходного канала. Если выбрано\n\rзначение «ШИМ», то доступно (помимо флага\n\r«Активен») "
         L"только одно поле «Наименование»"},
        {pos_, L"Задает наименование канала. До 9 символов"},
        {is_invers_,
         L"Определяет, является ли данный канал\n\rпрямым или обратным: для прямого канала\n\rконтакты реле/ "
         L"симистора замыкаются,\n\rкогда он включается, а для\n\rобратного — когда выключается"},
        {is_arch_, L"Включает или отключает занесение в\n\rархив событий, произошедших по каналу"},
        {is_alarm_,
         L"Определяет, отключена ли сигнализация при\n\rсрабатывании канала. При установленном флаге\n\rстановятся "
         L"недоступными поля «Принудительная\n\rиндикация» и «Номер группы»"},
        {is_memblock_,
         L"Определяет, будет ли сохраняться выходной\n\rсигнал на блокировку после исчезновения\n\r причины, "
         L"вызвавшей блокировку."},
        {alarm_type_,
         L"Определяет, будет ли осуществляться автоматический\n\rпереход при срабатывании канала в заданный "
         L"тип\n\rинтерфейсной группы. Номер группы задается в поле\n\r«Номер группы»"},
        {alarm_num_,
         L"Задает номер интерфейсной группы,\n\rв которую будет осуществляться\n\rавтоматический переход при "
         L"срабатывании\n\rканала. Тип интерфейсной группы\n\rзадается в поле «Принудительная индикация»"},
        {on_val_, L"Определяет время задержки\n\rсрабатывания канала"},
        {off_val_, L"Определяет время, через которое\n\rканал будет принудительно отключен"},
        {on_sc_, L"Задает шаг изменения\n\rзадержки срабатывания"},
        {off_sc_, L"Задает шаг изменения времени\n\rпринудительного отключения"},
        {signal_, L"Определяет тип сигнала"},
        {stop_, L"Определяет вид прерывания сигнала\n\r при срабатывании канала"},
        {is_confirm_,
         L"Дает возможность переводить световой\n\rсигнал в постоянное горение первым\n\rнажатием внешней "
         L"кнопки квитирования"},
        {butt_, L"Предполагает соединение канала с внешним\n\rтабло, имеющим аналогичный номер"},
        {slots_[0].is_algo,
         L"Дает возможность программировать формулу срабатывания\n\r с использованием алгоблоков. Если "
         L"флаг установлен, то\n\rнедоступно поле «Вид формулы»"},
        {slots_[0].br_type, L"Задает вид формулы срабатывания канала"},
        {slots_[0].formula, L"Отображает (и задает) формулу\n\rсрабатывания канала"},
        {slots_[0].fedit,
         L"Открывает окно «Редактирование формулы выхода»\n\r(если снят флаг «Алгоблоки») или окно\n\r"
         L"«Редактирование алгоритма выхода» (если установлен\n\r флаг «Алгоблоки») — позволяет задать "
         L"соответственно\n\rформулу или алгоритм срабатывания выходного\n\rканала"},
        {slots_[1].is_algo,
         L"Дает возможность программировать формулу отключения\n\rс использованием алгоблоков. Если "
         L"флаг установлен, то\n\rнедоступно поле «Вид формулы»"},
        {slots_[1].br_type, L"Задает тип формулы отключения канала"},
        {slots_[1].formula, L"Отображает (и задает) формулу отключения канала"},
        {slots_[1].fedit,
         L"Открывает окно «Редактирование формулы выхода»\n\r(если снят флаг «Алгоблоки») или окно\n\r"
         L"«Редактирование алгоритма выхода» (если установлен\n\rфлаг «Алгоблоки») — позволяет задать "
         L"соответственно\n\rформулу или алгоритм отключения выходного\n\rканала"},
    });
}

} // namespace ORDIK_MODULE_NS::family53
