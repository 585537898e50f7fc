#include "family53/pages/msch_editor.hpp"

#include "common/error_display.hpp"
#include "common/window_utility.hpp"
#include "editors/page_fields.hpp"
#include "common/device.hpp"
#include "family53/modif.hpp"
#include "family53/version.hpp"
#include "platform/win/ui.hpp"

#include <algorithm>
#include <string>

namespace ORDIK_MODULE_NS::family53 {

namespace {

struct toolbar_button {
    int value;
    char const* key;
    wchar_t const* title;
};

// Element kinds; firmware up to 1.05 offers those before the trend.
toolbar_button const element_buttons[] = {
    {1, "value", L"Значение"},          {2, "icon", L"Пиктограмма"},          {3, "banner", L"Транспарант"},
    {4, "bar", L"Барграф"},             {5, "gauge", L"Стрелочный индикатор"}, {6, "stream", L"Анимированная линия"},
    {7, "trend", L"Тренд"},             {8, "control", L"Регулятор"},
};
constexpr std::size_t OLD_ELEMENT_BUTTONS = 6;

toolbar_button const zorder_buttons[] = {
    {0, "top", L"На вверхний уровень"},
    {1, "up", L"На уровень вперед"},
    {2, "down", L"На уровень назад"},
    {3, "bottom", L"На нижний уровень"},
};

toolbar_button const align_buttons[] = {
    {0, "left", L"По левом краю"},   {1, "right", L"По правому краю"},  {2, "hcenter", L"Центры по горизонтали"},
    {3, "top", L"По верхнему краю"}, {4, "bottom", L"По нижнему краю"}, {5, "vcenter", L"Центры по вертикали"},
};

toolbar_button const canvas_align_buttons[] = {
    {0x80, "left_canvas", L"По левом краю мнемосхемы"},
    {0x81, "right_canvas", L"По правому краю мнемосхемы"},
    {0x82, "hcenter_canvas", L"От центра мнемосхемы по горизонтали"},
    {0x83, "top_canvas", L"По верхнему краю мнемосхемы"},
    {0x84, "bottom_canvas", L"По нижнему краю мнемосхемы"},
    {0x85, "vcenter_canvas", L"От центра мнемосхемы по вертикали"},
};

wchar_t const* const palette[4][5] = {
    {L"#000000", L"#404040", L"#808080", L"#acacac", L"#ffffff"},
    {L"#ff0000", L"#ac0000", L"#800000", L"#ff00ff", L"#8000ac"},
    {L"#00ff00", L"#008000", L"#004000", L"#f08040", L"#804040"},
    {L"#0000ff", L"#000080", L"#ffff00", L"#00ffff", L"#00acff"},
};

void append_buttons(hl::element bar, hl::event_handler* h, toolbar_button const* first, toolbar_button const* last,
                    wchar_t const* kind, std::string const& picture, bool is_elem)
{
    for (; first != last; ++first) {
        hl::element w = hl::element::create("widget");
        w.set_attribute("class", L"tb-button");
        w.set_attribute("kind", kind);
        w.set_attribute("value", std::to_wstring(first->value));
        w.set_attribute("title", first->title);
        if (is_elem)
            w.set_attribute("is_elem", L"1");
        hl::element img = hl::element::create("img");
        std::string src = picture;
        src.replace(src.find("%s"), 2, first->key);
        img.set_attribute("src", std::wstring(src.begin(), src.end()));
        w.append(img);
        bar.append(w);
        w.attach_event_handler(h, hl::HANDLE_BEHAVIOR_EVENT);
    }
}

template <std::size_t N>
void append_buttons(hl::element bar, hl::event_handler* h, toolbar_button const (&buttons)[N], wchar_t const* kind,
                    std::string const& picture)
{
    append_buttons(bar, h, buttons, buttons + N, kind, picture, false);
}

} // namespace

msch_editor::msch_editor(family_device& dev, hl::element const& root) : list_editor(root, ".expl2", ".view"), dev_(dev)
{
    editor_ = panel_.find_first(".editor");
    caption_ = editor_.find_first(".caption");
    clear_ = editor_.find_first("button[name='clear']");
    plan_ = editor_.find_first("[name='plan']");
    add_ = panel_.find_first("[name='add_msch_butt']");
    del_ = panel_.find_first("[name='del_msch_butt']");
    toolbar_ = editor_.find_first("[name='msch_toolbar']");
    for (hl::element e : {add_, del_, clear_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    pos_.set_attribute("title", L"Задает наименование мнемосхемы.\n\rДо 19 символов");
    clear_.set_attribute("title", L"Удаляет все элементы с канвы мнемосхемы.");
    fill_palette();
    if (plan_canvas* p = plan()) {
        props_ = std::make_unique<msch_props>(dev_, root, *p);
        p->on_props = [this](msch::element const* e) { props_->show(e); };
        p->on_chan_selects = [this] { props_->fill_chan_selects(); };
        p->on_notify = [this](std::wstring const& text) { show_error(platform::win::window_of(plan_), text.c_str()); };
    }
}

msch_editor::~msch_editor()
{
    if (plan_canvas* p = plan()) {
        p->on_props = nullptr;
        p->on_chan_selects = nullptr;
        p->on_notify = nullptr;
    }
    props_.reset();
    for (hl::element e : toolbar_.find_all(".tb-button"))
        e.detach_event_handler(this);
    for (hl::element e : {clear_, del_, add_})
        e.detach_event_handler(this);
}

plan_canvas* msch_editor::plan() const
{
    plan_call call(PLAN_TAKE_SCHEME);
    return plan_ && plan_.call_behavior_method(call) ? call.behavior : nullptr;
}

void msch_editor::fill_palette()
{
    hl::element table = panel_.root().find_first("#msch_colors");
    if (!table || table.children_count() != 0)
        return;
    for (auto const& colors : palette) {
        hl::element tr = hl::element::create("tr");
        table.append(tr);
        for (wchar_t const* c : colors) {
            hl::element td = hl::element::create("td");
            td.set_attribute("value", c);
            hl::element img = hl::element::create("img");
            img.set_attribute("style", std::wstring(L"background-color: ") + c);
            tr.append(td);
            td.append(img);
        }
    }
}

int msch_editor::scheme_of(hl::value const& key) const
{
    if (!key.is_int())
        return -1;
    unsigned const i = unsigned(key.get(0) / 1000 - 1);
    return i < std::min(dev_.mschs().size(), msch_list::max_size(dev_)) ? int(i) : -1;
}

msch msch_editor::take_msch() const
{
    plan_call call(PLAN_TAKE_SCHEME);
    msch s;
    if (plan_.call_behavior_method(call) && call.scheme)
        s = *call.scheme;
    s.set_pos(pos_.get_value().to_string());
    return s;
}

void msch_editor::show_msch(msch const& s, int element)
{
    caption_.set_value(hl::value(s.name()));
    pos_.set_value(hl::value(s.pos()));
    plan_call call(PLAN_SET_SCHEME);
    call.dev = &dev_;
    call.scheme = &s;
    call.index = int(s.num());
    call.element = element;
    plan_.call_behavior_method(call);
    editor_.update(0x8012);
}

bool msch_editor::is_modified()
{
    int const i = scheme_of(current_key());
    return i >= 0 && !(take_msch() == dev_.mschs()[unsigned(i)]);
}

bool msch_editor::can_copy()
{
    hl::value const key = selected_key();
    return scheme_of(key) >= 0 && key.get(0) % 1000 == 0;
}

std::unique_ptr<unit> msch_editor::copy()
{
    return std::make_unique<msch>(take_msch());
}

bool msch_editor::can_paste(unit const& u)
{
    return can_copy() && dynamic_cast<msch const*>(&u) != nullptr;
}

void msch_editor::paste(unit const& u)
{
    auto const* s = dynamic_cast<msch const*>(&u);
    int const i = scheme_of(selected_key());
    if (!s || i < 0)
        return;
    msch shown = dev_.mschs()[unsigned(i)];
    shown = *s;
    fill_list();
    show_msch(shown, 0);
    nav_.set_value(hl::value(msch_item_value(i, -1)));
}

hl::value msch_editor::record_key(record const& r)
{
    auto const* s = dynamic_cast<msch const*>(r.source());
    return s ? hl::value(msch_item_value(int(s->num()), r.cause() - 1)) : hl::value();
}

void msch_editor::show_report()
{
    show_unit_report(view_, dynamic_cast<::device const&>(dev_), dev_.mschs());
}

void msch_editor::fill_toolbar()
{
    for (hl::element e : toolbar_.find_all(".tb-button"))
        e.detach_event_handler(this);
    toolbar_.clear();
    bool const recent = dev_.ver().is_from(firmware_version::v1_6);
    std::size_t const kinds = recent ? std::size(element_buttons) : OLD_ELEMENT_BUTTONS;
    append_buttons(toolbar_, this, element_buttons, element_buttons + kinds, L"element", "res:msch_%s.png", true);
    toolbar_.append(hl::element::create("hr"));
    append_buttons(toolbar_, this, zorder_buttons, L"zorder", "res:msch_z_%s.png");
    toolbar_.append(hl::element::create("hr"));
    append_buttons(toolbar_, this, align_buttons, L"align", "res:msch_align_%s.png");
    toolbar_.append(hl::element::create("hr"));
    append_buttons(toolbar_, this, canvas_align_buttons, L"align", "res:msch_align_%s.png");
}

void msch_editor::fill_list()
{
    fill_toolbar();
    unsigned const n = std::min(dev_.mschs().size(), msch_list::max_size(dev_));
    if (n == 0) {
        nav_.set_value(hl::value());
        forget_current();
        editor_.set_style_attribute("display", L"none");
    }
    nav_.clear();
    for (unsigned i = 0; i < n; ++i) {
        hl::element o = hl::element::create("option", dev_.mschs()[i].name());
        o.set_attribute("value", std::to_wstring(msch_item_value(int(i), -1)));
        nav_.append(o);
        plan_call call(PLAN_LIST_ELEMENTS);
        call.dev = &dev_;
        call.scheme = &dev_.mschs()[i];
        call.index = int(i);
        plan_.call_behavior_method(call);
    }
}

bool msch_editor::has_item(hl::value const& key)
{
    return scheme_of(key) >= 0;
}

bool msch_editor::apply_item(hl::value const& key)
{
    int const i = scheme_of(key);
    if (i < 0)
        return true;
    try {
        dev_.mschs()[unsigned(i)] = take_msch();
        return true;
    } catch (std::exception const& e) {
        show_error(platform::win::window_of(editor_), e);
        return false;
    }
}

bool msch_editor::show_item(hl::value const& key)
{
    int const i = scheme_of(key);
    editor_.set_style_attribute("display", i >= 0 ? L"block" : L"none");
    if (i < 0)
        return true;
    try {
        show_msch(dev_.mschs()[unsigned(i)], key.get(0) % 1000 - 1);
        return true;
    } catch (std::exception const& e) {
        show_error(platform::win::window_of(editor_), e);
        return false;
    }
}

// Up to the mode's limit; a list longer than the limit is never cut by a click.
void msch_editor::add_scheme()
{
    unsigned const count = dev_.mschs().size();
    if (count >= msch_list::max_size(dev_))
        return;
    int const shown = scheme_of(selected_key());
    if (shown >= 0)
        apply_item(selected_key());
    dev_.mschs().resize(count + 1);
    hl::value const key = nav_.get_value();
    fill_list();
    nav_.set_value(key);
}

void msch_editor::delete_scheme()
{
    unsigned const count = dev_.mschs().size();
    hl::value const key = nav_.get_value();
    if (count == 0 || !key.is_int() || key.get(0) == 0)
        return;
    int i = key.get(0) / 1000 - 1;
    if (i < 0 || unsigned(i) >= count)
        return;
    if (!confirm(platform::win::window_of(nav_), L"Удалить мнемосхему?"))
        return;
    forget_current();
    msch_list& list = dev_.mschs();
    for (unsigned k = unsigned(i); k + 1 < count; ++k)
        list[k] = list[k + 1];
    list.resize(count - 1);
    fill_list();
    if (count == 1)
        return;
    if (unsigned(i) == count - 1)
        --i;
    nav_.set_value(hl::value(msch_item_value(i, -1)));
    nav_.send_event(hl::SELECT_SELECTION_CHANGED, nav_);
}

bool msch_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK) {
        if (target == clear_) {
            if (confirm(platform::win::window_of(clear_), L"Удалить все элементы на мнемосхеме?")) {
                plan_call call(PLAN_CLEAR);
                plan_.call_behavior_method(call);
            }
        } else if (target == add_) {
            add_scheme();
            return true;
        } else if (target == del_) {
            delete_scheme();
            return true;
        } else if (target.test(".tb-button")) {
            std::wstring const kind = target.get_attribute("kind");
            if (kind == L"zorder" || kind == L"align") {
                plan_call call(kind == L"zorder" ? PLAN_ZORDER : PLAN_ALIGN);
                call.value = target.get_attribute_int("value", -1);
                plan_.call_behavior_method(call);
            }
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace ORDIK_MODULE_NS::family53
