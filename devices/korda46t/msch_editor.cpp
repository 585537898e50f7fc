#include "korda46t/msch_editor.hpp"

#include "common/error_display.hpp"
#include "common/window_utility.hpp"
#include "editors/page_fields.hpp"
#include "korda46t/korda46t.hpp"
#include "korda46t/msch_props.hpp"
#include "platform/win/ui.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/msch_drawers.hpp"
#include "widgets/plan.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <string>

namespace ORDIK_MODULE_NS {

namespace {

// The canvas behaviour "plan" of the page.
plan_factory plan_behavior(msch_plan_profile());
behavior_registration const registered_plan(plan_behavior);

struct toolbar_button {
    int value;
    char const* tag;
    wchar_t const* title;
};

toolbar_button const element_buttons[] = {
    {1, "value", L"Значение"},
    {2, "icon", L"Пиктограмма"},
    {3, "banner", L"Транспарант"},
    {4, "bar", L"Барграф"},
    {5, "gauge", L"Стрелочный индикатор"},
    {6, "stream", L"Анимированная линия"},
    {7, "trend", L"Тренд"},
    {8, "control", L"Регулятор"},
    {9, "status", L"Состояние"},
    {10, "complex_bar", L"Барграф комплексный"},
    {11, "button", L"Кнопка"},
    {12, "chan_param", L"Параметр канала"},
    {13, "cyclestage", L"Cтадия циклограммы"},
    {14, "command", L"Команда"},
};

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
    {128, "left_canvas", L"По левом краю мнемосхемы"},
    {129, "right_canvas", L"По правому краю мнемосхемы"},
    {130, "hcenter_canvas", L"От центра мнемосхемы по горизонтали"},
    {131, "top_canvas", L"По верхнему краю мнемосхемы"},
    {132, "bottom_canvas", L"По нижнему краю мнемосхемы"},
    {133, "vcenter_canvas", L"От центра мнемосхемы по вертикали"},
};

template <std::size_t N>
void append_toolbar_buttons(hl::element bar, hl::event_handler* h, toolbar_button const (&buttons)[N],
                            wchar_t const* kind, std::string const& image, bool is_elem)
{
    for (toolbar_button const& b : buttons) {
        hl::element w = hl::element::create("widget");
        w.set_attribute("class", L"tb-button");
        w.set_attribute("kind", kind);
        w.set_attribute("value", std::to_wstring(b.value));
        w.set_attribute("title", b.title);
        if (is_elem)
            w.set_attribute("is_elem", L"1");
        hl::element img = hl::element::create("img");
        std::string src = image;
        src.replace(src.find("%s"), 2, b.tag);
        img.set_attribute("src", std::wstring(src.begin(), src.end()));
        w.append(img);
        bar.append(w);
        w.attach_event_handler(h, hl::HANDLE_BEHAVIOR_EVENT);
    }
}

} // namespace

