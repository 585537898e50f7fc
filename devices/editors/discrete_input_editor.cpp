/*
 * Shows a discrete input in the page's fields and builds a new one from them. show records whether
 * an input is bound and its channel number, not the input itself; update_states and read use that
 * number to look up the device's own input, whose kind decides which fields apply. Events from the
 * acknowledge list, the sensor type list and the alarm box lead back to update_states, which sets
 * what is enabled. read has to follow show, and gives nothing while no input is shown.
 */
#include "editors/discrete_input_editor.hpp"

#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "model/channel.hpp"
#include "model/discrete_input.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit {

namespace {

// Kinds as dtype() returns them. read falls back to kind 0 when the channel has no discrete input
// of its own.
constexpr unsigned button_kind = 1, namur_kind = 2;

} // namespace

// discr_ is declared before the fields searched within it, so it is initialized first; moved below
// them in the class, it would still be empty when those searches run.
discrete_input_editor::discrete_input_editor(model_device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      discr_(root.find_first("div[name='discr']")),
      type_(root.find_first("[name='unit'] [name='type']")),
      dsc_(root.find_first("[name='dsc']")),
      meas_(root.find_first("[name='meas']")),
      alarm_(root.find_first("[name='alarm']")),
      aout_(root.find_first("[name='aout']")),
      inp_set_(root.find_first("[name='inp_set']")),
      ebl_div_(root.find_first("[name='ebl_div']")),
      nz_(discr_.find_first("[name='nz']")),
      limit_(discr_.find_first("[name='limit']")),
      limit_val_(discr_.find_first("[name='limit_val']")),
      moto_(discr_.find_first("[name='moto']")),
      butt_(discr_.find_first("[name='butt']")),
      sensor_type_(discr_.find_first("[name='sensor_type']")),
      on_text_(discr_.find_first("[name='on_text']")),
      off_text_(discr_.find_first("[name='off_text']")),
      nz_sensor_div_(discr_.find_first("[name='nz_sensor_div']")),
      tumbler_(discr_.find_first("[name='tumbler']")),
      delay_on_(discr_.find_first("[name='delay_on']")),
      delay_off_(discr_.find_first("[name='delay_off']")),
      self_(discr_.find_first("[name='self']"))
{
    // The lists get their options before any show, which selects an entry by its integer value.
    set_enum_options(limit_definition::all(), limit_);
    set_enum_options(sensor_type_definition::all(), sensor_type_);
    set_enum_options(ack_type_definition::all(), butt_);
    set_titles({
        {nz_,
         L"Определяет тип нормального состояния\n\rконтактов датчика: нормально разомкнутый (НР)\n\rили "
         L"нормально замкнутый (НЗ)"},
        {butt_,
         L"Предполагает подключение к дискретному каналу\n\r кнопки квитирования внешнего табло с\n\r"
         L"соответствующим номером. При этом становятся\n\r недоступными группы Отключение от "
         L"сигнализации\n\rи Уставка, а также поле «Единица\n\r измерения» и флаг «Счетчик моточасов»"},
        {limit_, L"Определяет вид сигнализации при срабатывании канала"},
        {limit_val_, L"Содержит значение (информационное) уставки"},
        {moto_,
         L"Определяет, задействован ли дискретный\n\r канал в качестве признака подсчета\n\rчасовой "
         L"наработки. Данный признак\n\rможет быть установлен только у одного\n\rиз дискретных каналов "
         L"Контроллера"},
        {dsc_, L"Дает возможность работать с каналом как с дискретным"},
        {meas_, L"Определяет единицу измерения канала."},
        {tumbler_, L"Определяет, будет ли работать выбранная пользовательская кнопка с фиксацией нажатия или нет"},
        {delay_on_, L"Задает значение задержки на срабатывание уставки"},
        {delay_off_, L"Задает значение задержки на отключение сработанной уставки"},
        {self_,
         L"Определяет, произойдет ли фиксация состояния выбранного канала\n\rпосле его срабатывания (до "
         L"момента квитирования)\n\r при исчезновении причины срабатывания, или нет\n\r(для аналоговых "
         L"каналов признак работает только с предупредительными уставками)."},
        {sensor_type_, L"Определяет тип подключаемого датчика"},
        {on_text_,
         L"Задает текст, который отображается, \n\rесли канал / пользовательская кнопка \n\rнаходится во "
         L"включенном состоянии"},
        {off_text_,
         L"Задает текст, который отображается, \n\rесли канал / пользовательская кнопка \n\rнаходится в "
         L"отключенном  состоянии"},
    });
    for (const auto& e : {butt_, sensor_type_, alarm_})
        hl::element(e).attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    attach_input_behavior(delay_on_);
    attach_input_behavior(delay_off_);
}

void discrete_input_editor::set_own_titles(const own_titles& t)
{
    const std::pair<hl::element, const wchar_t*> own[] = {
        {limit_, t.limit}, {tumbler_, t.tumbler}, {delay_on_, t.delay_on}, {delay_off_, t.delay_off}, {self_, t.self}};
    for (const auto& [field, text] : own)
        if (text)
            set_titles({{field, text}});
}

discrete_input_editor::~discrete_input_editor()
{
    // These are the three elements the constructor attached to; the page's elements may outlive
    // this object and must not go on calling it.
    for (auto e : {alarm_, sensor_type_, butt_})
        e.detach_event_handler(this);
}

const discrete_input* discrete_input_editor::real_input() const
{
    // The lookup runs afresh on each call, so the result follows the device's present state; the
    // cast gives null for an input of another type.
    return dynamic_cast<const discrete_input*>(channel(channel_).inp(dev_));
}

void discrete_input_editor::show(const discrete_input* in)
{
    // Both members are reset before the early return, so after show(nullptr) read gives null and
    // no earlier channel number stays behind.
    bound_ = in != nullptr;
    channel_ = -1;
    show_block(aout_, false);
    show_block(inp_set_, true);
    show_block(ebl_div_, true);
    show_block(discr_, bound_);
    show_block(dsc_, false);
    if (!in)
        return;
    // Has to be set before real_input(), which looks up the channel by this number.
    channel_ = channel(*in).number();
    const bool real = real_input() != nullptr;
    const bool button = real && in->dtype() == button_kind;
    const bool namur = real && in->dtype() == namur_kind;
    // As button implies real, this comes to: shown for an emulated input or for kind 2, hidden for
    // a real input of kind 0 or 1.
    show_block(nz_sensor_div_, (!button && !real) || namur);
    show_block(tumbler_, button);
    hl::element nz_caption;
    if (nz_) {
        // The caption is found through the field's own "prev" attribute, taken as an id under the
        // same parent: prev="cap" looks for "#cap". It is then shown or hidden together with the
        // field.
        const std::wstring prev = nz_.get_attribute("prev");
        if (!prev.empty())
            nz_caption = nz_.parent().find_first(L"#" + prev);
    }
    show_block(nz_, !button);
    show_block(nz_caption, !button);

    // Kind 2 selects 7, other kinds 6. The field is locked, and read takes the kind from the
    // device instead of from here.
    set_control_value(type_, hl::value(in->dtype() == namur_kind ? 7 : 6));
    enable(type_, false);
    type_.set_attribute("enabled", L"false");

    set_control_value(limit_, hl::value(int(in->limit().value())));
    set_control_value(limit_val_, hl::value(in->limit_val()));
    set_control_value(on_text_, hl::value(in->on_text()));
    set_control_value(off_text_, hl::value(in->off_text()));
    set_checked(moto_, in->is_moto());
    set_control_value(butt_, hl::value(int(in->butt().value())));
    show_real(delay_on_, in->del_on());
    show_real(delay_off_, in->del_off());
    set_checked(self_, in->is_self());
    if (button) {
        set_checked(tumbler_, in->is_tumbler());
    } else {
        // The same condition as in read: for a real input of kind 0 the list is not written here,
        // and read keeps the device's sensor type.
        if (!real || namur)
            set_control_value(sensor_type_, hl::value(int(in->sensor_type().value())));
        set_control_value(nz_, hl::value(in->is_nz() ? L"true" : L"false"));
    }
    // Comes last, since it reads the acknowledge list set above. It also reads the alarm box,
    // which show does not write, so a box changed from code afterwards needs another
    // update_states.
    update_states();
}

void discrete_input_editor::update_states()
{
    // Value 0 means no acknowledge button; another value, the fallback -1 included, disables the
    // seven fields below and self_. With the list at 0 and the alarm box ticked, the seven are
    // enabled but self_ is not.
    const int button = int_value(butt_, -1);
    for (const auto& e : {alarm_, meas_, limit_, limit_val_, on_text_, off_text_, moto_})
        enable(e, button == 0);
    enable(self_, button == 0 && !is_checked(alarm_));
    if (const discrete_input* real = real_input())
        show_block(moto_, real->dtype() != button_kind);
}

std::unique_ptr<discrete_input> discrete_input_editor::read() const
{
    if (!bound_)
        return nullptr;
    const discrete_input* real = real_input();
    const unsigned kind = real ? real->dtype() : 0;
    auto in = std::make_unique<discrete_input>(kind);
    in->set_limit(limit_kind(int_value(limit_, -1)));
    in->set_limit_val(field_text(limit_val_));
    in->set_on_text(field_text(on_text_));
    in->set_off_text(field_text(off_text_));
    in->set_moto(is_checked(moto_));
    in->set_butt(tagged_enum<ack_type_definition>(int_value(butt_, -1)));
    in->set_del_on(read_real(delay_on_));
    in->set_del_off(read_real(delay_off_));
    in->set_self(is_checked(self_));
    // What the page does not show for the input's kind stays as the input holds it.
    if (real) {
        // Copied first, then overwritten by the fields that apply; the other order would lose the
        // user's edits. For kind 1 the sensor type and the nz flag stay the device's and the
        // latching flag comes from its box; for kind 0 the sensor type and the latching flag stay.
        in->set_sensor_type(real->sensor_type());
        in->set_tumbler(real->is_tumbler());
        in->set_nz(real->is_nz());
    }
    if (kind == button_kind) {
        in->set_tumbler(is_checked(tumbler_));
    } else {
        if (!real || kind == namur_kind)
            in->set_sensor_type(tagged_enum<sensor_type_definition>(int_value(sensor_type_, -1)));
        // show writes the texts "true" and "false" here; another text, an empty one too, reads as
        // false.
        in->set_nz(field_text(nz_) == L"true");
    }
    return in;
}

hl::element discrete_input_editor::field_for(int cause) const
{
    return cause == 1 ? moto_ : hl::element();
}

bool discrete_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && alarm_ && target == alarm_) {
        update_states();
        return false;
    }
    if (cmd != hl::SELECT_SELECTION_CHANGED)
        return false;
    if (butt_ && target == butt_) {
        // A button's record holds the alarm-off bit: the box shows it so, greyed, and clears with
        // the button.
        const bool button = int_value(butt_, -1) != 0;
        set_checked(alarm_, button);
        if (button) {
            set_caption(meas_, L"");
            for (const auto& e : {limit_val_, on_text_, off_text_})
                set_control_value(e, hl::value(L""));
            set_checked(moto_, false);
            set_checked(self_, false);
        }
        // Runs after the boxes are set, since it reads the alarm box. Setting the list back to 0
        // enables the fields again but does not bring back the texts and flags cleared above.
        update_states();
        return true;
    }
    if (sensor_type_ && target == sensor_type_) {
        update_states();
        return true;
    }
    return false;
}

} // namespace kit
