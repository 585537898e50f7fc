/*
 * Lists the device's outputs and edits the selected one in a form. A list key is the output's
 * channel number, which model_output turns into the object in the model. show_output fills the
 * form, and read_output builds a separate output from it, which apply_item swaps into the model
 * once all the fields have been read. The formulas and algorithms of the conditions live in
 * slots_, which also handles their events. When the kind of output changes, on_event refits the
 * algorithms and formula types, using shown_kind_ to know the kind being left.
 */
#include "family46/pages/outputs_editor.hpp"

#include "common/error_display.hpp"
#include "editors/loop_fields.hpp"
#include "editors/out_algo_editor.hpp"
#include "editors/out_formula_editor.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/channel.hpp"
#include "model/control_enums.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

namespace kit::family46 {

namespace {

// An algorithm of the block count the output's kind gives it.
out_algo sized_algo(const output& o)
{
    // The conditions share MAX_BLOCKS equally: with one condition its algorithm gets all the
    // blocks, with two each gets half. Integer division drops a remainder.
    out_algo a;
    a.resize(out_algo::MAX_BLOCKS / o.conditions());
    return a;
}

// Indexed by condition number, 0 for switching on and 1 for switching off. apply_item runs its
// index up to output::MAX_FLM, so there must be a word for each condition.
const wchar_t* const condition_words[] = {L"срабатывания", L"отключения"};

} // namespace

// The condition's number is ignored, as all conditions of one output have the same block count.
out_algo sized_algos::algo_for(const output& o, unsigned) const
{
    return sized_algo(o);
}

// Takes the kind from the list and not from the model, because the user may have changed it
// without applying. The temporary output serves only to turn that kind into a number of
// conditions.
out_algo sized_algos::typed_algo() const
{
    output shown;
    shown.set_type(read_enum<out_type_definition>(kind));
    return sized_algo(shown);
}

outputs_editor::outputs_editor(family_device& dev, const hl::element& root)
    : outputs_editor(make_page_host(dev, pages_of(dev)), root)
{}

// The parameter host is empty after the move, so the later initialisers ask host_, which has to be
// initialised before dev_ and slots_.
outputs_editor::outputs_editor(std::unique_ptr<page_host> host, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      host_(std::move(host)),
      dev_(host_->model()),
      root_(root),
      unit_(root),
      slots_(root.find_first("[name='dout']"),
             sized_algos{root.find_first("[name='type']"), host_->profile().keeps_invalid_formula})
{
    // The search is limited to one block, so dout_ and aout_ have to be found before the fields
    // inside them.
    auto in = [](const hl::element& block, const std::string& name) {
        return block.find_first("[name='" + name + "']");
    };
    enabled_ = in(root, "enabled");
    dout_ = in(root, "dout");
    doutz_ = in(root, "doutz");
    dtype_ = in(root, "dtype");
    type_ = in(root, "type");
    is_invers_ = in(dout_, "is_invers");
    is_arch_ = in(dout_, "is_arch");
    alarm_ = in(dout_, "alarm");
    is_memblock_ = in(dout_, "is_memblock");
    on_val_ = in(dout_, "on_val");
    off_val_ = in(dout_, "off_val");
    on_text_ = in(dout_, "on_text");
    off_text_ = in(dout_, "off_text");
    signal_params_ = in(dout_, "signal_params");
    signal_ = in(dout_, "signal");
    stop_ = in(dout_, "stop");
    is_confirm_ = in(dout_, "is_confirm");
    confirm_ = in(dout_, "confirm");
    butt_ = in(dout_, "butt");
    // The external boards the module's outputs may name.
    butt_.set_attribute("maxvalue", std::to_wstring(host_->profile().out_record.boards).c_str());
    off_fml_ = in(dout_, "off_fml");
    set_enum_options(out_type_definition::all(), type_);
    set_enum_options(signal_type_definition::all(), signal_);
    set_enum_options(stop_type_definition::all(), stop_);
    // The page may have no such list, so filling, showing and reading it all depend on this test.
    if (confirm_)
        set_enum_options(confirm_type_definition::all(), confirm_);
    aout_ = in(root, "aout");
    chan_ = in(aout_, "chan");

    // Done after the lookups, and with slots_ built, because listened() returns their elements.
    for (hl::element e : listened())
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const hl::element& e : {on_val_, off_val_, butt_})
        attach_input_behavior(e);
    slots_.set_algo_error_text(host_->pages().algo_error_text);
    slots_.set_takes_back_kept(true);
    set_titles();
}

outputs_editor::~outputs_editor()
{
    // Goes through the same list as the constructor, the slots' fields included, so that no
    // element keeps this object as its handler.
    for (hl::element e : listened())
        e.detach_event_handler(this);
}

std::vector<hl::element> outputs_editor::listened() const
{
    // Holds the fields that must be acted on at once. An edit in a field outside this list is
    // noticed only when the form is read.
    std::vector<hl::element> out{enabled_, type_, signal_, alarm_};
    for (const hl::element& e : slots_.fields())
        out.push_back(e);
    return out;
}

output* outputs_editor::model_output(const hl::value& key) const
{
    // Without an integer key there is no output, so callers can pass the key of an empty selection
    // and need only test for null.
    if (!key.is_int())
        return nullptr;
    // Keys count from the channel number of output 0: if that were 100, key 103 would give index
    // 3. A key below the base gives a negative index and a key past the last output is too large;
    // both yield null.
    const int n = key.get(0) - channel::as_out(0).number();
    return n >= 0 && n < int(dev_.outs().size()) ? &dev_.outs()[unsigned(n)] : nullptr;
}

void outputs_editor::show_output(const output& o)
{
    show_block(dtype_, true);
    show_block(dout_, true);
    show_block(aout_, false);
    // unit_ is given the address of o. A caller that shows a local copy must therefore set it to
    // the model's output again before the copy ends, as edit_formula and paste do.
    unit_.set_unit(&o);
    unit_.set_enabled(o.is_enabled(), true);
    set_control_value(pos_, hl::value(o.posit()));
    set_int(type_, int(o.type().value()));
    show_real(on_val_, o.del_on());
    show_real(off_val_, o.del_off());
    set_control_value(on_text_, hl::value(o.on_text()));
    set_control_value(off_text_, hl::value(o.off_text()));
    set_checked(is_arch_, o.is_arch());
    set_checked(alarm_, o.is_alarm());
    set_checked(is_invers_, o.is_invers());
    set_checked(is_memblock_, o.is_mem_block());
    set_int(signal_, int(o.signal().value()));
    set_int(stop_, int(o.stop().value()));
    set_checked(is_confirm_, o.is_confirm());
    if (confirm_)
        set_int(confirm_, int(o.confirm().value()));
    set_int(butt_, int(o.butt()));
    // Remembers the kind the algorithms are now laid out for, so that the next change of type_
    // knows what it converts from.
    shown_kind_ = o.type();
    slots_.show(o);
    // Last, because it reads the type and signal lists filled above.
    update_states();
}

output outputs_editor::read_output(const output* kept) const
{
    output o;
    // The form has no field for the number, so it comes from the selected output. Otherwise the
    // comparison in is_modified could differ by the number alone.
    if (const output* m = model_output(selected_key()))
        o.set_num(m->num());
    o.set_enabled(unit_.is_enabled());
    o.set_posit(field_text(pos_));
    o.set_type(read_enum<out_type_definition>(type_));
    o.set_del_on(read_real(on_val_));
    o.set_del_off(read_real(off_val_));
    o.set_on_text(field_text(on_text_));
    o.set_off_text(field_text(off_text_));
    o.set_arch(is_checked(is_arch_));
    o.set_alarm(is_checked(alarm_));
    o.set_invers(is_checked(is_invers_));
    o.set_mem_block(is_checked(is_memblock_));
    o.set_signal(read_enum<signal_type_definition>(signal_));
    o.set_stop(read_enum<stop_type_definition>(stop_));
    o.set_confirm(is_checked(is_confirm_));
    if (confirm_)
        o.set_confirm(read_enum<confirm_type_definition>(confirm_));
    // A field without a number counts as 0, and a negative number is raised to 0 before the
    // conversion to unsigned, which would make a huge value of it.
    o.set_butt(unsigned(std::max(0, int_value(butt_, 0))));
    // apply_item passes the model's output as kept, so that a refused condition can fall back to
    // it; is_modified, copy and edit_formula pass none.
    slots_.read(o, kept);
    return o;
}

void outputs_editor::update_states()
{
    // Works from the fields and not from the model, so it has to be called after each change of
    // the type or signal, including one made by code.
    const int t = int(read_enum<out_type_definition>(type_).value());
    enable(doutz_, t != out_type_definition::pwm);
    enable(is_confirm_, int_value(signal_, 0) == 0);
    enable(confirm_, int_value(signal_, 0) == signal_type_definition::light);
    enable(signal_params_, t == out_type_definition::signal);
    enable(off_fml_, t == out_type_definition::discrete);
    // A blocking output may keep its state in memory, and is never switched off by time.
    enable(is_memblock_, t == out_type_definition::block);
    enable(off_val_, t != out_type_definition::block);
    // Precedes the loop below, which thus has the last word on type «к».
    slots_.enable_types();
    // Type "к" is offered to a signal output alone; the other kinds keep it in the list, disabled,
    // and an output shown of another kind keeps the type it holds.
    for (unsigned i = 0; i < output::MAX_FLM; ++i)
        enable_option(slots_[i].br_type, false, formula_type_definition::c, t == out_type_definition::signal);
    slots_.check_all();
}

void outputs_editor::leave_signal_kind()
{
    // A formula type reserved for signal outputs cannot stay chosen once the output is of another
    // kind. If the new kind is still signal there is nothing to do.
    if (read_enum<out_type_definition>(type_).value() == out_type_definition::signal)
        return;
    // The page profile decides whether the slot carries out the change of kind or only the list's
    // value is set, which leaves the formula's text as typed.
    const bool converts = host_->pages().converts_formula_kind;
    for (unsigned i = 0; i < output::MAX_FLM; ++i) {
        const hl::element& br_type = slots_[i].br_type;
        if (int_value(br_type, 0) != formula_type_definition::c)
            continue;
        if (converts)
            slots_.set_formula_kind(i, formula_type_definition::a);
        else
            set_int(br_type, formula_type_definition::a);
    }
}

void outputs_editor::edit_formula(unsigned i)
{
    const output* m = model_output(selected_key());
    if (!m)
        return;
    try {
        // Built from the form, so the dialog starts from edits not yet applied. Its result goes
        // back to the form alone and reaches the model with apply_item. If a field cannot be read,
        // no dialog opens and the error is shown.
        output work = read_output();
        const platform::win::HWND parent = platform::win::window_of(slots_[i].formula);
        bool done = false;
        // The box selects the editor: an algorithm for a checked one, a formula otherwise. Only
        // condition i of the working copy is replaced, and only if the dialog was accepted.
        if (is_checked(slots_[i].is_algo)) {
            out_algo_editor dlg(parent, dev_, work.alg(i), output::name(m->num()));
            if ((done = dlg.edit()))
                work.set_alg(dlg.algo(), i);
        } else {
            out_formula_editor dlg(parent, dev_, work.fml(i), output::name(m->num()));
            if ((done = dlg.edit()))
                work.set_fml(dlg.formula(), i);
        }
        if (done) {
            // Clears the refused text recorded for this condition. It has to precede show_output,
            // which passes the working copy on to the slots.
            work.set_invalid_formula(L"", i);
            show_output(work);
            // show_output has left unit_ pointing at work, which ends with this block.
            unit_.set_unit(m);
        }
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(dout_), e);
    }
}