msch_editor::msch_editor(korda46t& dev, const hl::element& root) : list_editor(root, ".expl2", ".view"), dev_(dev)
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
    clear_.set_attribute("title", L"Позволяет очистить мнемосхему.");
    fill_palettes();
    if (plan_canvas* p = plan()) {
        props_ = std::make_unique<msch_props>(dev_, root, *p);
        p->on_props = [this](msch_element const* e) { props_->show(e); };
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

void msch_editor::fill_palettes()
{
    static wchar_t const* const scheme_colors[4][5] = {
        {L"#000000", L"#404040", L"#808080", L"#acacac", L"#ffffff"},
        {L"#ff0000", L"#ac0000", L"#800000", L"#ff00ff", L"#8000ac"},
        {L"#00ff00", L"#008000", L"#004000", L"#f08040", L"#804040"},
        {L"#0000ff", L"#000080", L"#ffff00", L"#00ffff", L"#00acff"},
    };
    static wchar_t const* const trend_colors[3][4] = {
        {L"#000000", L"#a07040", L"#0000ff", L"#00b000"},
        {L"#ff8000", L"#ff00ff", L"#b0b088", L"#00b8b8"},
        {L"#004090", L"#800030", L"#aca828", L"#906890"},
    };
    hl::element const root = panel_.root();
    auto cell = [](hl::element& row, std::wstring const& value, wchar_t const* color) {
        hl::element td = hl::element::create("td");
        td.set_attribute("value", value);
        hl::element img = hl::element::create("img");
        img.set_attribute("style", std::wstring(L"background-color: ") + color);
        row.append(td);
        td.append(img);
    };
    if (hl::element table = root.find_first("#msch_colors"); table && table.children_count() == 0)
        for (auto const& colors : scheme_colors) {
            hl::element tr = hl::element::create("tr");
            table.append(tr);
            for (wchar_t const* c : colors)
                cell(tr, c, c);
        }
    if (hl::element table = root.find_first("#trend_colors"); table && table.children_count() == 0) {
        int index = 0;
        for (auto const& colors : trend_colors) {
            hl::element tr = hl::element::create("tr");
            table.append(tr);
            for (wchar_t const* c : colors)
                cell(tr, std::to_wstring(index++), c);
        }
    }
}

int msch_editor::scheme_of(const hl::value& key) const
{
    if (!key.is_int())
        return -1;
    int const i = key.get(0) / 1000 - 1;
    return i >= 0 && unsigned(i) < std::min(dev_.mschs().size(), limit()) ? i : -1;
}

unsigned msch_editor::limit() const
{
    return dev_.gen().is_double_msch() ? msch_list::MAX_MSCH_LARGE : msch_list::MAX_MSCH_SMALL;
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

void msch_editor::show_msch(const msch& s, int element)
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

bool msch_editor::can_paste(const unit& u)
{
    return can_copy() && dynamic_cast<const msch*>(&u) != nullptr;
}

void msch_editor::paste(const unit& u)
{
    const auto* s = dynamic_cast<const msch*>(&u);
    int const i = scheme_of(selected_key());
    if (!s || i < 0)
        return;
    msch shown = dev_.mschs()[unsigned(i)];
    shown = *s;
    fill_list();
    show_msch(shown, -1);
    nav_.set_value(hl::value(msch_item_value(i, -1)));
}

bool msch_editor::navigate(const unit::validator::record& r)
{
    auto const* s = dynamic_cast<const msch*>(r.source());
    if (!s)
        return list_editor::navigate(r);
    int const element = r.cause() - 1;
    show_msch(*s, element);
    nav_.set_value(hl::value(msch_item_value(int(s->num()), element)));
    return true;
}

void msch_editor::show_report()
{
    show_unit_report(view_, dev_, dev_.mschs());
}

void msch_editor::fill_toolbar()
{
    for (hl::element e : toolbar_.find_all(".tb-button"))
        e.detach_event_handler(this);
    toolbar_.clear();
    append_toolbar_buttons(toolbar_, this, element_buttons, L"element", "res:msch_%s.png", true);
    toolbar_.append(hl::element::create("hr"));
    append_toolbar_buttons(toolbar_, this, zorder_buttons, L"zorder", "res:msch_z_%s.png", false);
    toolbar_.append(hl::element::create("hr"));
    append_toolbar_buttons(toolbar_, this, align_buttons, L"align", "res:msch_align_%s.png", false);
    toolbar_.append(hl::element::create("hr"));
    append_toolbar_buttons(toolbar_, this, canvas_align_buttons, L"align", "res:msch_align_%s.png", false);
    if (hl::element control = toolbar_.find_first("[kind='element'][value='8']")) {
        bool const on = dev_.regs()[0].is_enabled();
        control.set_state(on ? 0u : unsigned(hl::STATE_DISABLED), on ? unsigned(hl::STATE_DISABLED) : 0u);
    }
}

void msch_editor::fill_list()
{
    fill_toolbar();
    unsigned const n = std::min(dev_.mschs().size(), limit());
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

bool msch_editor::has_item(const hl::value& key)
{
    return scheme_of(key) >= 0;
}

bool msch_editor::apply_item(const hl::value& key)
{
    int const i = scheme_of(key);
    if (i < 0)
        return true;
    try {
        dev_.mschs()[unsigned(i)] = take_msch();
        return true;
    } catch (const std::exception& e) {
        show_error(nullptr, e);
        return false;
    }
}

bool msch_editor::show_item(const hl::value& key)
{
    int const i = scheme_of(key);
    editor_.set_style_attribute("display", i >= 0 ? L"block" : L"none");
    if (i < 0)
        return true;
    try {
        show_msch(dev_.mschs()[unsigned(i)], key.get(0) % 1000 - 1);
        return true;
    } catch (const std::exception& e) {
        show_error(nullptr, e);
        return false;
    }
}

void msch_editor::select_scheme(int index)
{
    nav_.set_value(hl::value(msch_item_value(index, -1)));
    refresh();
}

void msch_editor::add_scheme()
{
    unsigned const count = dev_.mschs().size();
    unsigned const grown = std::min(count + 1, limit());
    if (grown == count)
        return;
    dev_.mschs().resize(grown);
    int const shown = scheme_of(selected_key());
    if (shown >= 0)
        dev_.mschs()[unsigned(shown)] = take_msch();
    forget_current();
    fill_list();
    if (shown >= 0)
        select_scheme(shown);
}

void msch_editor::delete_scheme()
{
    unsigned const count = dev_.mschs().size();
    hl::value const key = nav_.get_value();
    if (count == 0 || !key.is_int() || key.get(0) == 0)
        return;
    int const i = key.get(0) / 1000 - 1;
    if (i < 0 || unsigned(i) >= count)
        return;
    if (!confirm(nullptr, (boost::wformat(L"Удалить Мнемосхему %d ?") % (i + 1)).str()))
        return;
    forget_current();
    dev_.mschs().erase(unsigned(i));
    fill_list();
    if (count > 1)
        select_scheme(unsigned(i) == count - 1 ? i - 1 : i);
}

bool msch_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK) {
        if (target == clear_) {
            if (confirm(nullptr, L"Удалить все элементы на мнемосхеме?")) {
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
            plan_call call(kind == L"zorder" ? PLAN_ZORDER : PLAN_ALIGN);
            call.value = target.get_attribute_int("value", -1);
            if (kind == L"zorder" || kind == L"align")
                plan_.call_behavior_method(call);
            return true;
        }
    }
    return list_editor::on_event(he, target, cmd, reason);
}

} // namespace ORDIK_MODULE_NS
