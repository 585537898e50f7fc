#include "family53/pages/extern_chans_editor.hpp"

#include "common/device.hpp"
#include "common/error_display.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family53/extern_chans.hpp"
#include "family53/family_device.hpp"
#include "family53/general.hpp"
#include "family53/modif.hpp"
#include "family53/network.hpp"
#include "family53/pages/basechan_editor.hpp"
#include "family53/pages/input_options.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

namespace kit::family53 {

namespace {

constexpr unsigned extern_link_count = 8;
constexpr int first_link = 256;

} // namespace

extern_chans_editor::extern_chans_editor(family_device& dev, const hl::element& root)
    : list_editor(root, ".expl", ".view"),
      dev_(dev),
      root_(root),
      unit_(root, enabled_title),
      devnum_(panel_.find_first(".editor [name='devnum']")),
      devpos_(panel_.find_first(".editor [name='devpos']")),
      name_(panel_.find_first(".editor [name='pos']")),
      eu_(panel_.find_first(".editor [name='eu']")),
      type_(panel_.find_first(".editor [name='type']")),
      inv_(panel_.find_first(".editor [name='inv']")),
      arch_(panel_.find_first(".editor [name='arch']")),
      alarm_(panel_.find_first(".editor [name='alarm']")),
      low_(panel_.find_first(".editor [name='Umin']")),
      high_(panel_.find_first(".editor [name='Umax']"))
{
    // The short record keeps no scale.
    if (dev.profile().ext_chan_record == extern_chan::SHORT_RECORD_SIZE)
        if (hl::element set = panel_.find_first(".editor fieldset[name='scale']")) {
            set.destroy();
            low_ = high_ = hl::element();
        }
    set_enum_options(extern_chan_type_definition::all(), type_);
    set_titles();
    type_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    devnum_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const auto& e : {devnum_, devpos_, low_, high_})
        attach_input_behavior(e);
}

extern_chans_editor::~extern_chans_editor()
{
    devnum_.detach_event_handler(this);
    type_.detach_event_handler(this);
}

void extern_chans_editor::set_titles()
{
    kit::set_titles({
        {name_, L"Задает наименование канала. До 9 символов"},
        {eu_,
         L"Задает единицу измерения канала. Задание\n\rдополнительных единиц измерения описано\n\rв разделе "
         L"Редактирование общих параметров.\n\rДанное поле недоступно, если в поле «Тип\n\rканала» задано значение "
         L"«Выход»"},
        {type_, L"Задает вид канала: аналоговый, дискретный\n\rвходной, дискретный выходной "},
        {devnum_,
         L"Задает адрес устройства (для RS-485) или \n\rIP-адрес и сетевой номер (для Ethernet)\n\rподчиненного "
         L"контроллера"},
        {devpos_,
         L"Задает порядковый номер канала в соответствующем\n\rподчиненном контроллере (см. табл. во второй части "
         L"книги\n\r1, подраздел Функционирование внешних каналов)"},
        {inv_,
         L"Для внешнего канала типа «Выход» задает\n\rинверсию, а для типа «Дискретный»\u00A0— нормальное\n\rсостояние "
         L"контактов Данное поле недоступно,\n\rесли в поле «Тип канала» задано значение «Аналоговый»"},
        {arch_, L"Включает или отключает занесение в\n\rархив событий, произошедших по каналу"},
        {alarm_, L"Задает, отключена ли сигнализация\n\rпри срабатывании канала"},
        {low_,
         L"Задает нижнюю границу изменения значения\n\rканала. Данное поле недоступно, если в поле\n\r«Тип канала» "
         L"задано значение «Дискретный»\n\rили «Выход»"},
        {high_,
         L"Задает верхнюю границу изменения значения\n\rканала. Данное поле недоступно, если в поле\n\r«Тип канала» "
         L"задано значение «Дискретный»\n\rили «Выход»"},
    });
}

int extern_chans_editor::channel_count() const
{
    // The layout's channels only: those beyond it are never written to the controller.
    return int(dev_.exts().size());
}

int extern_chans_editor::index_of(const hl::value& key) const
{
    const int i = key.is_int() ? key.get(-1) : -1;
    return i >= 0 && i < channel_count() ? i : -1;
}

extern_chan extern_chans_editor::read_chan() const
{
    extern_chan c;
    // A number the list does not offer (a link on firmware without links) is kept as it was.
    c.set_devnum(unit_.is_enabled() ? unsigned(std::max(0, get_int_value(devnum_))) : 0u);
    c.set_devpos(unsigned(std::max(0, int_value(devpos_, 0) - 1)));
    c.set_pos(field_text(name_));
    c.set_eu(unsigned(std::max(0, int_value(eu_, 0))));
    c.set_type(extern_chan_type(int_value(type_, -1)));
    c.set_inv(is_checked(inv_));
    c.set_arch(is_checked(arch_));
    c.set_alarm(is_checked(alarm_));
    if (low_)
        c.set_sc(scale(read_real(low_), read_real(high_)));
    else if (const int i = index_of(current_key()); i >= 0)
        c.set_sc(dev_.exts()[unsigned(i)].sc());
    return c;
}

bool extern_chans_editor::is_modified()
{
    const int i = index_of(current_key());
    if (i < 0)
        return false;
    extern_chan built = read_chan();
    built.set_num(unsigned(i));
    return !(built == dev_.exts()[unsigned(i)]);
}

