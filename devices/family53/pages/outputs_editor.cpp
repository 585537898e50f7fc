#include "family53/pages/outputs_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "editors/loop_fields.hpp"
#include "editors/delay_fields.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/analog_outputs.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/modif.hpp"
#include "family53/pages/channel_options.hpp"
#include "family53/pages/input_options.hpp"
#include "family53/pages/out_algo_editor.hpp"
#include "family53/pages/out_formula_editor.hpp"
#include "model/control_enums.hpp"
#include "model/real.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <cmath>

namespace kit::family53 {

namespace {

using delay = basic_delay<delay_traits>;

// A layout whose outputs are all signal outputs: no other kind, and so no switch-off program.
bool signal_only(const family_profile& p)
{
    return p.pages.signal_outputs_only;
}

} // namespace

outputs_editor::outputs_editor(::device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      device_(dev),
      dev_(family_of(dev)),
      root_(root),
      unit_(root),
      // Of "к" and "г", which share the record's code, a kind offers the one it reads back.
      fields_(root, [this](unsigned kind) {
          using F = formula_type_definition;
          const auto type = out_type_definition::value_type(kind);
          return unsigned(output::shared_kind(type, dev_.profile()) == F::e ? F::d : F::e);
      })
{
    auto in = [](const hl::element& block, const std::string& name) {
        return block.find_first("[name='" + name + "']");
    };
    const hl::element& dout = fields_.dout;
    enabled_ = in(root, "enabled");
    doutz_ = in(root, "doutz");
    dtype_ = in(root, "dtype");
    aout_ = in(root, "aout");
    is_alarm_ = in(dout, "is_alarm");
    alarm_type_ = in(dout, "alarm_type");
    alarm_num_ = in(dout, "alarm_num");
    is_confirm_ = in(dout, "is_confirm");
    chan_ = in(aout_, "chan");
    set_enum_options(display_type_definition::all(), alarm_type_);
    // The one kind is shown, never chosen: the unit's box leaves the list disabled.
    if (signal_only(dev_.profile()))
        fields_.type.set_attribute("enabled", nullptr);
    set_titles();
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(alarm_num_);
}

outputs_editor::~outputs_editor()
{
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> outputs_editor::listened() const
{
    std::vector<hl::element> out = fields_.listened();
    out.insert(out.end(), {is_alarm_, alarm_type_, fields_.is_memblock});
    if (chan_)
        out.push_back(chan_);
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
    show_block(fields_.dout, true);
    show_block(aout_, false);
    unit_.set_unit(&o);
    unit_.set_enabled(o.is_enabled(), false);
    set_control_value(pos_, hl::value(o.posit()));
    // "ШИМ" only on the first four modules; the signal alone where the layout has no other kind.
    fields_.show(o, o.module() < 4);
    if (signal_only(dev_.profile()))
        for (hl::element option : fields_.type.find_all("option"))
            if (option.get_attribute("value") != std::to_wstring(int(o.type().value()))
                && option.get_attribute("value") != std::to_wstring(int(out_type_definition::signal)))
                option.destroy();
    set_checked(is_alarm_, o.is_alarm());
    set_int(alarm_type_, int(o.alarm_type().value()));
    set_display_pos_range(dev_, alarm_type_, alarm_num_);
    set_int(alarm_num_, int(o.alarm_num()) + 1);
    set_checked(is_confirm_, o.is_confirm());
    update_states();
}

void outputs_editor::show_aout(const analog_output& a)
{
    show_block(dtype_, false);
    show_block(fields_.dout, false);
    show_block(aout_, true);
    unit_.set_unit(&a);
    unit_.set_enabled(a.is_enabled(), false);
    set_select_value(chan_, int(a.chan()), channel(int(a.chan())).global_name());
}

output outputs_editor::read_output(const output* kept) const
{
    output o;
    const output* m = model_output(selected_key());
    if (m)
        o.set_num(m->module(), m->num());
    o.set_enabled(unit_.is_enabled());
    o.set_posit(field_text(pos_));
    o.set_alarm(is_checked(is_alarm_));
    o.set_alarm_type(read_enum<display_type_definition>(alarm_type_));
    o.set_alarm_num(unsigned(int_value(alarm_num_, 0) - 1));
    o.set_confirm(is_checked(is_confirm_));
    // A condition still shown as the item stored holds it stays the item's.
    fields_.read(o, kept, kept ? kept : m);
    return o;
}

void outputs_editor::update_states()
{
    const bool alarm_off = is_checked(is_alarm_);
    const bool one_kind = signal_only(dev_.profile());
    enable(fields_.type, is_checked(enabled_) && !one_kind);
    enable(doutz_, fields_.kind() != out_type_definition::pwm);
    enable(alarm_type_, !alarm_off);
    enable(alarm_num_, !alarm_off && read_enum<display_type_definition>(alarm_type_) != display_type_definition::none);
    enable(is_confirm_, int_value(fields_.signal, 0) == signal_type_definition::light);
    fields_.update_states();
    show_block(fields_.off_fml, !one_kind);
    // A box controller has neither; they keep their place.
    const bool box = dev_.profile().pages.box_pages && dev_.mod().box();
    for (const hl::element& e : {fields_.is_memblock, is_confirm_})
        hl::element(e).set_style_attribute("visibility", box ? L"hidden" : L"visible");
}

void outputs_editor::edit_formula(unsigned i)
{
    const output* m = model_output(current_key());
    if (!m)
        return;
    try {
        output work = read_output();
        const platform::win::HWND parent = platform::win::window_of(fields_.slots[i].formula);
        bool done = false;
        if (is_checked(fields_.slots[i].is_algo)) {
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
        show_error(platform::win::window_of(fields_.dout), e);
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
        // A condition refused leaves the model's; every other field typed is stored.
        output built = read_output(m);
        built.set_num(m->module(), m->num());
        *m = built;
        fields_.slots.refuse_held(key, *m);
        return true;
    } catch (const std::exception& e) {
        show_refusal(e);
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
        else {
            show_output(*m);
            fields_.slots.show_held(key, *m);
        }
        if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']"))
            option.parent().set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(fields_.dout), e);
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
    if (const auto* a = dynamic_cast<const analog_output*>(r.source()))
        return hl::value(channel(*a).number());
    return {};
}

hl::element outputs_editor::record_field(const record& r)
{
    if (dynamic_cast<const analog_output*>(r.source()))
        return chan_;
    const output_causes& causes = dev_.profile().out_causes;
    const int c = r.cause();
    if (c == causes.display_type)
        return alarm_type_;
    if (c == causes.group_number)
        return alarm_num_;
    if (c == output::BUTT_CAUSE)
        return fields_.butt;
    if (c == output::TYPE_CAUSE)
        return fields_.type;
    for (int slot = 0; slot < 2; ++slot)
        if (c == causes.formulas + slot || c == causes.algos + slot)
            return fields_.slots[std::size_t(slot)].formula;
    return {};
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
        // A field that does not read (a formula that does not parse) is an edit all the same.
        return true;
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
    if (fields_.slots.on_event(he, cmd, model_output(current_key()), [this](unsigned i) { edit_formula(i); }))
        return true;
    if (cmd == hl::BUTTON_CLICK && (he == is_alarm_ || he == fields_.is_memblock)) {
        update_states();
        return true;
    }
    // A type the new kind does not offer falls back to "а".
    if (fields_.on_kind_change(he, cmd)) {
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
    kit::set_titles({
        {fields_.type,
         L"Задает вид выходного канала. Если выбрано\n\rзначение «ШИМ», то доступно (помимо флага\n\r«Активен») "
         L"только одно поле «Наименование»"},
        {pos_, L"Задает наименование канала. До 9 символов"},
        {fields_.is_invers,
         L"Определяет, является ли данный канал\n\rпрямым или обратным: для прямого канала\n\rконтакты реле/ "
         L"симистора замыкаются,\n\rкогда он включается, а для\n\rобратного\u00A0— когда выключается"},
        {fields_.is_arch, L"Включает или отключает занесение в\n\rархив событий, произошедших по каналу"},
        {is_alarm_,
         L"Определяет, отключена ли сигнализация при\n\rсрабатывании канала.\u00A0При установленном "
         L"флаге\n\rстановятся "
         L"недоступными поля «Принудительная\n\rиндикация» и «Номер группы»"},
        {fields_.is_memblock,
         L"Определяет, будет ли сохраняться выходной\n\rсигнал на блокировку после исчезновения\n\r причины, "
         L"вызвавшей блокировку."},
        {alarm_type_,
         L"Определяет, будет ли осуществляться автоматический\n\rпереход при срабатывании канала в заданный "
         L"тип\n\rинтерфейсной группы. Номер группы задается в поле\n\r«Номер группы»"},
        {alarm_num_,
         L"Задает номер интерфейсной группы,\n\rв которую будет осуществляться\n\rавтоматический переход при "
         L"срабатывании\n\rканала. Тип интерфейсной группы\n\rзадается в поле «Принудительная индикация»"},
        {fields_.on_val, L"Определяет время задержки\n\rсрабатывания канала"},
        {fields_.off_val, L"Определяет время, через которое\n\rканал будет принудительно отключен"},
        {fields_.on_sc, L"Задает шаг изменения\n\rзадержки срабатывания"},
        {fields_.off_sc, L"Задает шаг изменения времени\n\rпринудительного отключения"},
        {fields_.signal, L"Определяет тип сигнала"},
        {fields_.stop, L"Определяет вид прерывания сигнала\n\r при срабатывании канала"},
        {is_confirm_,
         L"Дает возможность переводить световой\n\rсигнал в постоянное горение первым\n\rнажатием внешней "
         L"кнопки квитирования"},
        {fields_.butt, L"Предполагает соединение канала с внешним\n\rтабло, имеющим аналогичный номер"},
        {fields_.slots[0].is_algo,
         L"Дает возможность программировать формулу срабатывания\n\r с использованием алгоблоков. Если "
         L"флаг установлен, то\n\rнедоступно поле «Вид формулы»"},
        {fields_.slots[0].br_type, L"Задает вид формулы срабатывания канала"},
        {fields_.slots[0].formula, L"Отображает (и задает) формулу\n\rсрабатывания канала"},
        {fields_.slots[0].fedit,
         L"Открывает окно «Редактирование формулы выхода»\n\r(если снят флаг «Алгоблоки») или окно\n\r"
         L"«Редактирование алгоритма выхода» (если установлен\n\r флаг «Алгоблоки») — позволяет задать "
         L"соответственно\n\rформулу или алгоритм срабатывания выходного\n\rканала"},
        {fields_.slots[1].is_algo,
         L"Дает возможность программировать формулу отключения\n\rс использованием алгоблоков. Если "
         L"флаг установлен, то\n\rнедоступно поле «Вид формулы»"},
        {fields_.slots[1].br_type, L"Задает тип формулы отключения канала"},
        {fields_.slots[1].formula, L"Отображает (и задает) формулу отключения канала"},
        {fields_.slots[1].fedit,
         L"Открывает окно «Редактирование формулы выхода»\n\r(если снят флаг «Алгоблоки») или окно\n\r"
         L"«Редактирование алгоритма выхода» (если установлен\n\rфлаг «Алгоблоки») — позволяет задать "
         L"соответственно\n\rформулу или алгоритм отключения выходного\n\rканала"},
    });
}

} // namespace kit::family53