void outputs_editor::show_report()
{
    // Reports the outputs in the model, so edits still waiting in the form do not appear.
    show_unit_report(view_, host_->device(), dev_.outs());
}

void outputs_editor::fill_list()
{
    nav_.clear();
    // Outputs per module; zero gives a flat list. With 8 per module, output 8 opens the second
    // node, since 8 % 8 is 0 and 8 / 8 + 1 is 2.
    const unsigned by = host_->profile().outputs_by_module;
    // Starts as the list itself, so that without modules the options are added directly to it.
    hl::element node = nav_;
    for (unsigned n = 0; n < dev_.outs().size(); ++n) {
        // A collapsed node per module, its caption marked while one of its outputs is enabled.
        if (by && n % by == 0) {
            node = hl::element::create("option");
            node.append(hl::element::create("span", (boost::wformat(L"Выходной модуль %02d") % (n / by + 1)).str()));
            nav_.append(node);
            node.set_state(hl::STATE_COLLAPSED, hl::STATE_EXPANDED);
        }
        const output& o = dev_.outs()[n];
        // The key is the channel number, which model_output converts back to the index.
        append_option(node, o.full_name(), channel::as_out(int(n)).number(), o.is_enabled(), false);
    }
    // Waits until all the options are in place, because a module's mark depends on its outputs.
    if (by)
        mark_active_groups();
}