bool extern_chans_editor::can_copy()
{
    return index_of(current_key()) >= 0;
}

std::unique_ptr<unit> extern_chans_editor::copy()
{
    auto c = std::make_unique<extern_chan>(read_chan());
    if (const int i = index_of(current_key()); i >= 0)
        c->set_num(unsigned(i));
    return c;
}

bool extern_chans_editor::can_paste(const unit& u)
{
    return dynamic_cast<const extern_chan*>(&u) != nullptr;
}

void extern_chans_editor::paste(const unit& u)
{
    const auto* src = dynamic_cast<const extern_chan*>(&u);
    const int i = index_of(current_key());
    if (!src || i < 0)
        return;
    extern_chan shown = *src;
    shown.set_num(unsigned(i));
    show_chan(shown);
}

void extern_chans_editor::show_report()
{
    show_unit_report(view_, dynamic_cast<const ::device&>(dev_), dev_.exts());
}

void extern_chans_editor::fill_devnum_options()
{
    hl::element list = options_target(devnum_);
    if (!list)
        return;
    list.clear();
    for (int i = 0; i < 16; ++i) {
        const int address = i < 7 ? i + 1 : i + 15;
        append_enum_option(list, address, std::to_wstring(address).c_str());
    }
    if (dev_.is_links_supported()) {
        const link_list& links = dev_.net().links();
        for (unsigned d = 0; d < extern_link_count; ++d)
            append_enum_option(list, first_link + int(d), links[d].name().c_str());
    }
}

void extern_chans_editor::fill_list()
{
    fill_units(eu_, dev_);
    fill_devnum_options();
    nav_.clear();
    for (int i = 0; i < channel_count(); ++i) {
        const extern_chan& c = dev_.exts()[unsigned(i)];
        append_option(nav_, c.name(), i, c.is_enabled(), false);
    }
}

bool extern_chans_editor::has_item(const hl::value& key)
{
    return index_of(key) >= 0;
}

bool extern_chans_editor::apply_item(const hl::value& key)
{
    const int i = index_of(key);
    if (i < 0)
        return true;
    try {
        extern_chan built = read_chan();
        built.set_num(unsigned(i));
        dev_.exts()[unsigned(i)] = built;
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

bool extern_chans_editor::show_item(const hl::value& key)
{
    const int i = index_of(key);
    if (i < 0) {
        unit_.set_unit(nullptr);
        return true;
    }
    try {
        show_chan(dev_.exts()[unsigned(i)]);
        return true;
    } catch (const std::exception& e) {
        show_error(platform::win::window_of(root_), e);
        return false;
    }
}

void extern_chans_editor::update_item_option(const hl::value& key)
{
    const int i = index_of(key);
    if (i < 0)
        return;
    if (hl::element option = nav_.find_first("option[value='" + std::to_string(i) + "']"))
        option.set_attribute("active", dev_.exts()[unsigned(i)].is_enabled() ? L"" : nullptr);
}

void extern_chans_editor::show_chan(const extern_chan& c)
{
    // The unit block names the model's channel; a pasted copy is shown under its name.
    unit_.set_unit(&dev_.exts()[c.num() < unsigned(channel_count()) ? c.num() : 0u]);
    unit_.set_enabled(c.is_enabled(), true);
    set_select_value(devnum_, c.devnum() <= 1 ? 1 : int(c.devnum()), std::to_wstring(c.devnum()));
    set_control_value(devpos_, hl::value(int(c.devpos()) + 1));
    set_control_value(name_, hl::value(c.pos()));
    set_kept_choice(eu_, int(c.eu()));
    set_control_value(type_, hl::value(int(c.type().value())));
    set_checked(inv_, c.is_inv());
    set_checked(arch_, c.is_arch());
    set_checked(alarm_, c.is_alarm());
    show_real(low_, c.sc().low());
    show_real(high_, c.sc().high());
    update_states();
}

void extern_chans_editor::update_states()
{
    const int t = int_value(type_, -1);
    enable(eu_, t != extern_chan_type_definition::output);
    enable(inv_, t != extern_chan_type_definition::analog);
    enable(low_, t == extern_chan_type_definition::analog);
    enable(high_, t == extern_chan_type_definition::analog);
    const bool box = dev_.profile().pages.box_pages && dev_.mod().box();
    hl::element(alarm_).set_style_attribute("visibility", box ? L"hidden" : L"visible");
}

bool extern_chans_editor::has_content() const
{
    return !(dev_.profile().pages.box_pages && dev_.can_nets());
}

hl::value extern_chans_editor::record_key(const record& r)
{
    if (const auto* c = dynamic_cast<const extern_chan*>(r.source()); c && c->num() < unsigned(channel_count()))
        return hl::value(int(c->num()));
    return {};
}

hl::element extern_chans_editor::record_field(const record& r)
{
    switch (r.cause()) {
    case 1: return low_;
    case 2: return high_;
    case 3: return devnum_;
    case extern_chan::DEVPOS_CAUSE: return devpos_;
    case extern_chan::EU_CAUSE: return eu_;
    default: return {};
    }
}

bool extern_chans_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::SELECT_SELECTION_CHANGED && target == type_) {
        update_states();
        return true;
    }
    if (cmd == hl::SELECT_SELECTION_CHANGED && target == devnum_)
        devnum_.remove_attribute("value");
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace kit::family53
