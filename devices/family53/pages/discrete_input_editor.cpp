#include "family53/pages/discrete_input_editor.hpp"

#include "editors/panel_fields.hpp"
#include "family53/discrete_input.hpp"
#include "family53/family_device.hpp"
#include "family53/modif.hpp"
#include "family53/profile.hpp"
#include "widgets/number_field.hpp"

namespace kit::family53 {

discrete_input_editor::discrete_input_editor(const family_device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      discr_(root.find_first("div[name='discr']")),
      nz_(discr_.find_first("[name='nz']")),
      limit_(discr_.find_first("[name='limit']")),
      limit_val_(discr_.find_first("[name='limit_val']")),
      moto_(discr_.find_first("[name='moto']")),
      butt_(discr_.find_first("[name='butt']")),
      type_(root.find_first("[name='type']")),
      dsc_(root.find_first("[name='dsc']")),
      alarm_field_(root.find_first("[name='alarm_field']")),
      eu_(root.find_first("[name='eu']"))
{
    set_enum_options(limit_definition::all(), limit_);
    butt_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    set_titles({
        {nz_,
         L"Определяет тип нормального состояния\n\rконтактов датчика: нормально разомкнутый (НР)\n\rили нормально "
         L"замкнутый (НЗ)"},
        {butt_,
         L"Предполагает подключение к дискретному каналу\n\r кнопки квитирования внешнего табло с\n\r"
         L"соответствующим номером. При этом становятся\n\r недоступными группы Отключение от сигнализации\n\rи "
         L"Уставка, а также поле «Единица\n\r измерения» и флаг «Счетчик моточасов»"},
        {limit_,
         L"Определяет тип уставки дискретного канала:\n\rLL — нижняя аварийная уставка;\n\rL — нижняя "
         L"предупредительная уставка;\n\rH — верхняя предупредительная уставка;\n\rHH — верхняя аварийная "
         L"уставка. Значение\n\rнастройки влияет только на тип сигнализации\n\rвыбранного канала\u00A0— "
         L"предупредительный\n\rили аварийный"},
        {limit_val_, L"Содержит значение (информационное) уставки"},
        {moto_,
         L"Определяет, задействован ли дискретный\n\r канал в качестве признака подсчета\n\rчасовой наработки. "
         L"Данный признак\n\rможет быть установлен только у одного\n\rиз дискретных каналов Контроллера"},
        {dsc_, L"Дает возможность работать с\n\r каналом, как с дискретным"},
        {eu_,
         L"Определяет единицу измерения канала.\n\rЗадание дополнительных единиц измерения\n\rописано в разделе "
         L"Редактирование общих\n\rпараметров"},
    });
}

discrete_input_editor::~discrete_input_editor()
{
    butt_.detach_event_handler(this);
}

void discrete_input_editor::show(const discrete_input* in)
{
    shown_ = in != nullptr;
    show_block(discr_, shown_);
    show_block(dsc_, false);
    if (in) {
        set_control_value(type_, hl::value(-1));
        enable(type_, false);
        type_.set_attribute("enabled", L"false");
        set_control_value(nz_, hl::value(in->is_nz() ? L"true" : L"false"));
        set_control_value(limit_, hl::value(int(in->limit().value())));
        set_control_value(limit_val_, hl::value(in->limit_val()));
        set_checked(moto_, in->is_moto());
        set_control_value(butt_, hl::value(int(in->butt())));
    }
    update_states();
}

std::unique_ptr<discrete_input> discrete_input_editor::read() const
{
    if (!shown_)
        return nullptr;
    auto in = std::make_unique<discrete_input>();
    in->set_enabled(true);
    in->set_nz(field_text(nz_) == L"true");
    in->set_limit(limit_kind(int_value(limit_, -1)));
    in->set_limit_val(field_text(limit_val_));
    in->set_moto(is_checked(moto_));
    in->set_butt(unsigned(std::max(0, int_value(butt_, 0))));
    return in;
}

hl::element discrete_input_editor::field_for(int cause) const
{
    if (cause == discrete_input::BUTT_CAUSE)
        return butt_;
    return cause == module_profile().moto_cause ? moto_ : hl::element();
}

void discrete_input_editor::update_states()
{
    const bool button = int_value(butt_, 0) != 0;
    for (const auto& e : {alarm_field_, limit_, limit_val_, moto_, eu_})
        enable(e, !button);
    // A box controller shows no set-point text.
    if (dev_.profile().pages.box_pages && dev_.mod().box())
        enable(limit_val_, false);
    if (hl::element parent = alarm_field_.parent())
        parent.update(hl::MEASURE_DEEP);
}

bool discrete_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED && target == butt_) {
        update_states();
        return true;
    }
    return false;
}

} // namespace kit::family53