bool outputs_editor::has_item(const hl::value& key)
{
    return model_output(key) != nullptr;
}

bool outputs_editor::apply_item(const hl::value& key)
{
    output* m = model_output(key);
    // A key that names no output leaves nothing to store and counts as success.
    if (!m)
        return true;
    try {
        // A condition refused leaves the model's; every other field typed is stored.
        output built = read_output(m);
        // read_output numbers the result after the selected output, while key may name a different
        // one, so the number is taken again from the output being replaced.
        built.set_num(m->num());
        // The model changes only here, in one step, after every field has been read. An exception
        // before this point leaves the output as it was.
        m->swap(built);
        slots_.refuse_held(key, *m);
        // Only an enabled output must have valid formulas; a disabled one is accepted with a
        // refused text. The exception comes after the swap, so the fields are already stored even
        // though false is returned.
        if (m->is_enabled())
            for (unsigned i = 0; i < output::MAX_FLM; ++i)
                if (!m->invalid_formula(i).empty())
                    throw exception(boost::wformat(L"Синтаксическая ошибка в формуле %s: \"%s\"") % condition_words[i]
                                    % m->invalid_formula(i));
        return true;
    } catch (const std::exception& e) {
        show_refusal(e);
        return false;
    }
}

bool outputs_editor::show_item(const hl::value& key)
{
    const output* m = model_output(key);
    // An empty selection is not a failure: the unit is released and the caller may go on.
    if (!m) {
        unit_.set_unit(nullptr);
        return true;
    }
    try {
        show_output(*m);
        // Follows show_output, which has just filled the slots from the model.
        slots_.show_held(key, *m);
        // Opens the node around the selected option, so that an output inside a collapsed module
        // can be seen.
        if (hl::element option = nav_.find_first("option:current"))
            option.parent().set_state(hl::STATE_EXPANDED, hl::STATE_COLLAPSED);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(dout_), e);
        return false;
    }
}

void outputs_editor::update_item_option(const hl::value& key)
{
    const output* m = model_output(key);
    // Applied first, because the caption comes from the model's name. If the output is refused,
    // the option keeps its old caption.
    if (!m || !apply_item(key))
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']"))
        option.set_text(m->full_name());
}

hl::value outputs_editor::record_key(const record& r)
{
    // The reverse of model_output: the output's number becomes the key of its list entry. A record
    // from another source gives an empty key.
    if (const auto* o = dynamic_cast<const output*>(r.source()))
        return hl::value(channel::as_out(int(o->num())).number());
    return {};
}

hl::element outputs_editor::record_field(const record& r)
{
    // The profile is asked before the cause because it changes the meaning: cause 3 points at the
    // first formula when there is one condition and at the second when there are two.
    if (!host_->profile().two_conditions()) {
        // One trigger: the records of its formula and of its algorithm name it.
        switch (r.cause()) {
        case 1: return butt_;
        case 2:
        case 3:
        case 4: return slots_[0].formula;
        case 255: return pos_;
        default: return {};
        }
    }
    switch (r.cause()) {
    case 1: return butt_;
    case 2:
    case 5: return slots_[0].formula;
    case 3:
    case 6: return slots_[1].formula;
    case 255: return pos_;
    default: return {};
    }
}

bool outputs_editor::is_modified()
{
    const output* m = model_output(selected_key());
    if (!m)
        return false;
    try {
        output built = read_output();
        return !(built == *m);
    } catch (const std::exception&) {
        // A field that does not read (a formula that does not parse) is an edit all the same.
        return true;
    }
}

bool outputs_editor::can_copy()
{
    return model_output(selected_key()) != nullptr;
}

std::unique_ptr<unit> outputs_editor::copy()
{
    // Copies the form as it stands, including edits not yet applied. A field that cannot be read
    // throws to the caller.
    return std::make_unique<output>(read_output());
}

bool outputs_editor::can_paste(const unit& u)
{
    return model_output(selected_key()) && dynamic_cast<const output*>(&u);
}

void outputs_editor::paste(const unit& u)
{
    const output* m = model_output(selected_key());
    const auto* o = dynamic_cast<const output*>(&u);
    if (!m || !o)
        return;
    // A copy, because the pasted output must take the number of its target: output 3 pasted over
    // output 7 keeps number 7.
    output shown(*o);
    shown.set_num(m->num());
    show_output(shown);
    // shown is local, so unit_ goes back to the model's output before it ends.
    unit_.set_unit(m);
    // Stores the pasted fields at once and renames the entry; a refusal is reported by apply_item.
    update_item_option(selected_key());
}

bool outputs_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    // The slots see each event first. They get the callback that opens the formula editor, and a
    // null output when nothing is selected.
    if (slots_.on_event(he, cmd, model_output(selected_key()), [this](unsigned i) { edit_formula(i); }))
        return true;
    // The enabled flag goes straight into the model without waiting for apply_item. Unlike the
    // branches below, this one does not return, so the base class gets the click too.
    if (cmd == hl::BUTTON_CLICK && he == enabled_ && target == enabled_) {
        if (output* m = model_output(selected_key()))
            m->set_enabled(is_checked(enabled_));
    } else if (cmd == hl::BUTTON_CLICK && he == alarm_) {
        update_states();
        return true;
    } else if (cmd == hl::SELECT_SELECTION_CHANGED && (he == type_ || he == signal_)) {
        // A sound signal is acknowledged by the first press, going out.
        if (he == signal_ && confirm_ && int_value(signal_, 0) == signal_type_definition::sound)
            set_int(confirm_, confirm_type_definition::kv1_off);
        if (he == type_) {
            // The algorithms keep their blocks by number in the new kind's count.
            output from, to;
            // from and to carry nothing but the kinds, the one being left and the one just chosen.
            from.set_type(shown_kind_);
            to.set_type(read_enum<out_type_definition>(type_));
            slots_.keep_blocks(from, to);
            // Moved on with each change, so that a second change converts from the kind now on the
            // form and not from the kind first loaded.
            shown_kind_ = to.type();
            leave_signal_kind();
        }
        // Follows the changes made by code above, so that the states reflect the final values.
        update_states();
        return true;
    }
    return list_editor::on_event(he, target, cmd, reason);
}

void outputs_editor::set_titles()
{
    const std::initializer_list<std::pair<hl::element, const wchar_t*>> titles = {
        {type_,
         L"Задает вид выходного канала. Если выбрано\n\rзначение «ШИМ», то доступно (помимо флага\n\r«Активен») "
         L"только одно поле «Наименование»"},
        {pos_, L"Задает наименование канала. До 16 символов"},
        {is_invers_,
         L"Определяет, является ли данный канал\n\rпрямым или обратным: для прямого канала\n\rконтакты реле/ "
         L"симистора замыкаются,\n\rкогда он включается, а для\n\rобратного\u00A0— когда выключается"},
        {is_memblock_,
         L"Определяет, будет ли сохраняться выходной\n\rсигнал на блокировку после исчезновения\n\r причины, "
         L"вызвавшей блокировку"},
        {is_arch_, L"Включает или отключает занесение в\n\rархив событий, произошедших по каналу"},
        {alarm_,
         L"Определяет, отключена ли сигнализация при\n\rсрабатывании канала.\u00A0При установленном "
         L"флаге\n\rстановятся "
         L"недоступными поля «Принудительная\n\rиндикация» и «Номер группы»"},
        {on_val_, L"Определяет время задержки\n\rсрабатывания канала"},
        {off_val_, L"Определяет время, через которое\n\rканал будет принудительно отключен"},
        {signal_, L"Определяет тип сигнала"},
        {stop_, L"Определяет вид прерывания сигнала\n\r при срабатывании канала"},
        {is_confirm_,
         L"Дает возможность переводить световой\n\rсигнал в постоянное горение первым\n\rнажатием внешней "
         L"кнопки квитирования"},
        {confirm_,
         L"Дает возможность переводить световой\n\rсигнал в постоянное горение первым\n\rнажатием внешней "
         L"кнопки квитирования"},
        {butt_, L"Предполагает соединение канала с внешним\n\rтабло, имеющим аналогичный номер"},
        {chan_, L"Задает тип формулы отключения канала"},
        {on_text_, L"Задает текст, который отображается, если канал находится во включенном состоянии"},
        {off_text_, L"Задает текст, который отображается, если канал находится в отключенном состоянии"},
        {off_fml_,
         L"Дает возможность программировать формулу\n\rотключения с использованием алгоблоков.\n\rЕсли флаг "
         L"установлен, то недоступно\n\rполе «Вид формулы»"},
        {slots_[0].formula,
         L"Дает возможность программировать формулу срабатывания\n\r с использованием алгоблоков. Если "
         L"флаг установлен, то\n\rнедоступно поле «Вид формулы»"},
        {slots_[0].br_type, L"Задает вид формулы срабатывания канала"},
        {slots_[0].is_algo, L"Отображает (и задает) формулу\n\rсрабатывания канала"},
        {slots_[0].fedit,
         L"Открывает окно «Редактирование формулы выхода»\n\r(если снят флаг «Алгоблоки») или окно\n\r"
         L"«Редактирование алгоритма выхода» (если установлен\n\r флаг «Алгоблоки») — позволяет задать "
         L"соответственно\n\rформулу или алгоритм срабатывания выходного\n\rканала"},
        {slots_[1].formula,
         L"Дает возможность программировать формулу отключения\n\rс использованием алгоблоков. Если "
         L"флаг установлен, то\n\rнедоступно поле «Вид формулы»"},
        {slots_[1].br_type, L"Задает тип формулы отключения канала"},
        {slots_[1].is_algo, L"Отображает (и задает) формулу отключения канала"},
        {slots_[1].fedit,
         L"Открывает окно «Редактирование формулы выхода»\n\r(если снят флаг «Алгоблоки») или окно\n\r"
         L"«Редактирование алгоритма выхода» (если установлен\n\rфлаг «Алгоблоки») — позволяет задать "
         L"соответственно\n\rформулу или алгоритм отключения выходного\n\rканала"},
    };
    // The entries of an initializer_list are const, so the attribute is set through a copy of the
    // handle, which refers to the same element.
    for (const auto& [e, text] : titles)
        hl::element(e).set_attribute("title", text);
}

} // namespace kit::family46
