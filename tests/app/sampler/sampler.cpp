/*
 * Shows a page of form controls in a window and turns what the user does there into short text
 * reports. The editor loads the page through pages, which supplies the HTML and CSS and attaches
 * the behaviors that the style sheets name. Those behaviors keep the field values and send change
 * events, which bubble to one handler on the page root; it finds the named field, has held format
 * it and passes the text to the report function. The drawing canvas reports by itself. The page's
 * host must be set before loading, since loading already asks it for styles and behaviors.
 */
#include "sampler.hpp"

#include "platform/dom/graphics.hpp"
#include "platform/sys/utf8.hpp"
#include "platform/win/message_box.hpp"
#include "platform/win/ui.hpp"

#include <cmath>
#include <cstdlib>
#include <cwctype>

namespace sampler {

namespace hl = htmlayout;
using platform::sys::utf8_to_wide;
using platform::sys::wide_to_utf8;

namespace {

// The behaviors tabs, grid and plan are found by pages::do_attach_behavior, while popup-selector
// is not in its list and gets false there. The limits in .input-real are what input_behavior reads
// through style_number.
constexpr const char* page_css = R"css(
body { margin: 0; padding: 6px; font: 9pt "MS Shell Dlg"; background: threedface; }
.tabs { behavior: tabs; }
.strip { display: flex; gap: 2px; border-bottom: 1px solid #889; }
.strip > span { padding: 3px 10px; border: 1px solid #889; border-bottom: none; cursor: pointer; }
.strip > span[selected] { background: #fff; font-weight: bold; }
.panel { padding: 8px; }
.panel:collapsed { display: none; }
.form { display: grid; grid-template-columns: 12em 18em; gap: 4px 8px; align-items: center; }
.input-real { -minvalue: -99999; -maxvalue: 99999; }
.popupsel { behavior: popup-selector; border: 1px solid #889; padding: 1px 4px; }
menu.popup { list-style: none; margin: 0; padding: 2px; background: #fff; border: 1px solid #556; }
menu.popup li { padding: 2px 12px; cursor: default; }
table.grid { behavior: grid; border-collapse: collapse; }
table.grid td, table.grid th { border: 1px solid threedshadow; padding: 2px 8px; }
table.grid tr:current { background: highlight; color: highlighttext; }
#rows tr { draggable: only-move; }
#rows { accept-drop: selector(tr); drop: insert; }
widget[type=select] { display: block; width: 16em; height: 8em; border: 1px solid #889; background: #fff; overflow: auto; }
.lists { display: flex; gap: 12px; align-items: flex-start; }
#plan { behavior: plan; width: 320px; height: 200px; border: 1px solid #556; context-menu: selector(#plan_menu); }
)css";

// The name attributes are keys for the code below: editor::held chooses its format by them and
// events::on_event its action, so a renamed control needs both changed. The value attributes of
// rows and options are what the reports list.
constexpr const char* page_html =
    R"(<html><head><title>Образец</title><link rel="stylesheet" href="res:sampler.css"></head><body>
<div class="tabs">
<div class="strip"><span panel="fields" selected>Поля</span><span panel="tables">Таблицы</span><span panel="lists">Списки</span><span panel="plan">Схема</span></div>
<div class="panel" name="fields"><div class="form">
<label>Вид канала</label><widget type="select-dropdown" name="kind"><caption/><popup><option value="0">Термопарный</option><option value="1">Токовый</option><option value="2" disabled>Напряжения</option></popup></widget>
<label>Единица измерения</label><widget type="select-dropdown" name="meas" editable maxlength="6"><caption/><popup><option>°C</option><option>кг/ч</option><option>м3/ч</option></popup></widget>
<label>IP-адрес</label><input type="ipaddress" name="ip">
<label>Адрес регистра</label><widget type="hex-number" name="addr" size="4" step="1" minvalue="0" maxvalue="4095" value="255"></widget>
<label>Шкала</label><widget type="number" name="real" class="input-real">25,5</widget>
<label>Время</label><input type="time" name="time" value="0:00:00">
<label>Уровень</label><div><input type="hslider" name="level" min="0" max="20" value="4" buddy="level_text"> <span id="level_text"></span> <button name="level_reset">Сброс</button></div>
<label>Вход</label><select name="input"><option value="1">Вход 1</option><option value="2">Вход 2</option><option value="3">Вход 3</option><option value="4">Вход 4</option></select>
<label>Направление</label><table><tr><td class="popupsel" name="dir" menu="#dir_menu" value="0">нет</td></tr></table>
</div>
<menu class="popup" id="dir_menu"><li value="0">нет</li><li value="1">прямое</li><li value="2">обратное</li></menu>
<p><button name="open_dialog">Рассчитать…</button></p></div>
<div class="panel" name="tables">
<table class="grid" name="rows_table"><thead><tr><th>Код</th><th>Имя</th></tr></thead><tbody id="rows" name="rows"><tr value="a"><td>a</td><td>Альфа</td></tr><tr value="b"><td>b</td><td>Бета</td></tr><tr value="c"><td>c</td><td>Гамма</td></tr></tbody></table>
<p><button name="add_row">Добавить</button> <button name="del_row">Удалить</button></p></div>
<div class="panel lists" name="lists">
<widget type="select" name="tree"><option value="1">Входы<option value="11">Вход 1</option><option value="12">Вход 2</option></option><option value="2">Выходы<option value="21">Выход 1</option></option></widget>
<widget type="select" multiple="checks" name="br1"><option value="1">Вход 1</option><option value="2">Вход 2</option><option value="3">Выход 1</option></widget>
<button name="del1" disabled>Удалить</button></div>
<div class="panel" name="plan"><div id="plan" name="plan" tabindex="0"></div>
<menu class="popup" id="plan_menu"><li id="plan_delete">Удалить</li><li id="plan_center">В центр</li></menu></div>
</div></body></html>)";

// do_init finds the fields, the sum and the OK button by name, and on_event knows calc by its name
// too. The range here, -1000 to 1000, is narrower than the one on the page.
constexpr const char* dialog_html = R"(<html><head><title>Сумма</title><style>
html { width: 420px; height: 160px; }
body { margin: 0; padding: 10px; font: 9pt "MS Shell Dlg"; background: threedface; }
.input-real { -minvalue: -1000; -maxvalue: 1000; width: 8em; }
.row { display: flex; gap: 8px; align-items: center; margin-bottom: 6px; }
.footer { display: flex; gap: 8px; justify-content: flex-end; margin-top: 12px; }
</style></head><body>
<div class="row"><label>Первое</label><widget type="number" name="a" class="input-real"></widget>
<label>Второе</label><widget type="number" name="b" class="input-real"></widget></div>
<div class="row"><label>Сумма</label><span name="sum"></span></div>
<div class="footer"><button name="calc">Сложить</button><button name="OK" role="default-button">Применить</button><button name="CANCEL" role="cancel-button">Отмена</button></div>
</body></html>)";

// Ties the ipaddress and hex-number types to the behaviors written below, for input and widget
// alike. The sets also style the caption, span and button parts that the attached methods create,
// so the tag names in both places must agree.
constexpr const char* field_css = R"css(
input[type="ipaddress"], widget[type="ipaddress"] { style-set: "ip-masked-edit"; }
@set "ip-masked-edit" { :root { behavior: ip-mask-edit; display: inline-flex; } caption { behavior: number; display: block; width: 2em; -minvalue: 0; -maxvalue: 255; -maxlength: 3; } span { display: block; width: 5px; } }
input[type="hex-number"], widget[type="hex-number"] { style-set: "hex-edit"; }
@set "hex-edit" { :root { behavior: hexnumber; display: inline-flex; } span { display: block; } caption { behavior: edit; display: block; width: 4em; -filter: "0~9A~Fa~f"; } button { behavior: clickable; display: block; } }
)css";

// Accepts text only if strtod consumes all of it. 25,5 becomes 25.5 and is read; 12a or a lone
// minus leaves characters unread and gives nothing, as does empty text.
std::optional<double> real_of(const std::wstring& text)
{
    std::string t = wide_to_utf8(text);
    // This counts on a numeric locale whose decimal sign is a point, such as the C locale;
    // real_text relies on the same.
    for (auto& c : t)
        if (c == ',')
            c = '.';
    if (t.empty())
        return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    if (*end)
        return std::nullopt;
    return d;
}

// Writes at most three decimals, with a comma. 1.5 is first 1.500000, then loses its zeros and
// ends as 1,5. 100 goes from 100.000000 to 100. and then 100, as the point stops the loop before
// it reaches the zeros of the whole part.
std::wstring real_text(double d)
{
    std::wstring s = utf8_to_wide(std::to_string(std::round(d * 1000) / 1000));
    while (!s.empty() && s.back() == L'0')
        s.pop_back();
    if (!s.empty() && (s.back() == L'.'))
        s.pop_back();
    for (auto& c : s)
        if (c == L'.')
            c = L',';
    return s;
}

// A style that is missing or is not a number gives def, so a field without limits is checked
// against the very wide defaults that check passes in.
double style_number(const hl::element& e, const char* name, double def)
{
    auto v = real_of(e.get_style_attribute(name));
    return v ? *v : def;
}

// "myinput": a real-number field takes digits, a comma and a minus, and is marked "invalid"
// while its text is no number within its -minvalue and -maxvalue.
class input_behavior : public hl::behavior {
public:
    input_behavior() : behavior(hl::HANDLE_KEY, "myinput") {}

    static void check(hl::element he)
    {
        const auto v = real_of(he.text());
        const bool ok = v && *v >= style_number(he, "-minvalue", -1e300) && *v <= style_number(he, "-maxvalue", 1e300);
        // The attribute is written only when it disagrees with the result, so repeated checks with
        // the same outcome leave the element alone. A null value removes the attribute, an empty
        // one sets it.
        if (ok != !he.has_attribute("invalid"))
            he.set_attribute("invalid", ok ? nullptr : L"");
    }

protected:
    bool on_key(hl::element he, hl::element target, unsigned cmd, unsigned code, unsigned alt) override
    {
        // In the sinking pass the character can still be stopped before the field inserts it. Ctrl
        // shortcuts and codes below 32, such as Backspace (8) and Enter (13), go through.
        if (cmd != (hl::KEY_CHAR | hl::SINKING) || !(target == he) || (alt & hl::CONTROL_KEY_PRESSED) || code < 32)
            return false;
        // Returning true swallows the character. A point is refused here although real_of would
        // read one. Text that does not arrive by key is not filtered, so check still has to judge
        // the whole text.
        const bool takes = (code >= '0' && code <= '9') || code == ',' || code == '-';
        return !takes;
    }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd == hl::EDIT_VALUE_CHANGED && target == he)
            check(he);
        // False lets the event bubble on to the page handler, which reports the field with its
        // mark already up to date.
        return false;
    }
    bool on_method_call(hl::element he, unsigned id, hl::method_params&) override
    {
        // Either id repeats the check without looking at the parameters.
        if (id != 0x101 && id != 0x100)
            return false;
        check(he);
        return true;
    }
};

// "ip-mask-edit": four number groups between points; the value is the four numbers.
class ip_mask_edit : public hl::event_handler {
public:
    ip_mask_edit() : event_handler(hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL) {}

protected:
    void attached(hl::element he) override
    {
        // An element that already has groups keeps them, so attaching again does not add four
        // more.
        if (he.find_first("caption"))
            return;
        for (int i = 0; i < 4; ++i) {
            if (i)
                he.append(hl::element::create("span", L"."));
            hl::element g = hl::element::create("caption");
            he.append(g);
            g.set_attribute("maxlength", L"3");
            // Only the first group is a Tab stop.
            g.set_attribute("tabindex", i ? L"-1" : L"0");
        }
    }
    // Each instance comes from new in ip_mask_edit_factory and belongs to one element, so it ends
    // with that element and must not be touched after this call.
    void detached(hl::element) override { delete this; }
    bool handle_method_call(hl::element he, hl::method_params& p) override
    {
        auto* v = dynamic_cast<hl::value_params*>(&p);
        if (!v)
            return false;
        auto groups = he.find_all("caption");
        if (groups.empty())
            return false;
        if (p.method_id == hl::GET_VALUE) {
            v->val = hl::value(hl::value::array{});
            // A group that holds no integer counts as 0, so the array has one item for each group
            // even while the address is incomplete.
            for (auto& g : groups)
                v->val.append(hl::value(g.get_value().is_int() ? g.get_value().get(0) : 0));
            return true;
        }
        // Any value method other than GET_VALUE is treated as a set. A shorter array fills the
        // first groups and leaves the rest as they are; surplus items are ignored.
        for (int i = 0; i < v->val.length() && i < static_cast<int>(groups.size()); ++i)
            groups[i].set_value(hl::value(v->val.get_item(i).get(0)));
        return true;
    }
};

class ip_mask_edit_factory : public hl::behavior {
public:
    ip_mask_edit_factory() : behavior(hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL, "ip-mask-edit") {}

protected:
    event_handler* do_create(hl::element) override { return new ip_mask_edit; }
};

// "hexnumber": "0x", a text group of hexadecimal digits and, with a step, plus and minus buttons.
class hexnumber : public hl::behavior {
public:
    // The object has no fields of its own: number, limits and step are read from the element at
    // each call, so one instance can serve several elements.
    hexnumber()
        : behavior(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_METHOD_CALL, "hexnumber")
    {}

protected:
    void attached(hl::element he) override
    {
        if (he.find_first("caption"))
            return;
        he.append(hl::element::create("span", L"0x"));
        hl::element text = hl::element::create("caption");
        he.append(text);
        if (he.has_attribute("size"))
            text.set_attribute("maxlength", he.get_attribute("size"));
        // Without a step there are no buttons, and on_mouse and on_key take the missing button as
        // the sign to ignore the wheel and the arrows.
        if (he.get_attribute_int("step")) {
            for (const wchar_t* cls : {L"plus", L"minus"}) {
                hl::element b = hl::element::create("button", cls == std::wstring(L"plus") ? L"+" : L"−");
                he.append(b);
                b.set_attribute("class", cls);
            }
        }
        // With size 4 and value 255 the text becomes 00FF. A missing or negative value sets no
        // text.
        if (he.get_attribute_int("value", -1) >= 0)
            set(he, he.get_attribute_int("value"));
    }
    static int limit(const hl::element& he, const char* name, int def) { return he.get_attribute_int(name, def); }
    // Clamps what it returns but leaves the shown text alone: with maxvalue 4095, a typed FFFF is
    // read as 4095. Empty or partly unreadable text gives nothing.
    static std::optional<int> get(const hl::element& he)
    {
        hl::element text = he.find_first("caption");
        const std::wstring t = text ? text.text() : std::wstring();
        if (t.empty())
            return std::nullopt;
        wchar_t* end = nullptr;
        const long v = std::wcstol(t.c_str(), &end, 16);
        if (*end)
            return std::nullopt;
        return static_cast<int>(std::clamp<long>(v, limit(he, "minvalue", 0), limit(he, "maxvalue", 65535)));
    }
    static void set(const hl::element& he, int v)
    {
        wchar_t buf[16];
        // The precision pads with zeros to size digits, so 256 with size 4 gives 0100. The number
        // is written as given, without the limits that get and step apply.
        std::swprintf(buf, 16, L"%.*X", std::max(1, limit(he, "size", 1)), static_cast<unsigned>(v));
        he.find_first("caption").set_value(hl::value(std::wstring(buf)));
    }
    // With no readable number, up starts at the lowest value and down at the highest. Otherwise
    // the result stops at the limits: 4090 with a step of 16 goes up to 4095, not 4106.
    static void step(const hl::element& he, bool up)
    {
        const int s = limit(he, "step", 0), lo = limit(he, "minvalue", 0), hi = limit(he, "maxvalue", 65535);
        const auto v = get(he);
        set(he, !v ? (up ? lo : hi) : up ? std::min(*v + s, hi) : std::max(*v - s, lo));
        // Sent even if the value was already at its limit. This event is what makes the page
        // handler report the field.
        he.send_event(hl::EDIT_VALUE_CHANGED, he);
    }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != hl::BUTTON_CLICK || target.get_element_type() != "button")
            return false;
        step(he, target.get_attribute("class") == L"plus");
        // The click ends here. Further up, the page handler would report the field a second time,
        // after the change event that step has sent.
        return true;
    }
    bool on_mouse(hl::element he, hl::element, unsigned cmd, hl::point, unsigned buttons, unsigned) override
    {
        if (cmd != hl::MOUSE_WHEEL || !he.find_first("button"))
            return false;
        step(he, buttons == hl::WHEEL_FORWARD);
        return true;
    }
    bool on_key(hl::element he, hl::element, unsigned cmd, unsigned code, unsigned) override
    {
        if (cmd != hl::KEY_DOWN || (code != hl::VK_UP && code != hl::VK_DOWN) || !he.find_first("button"))
            return false;
        step(he, code == hl::VK_UP);
        return true;
    }
    bool handle_method_call(hl::element he, hl::method_params& p) override
    {
        auto* v = dynamic_cast<hl::value_params*>(&p);
        if (!v)
            return false;
        // Unreadable text is returned as an empty value, not as 0. When setting, a value that is
        // not an integer changes nothing, yet the call counts as handled.
        if (p.method_id == hl::GET_VALUE) {
            auto n = get(he);
            v->val = n ? hl::value(*n) : hl::value();
        } else if (v->val.is_int()) {
            set(he, v->val.get(0));
        }
        return true;
    }
};

// "plan": a canvas with a marker the mouse drags (captured while the button is down), the
// arrows move and Delete removes; the wheel zooms; its context menu centres or deletes.
class plan_canvas : public hl::event_handler {
public:
    // Only a reference is kept, so the report function must outlive the canvas; it lives in
    // pages::behaviors.
    explicit plan_canvas(const report_fn& report)
        : event_handler(hl::HANDLE_MOUSE | hl::HANDLE_KEY | hl::HANDLE_FOCUS | hl::HANDLE_DRAW
                        | hl::HANDLE_BEHAVIOR_EVENT),
          report_(report)
    {}

protected:
    void detached(hl::element) override { delete this; }
    // Redraws at once, so callers must change the marker or the zoom before they call this.
    void held(hl::element he, const std::string& what)
    {
        report_("held " + what);
        he.update(hl::REDRAW_NOW);
    }
    std::string where() const
    {
        return marker_ ? std::to_string(pos_.x) + "," + std::to_string(pos_.y) : std::string("none");
    }
    bool on_mouse(hl::element he, hl::element target, unsigned cmd, hl::point p, unsigned buttons, unsigned) override
    {
        if (!(target == he))
            return false; // its context menu's items, for one
        switch (cmd) {
        case hl::MOUSE_DOWN:
            // False leaves the other buttons to the engine, which opens the context menu.
            if (!(buttons & hl::MAIN_MOUSE_BUTTON))
                return false;
            he.set_state(hl::STATE_FOCUS);
            // With the capture, moves and the release still arrive when the pointer has left the
            // canvas, so a drag can end outside it.
            he.set_capture();
            dragging_ = true;
            marker_ = true;
            pos_ = p;
            return true;
        case hl::MOUSE_MOVE:
            if (!dragging_)
                return false;
            // Moves are not reported; the release reports the final position once.
            pos_ = p;
            return true;
        case hl::MOUSE_UP:
            if (!dragging_)
                return false;
            dragging_ = false;
            he.release_capture();
            pos_ = p;
            held(he, "plan " + where());
            return true;
        case hl::MOUSE_WHEEL:
            // Zoom stays between 1 and 8. A turn of the wheel at either limit is still reported.
            zoom_ = std::clamp(zoom_ + (buttons == hl::WHEEL_FORWARD ? 1 : -1), 1, 8);
            held(he, "plan-zoom " + std::to_string(zoom_));
            return true;
        default: return false;
        }
    }
    bool on_key(hl::element he, hl::element, unsigned cmd, unsigned code, unsigned alt) override
    {
        if (cmd != hl::KEY_DOWN)
            return false;
        if (code == 'C' && (alt & hl::CONTROL_KEY_PRESSED)) {
            // The clipboard gets text such as plan 160,100, or plan none when there is no marker.
            platform::win::ui::get().set_clipboard_text(utf8_to_wide("plan " + where()));
            held(he, "plan-copied " + where());
            return true;
        }
        int dx = code == hl::VK_LEFT ? -1 : code == hl::VK_RIGHT ? 1 : 0;
        int dy = code == hl::VK_UP ? -1 : code == hl::VK_DOWN ? 1 : 0;
        // One unit for each key press, with no check against the canvas edges. Without a marker
        // the arrows stay unhandled.
        if ((dx || dy) && marker_) {
            pos_.x += dx;
            pos_.y += dy;
            held(he, "plan " + where());
            return true;
        }
        if (code == hl::VK_DELETE && marker_) {
            marker_ = false;
            held(he, "plan " + where());
            return true;
        }
        return false;
    }
    bool on_focus(hl::element he, hl::element target, unsigned cmd) override
    {
        if (!(target == he))
            return false;
        // This only observes: the result is false, so normal focus handling goes on.
        report_(std::string("held plan-focus ") + (cmd == hl::FOCUS_GOT ? "1" : "0"));
        return false;
    }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        if (cmd != hl::MENU_ITEM_CLICK)
            return false;
        const std::wstring id = target.get_attribute("id");
        if (id == L"plan_delete")
            marker_ = false;
        if (id == L"plan_center") {
            // The rectangle is relative to the element, as the mouse positions are: a width of 320
            // and a height of 200 give 160,100. Centring also brings back a deleted marker.
            const hl::rect r = he.get_location(hl::SELF_RELATIVE | hl::CONTENT_BOX);
            marker_ = true;
            pos_ = {r.width() / 2, r.height() / 2};
        }
        held(he, "plan-menu " + wide_to_utf8(id) + " " + where());
        return true;
    }
    bool on_draw(hl::element, unsigned layer, hl::graphics* gfx, const hl::rect& area) override
    {
        // Only the content layer is drawn here; false leaves the other layers, such as the border,
        // to the engine.
        if (layer != hl::DRAW_CONTENT || !gfx)
            return false;
        gfx->line_width(0);
        gfx->fill_color(hl::rgbt(250, 250, 255));
        gfx->rectangle(area.left, area.top, area.right, area.bottom);
        if (marker_) {
            gfx->fill_color(hl::rgbt(200, 30, 30));
            // Zoom scales the marker and not its position. The side is four times the zoom: 4 at
            // zoom 1 and 32 at zoom 8.
            gfx->rectangle(pos_.x - 2 * zoom_, pos_.y - 2 * zoom_, pos_.x + 2 * zoom_, pos_.y + 2 * zoom_);
        }
        return true;
    }

private:
    const report_fn& report_;
    hl::point pos_;
    bool marker_ = false, dragging_ = false;
    int zoom_ = 1;
};

class plan_factory : public hl::behavior {
public:
    // The subscription 0 makes do_attach_behavior take the event groups from the created canvas
    // instead.
    explicit plan_factory(const report_fn& report) : behavior(0, "plan"), report_(report) {}

protected:
    event_handler* do_create(hl::element) override { return new plan_canvas(report_); }

private:
    const report_fn& report_;
};

} // namespace

struct pages::behaviors {
    // plan must be given the member, not the parameter, which is moved from and ends with the
    // constructor. Members are built in the order of declaration, so report has to stay above
    // plan. The struct must not be moved either, since plan and its canvases refer to report.
    explicit behaviors(report_fn r) : report(std::move(r)), plan(report) {}
    report_fn report;
    input_behavior input;
    ip_mask_edit_factory ip;
    hexnumber hex;
    plan_factory plan;
    hl::tabs tabs;
    hl::grid grid;
    hl::behavior* find(const std::string& name)
    {
        for (hl::behavior* b : std::initializer_list<hl::behavior*>{&input, &ip, &hex, &plan, &tabs, &grid})
            if (name == b->name())
                return b;
        return nullptr;
    }
};

// Master styles apply across views, so the static initialiser appends them once per process,
// however many pages objects are made.
void register_styles()
{
    static const bool done = [] {
        hl::view::append_master_css(field_css);
        return true;
    }();
    (void)done;
}

pages::pages(report_fn report) : b_(std::make_unique<behaviors>(std::move(report)))
{
    register_styles();
}

pages::~pages() = default;

void pages::attach_input_behavior(hl::element field)
{
    // Every field attached here shares the one input object. That works because it holds no state,
    // but it must outlive the fields.
    field.attach_event_handler(&b_->input, 0x307);
}

std::optional<std::string> pages::do_load_data(hl::view&, const std::string& url)
{
    // The link in page_html asks for this name, and the editor and the dialog call ask for the two
    // below, so a name must be changed at both ends.
    if (url == "res:sampler.css")
        return std::string(page_css);
    if (url == "sampler.html")
        return std::string(page_html);
    if (url == "sum_dialog.html")
        return std::string(dialog_html);
    return std::nullopt;
}

bool pages::do_attach_behavior(hl::view&, hl::attach_request& r)
{
    hl::behavior* b = b_->find(r.name);
    // Names that find does not know, such as edit or number in the style sets, are declined here.
    if (!b)
        return false;
    r.handler = b->create(r.he);
    // A factory with subscription 0 has no groups of its own, so those of the new handler are
    // used; otherwise the behavior's own groups win.
    r.groups = b->subscription() ? b->subscription() : r.handler->subscription();
    return true;
}

// ---- the dialog ----

sum_dialog::sum_dialog(platform::win::HWND parent, pages& p, std::wstring title)
    : dialog(parent, &p), pages_(p), title_(std::move(title))
{}

void sum_dialog::do_init(hl::element root)
{
    hl::element title = root.find_first("title");
    // For the title Вход 1 the caption reads Сумма "Вход 1".
    title.set_text(title.text() + L" \"" + title_ + L"\"");
    a_ = root.find_first("[name='a']");
    b_ = root.find_first("[name='b']");
    sum_ = root.find_first("[name='sum']");
    ok_ = root.find_first("[name='OK']");
    pages_.attach_input_behavior(a_);
    pages_.attach_input_behavior(b_);
    // The caller sets a and b before showing the dialog; 1.5 appears as 1,5.
    a_.set_text(real_text(a));
    b_.set_text(real_text(b));
    // OK stays disabled until a calculation succeeds.
    ok_.set_state(hl::STATE_DISABLED);
}

bool sum_dialog::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason)
{
    if (cmd == hl::BUTTON_CLICK && target.get_attribute("name") == L"calc") {
        const auto x = real_of(a_.text()), y = real_of(b_.text());
        // real_of checks only the syntax, and the invalid attribute adds the range: 2000 parses,
        // but lies above the limit of 1000 and gives a dash instead of a sum.
        const bool ok = x && y && !a_.has_attribute("invalid") && !b_.has_attribute("invalid");
        sum_.set_text(ok ? real_text(*x + *y) : L"—");
        if (ok)
            ok_.set_state(0, hl::STATE_DISABLED);
        else
            ok_.set_state(hl::STATE_DISABLED);
        return true;
    }
    // The numbers must be stored before the base class handles the click below. Cancel skips this
    // block, so a and b keep what the caller put in.
    if (cmd == hl::BUTTON_CLICK && target == ok_) {
        a = real_of(a_.text()).value_or(0);
        b = real_of(b_.text()).value_or(0);
    }
    return dialog::on_event(he, target, cmd, reason);
}

// ---- the page ----

class editor::events : public hl::event_handler {
public:
    explicit events(editor& e) : event_handler(hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_MOUSE | hl::HANDLE_KEY), ed_(e) {}

protected:
    // Enter in a real-number field out of its range asks in a message box.
    bool on_key(hl::element, hl::element target, unsigned cmd, unsigned code, unsigned) override
    {
        if (cmd != hl::KEY_DOWN || code != hl::VK_RETURN || target.get_attribute("name") != L"real"
            || !target.has_attribute("invalid"))
            return false;
        // The call returns when the box is closed, so the report follows the user's answer and
        // carries its result.
        const int r = platform::win::message_box(platform::win::window_of(target), L"Число вне диапазона", L"Сэмплер",
                                                 platform::win::MB_OK);
        ed_.report_("held real-box " + std::to_string(r));
        return true;
    }

    bool on_mouse(hl::element, hl::element target, unsigned cmd, hl::point, unsigned, unsigned) override
    {
        // A row dropped in the table: the order is read once the drop is done.
        if (cmd == (hl::MOUSE_UP | hl::DRAGGING))
            if (hl::element rows = target.select_parent("#rows"))
                rows.post_event(dropped);
        return false;
    }
    bool on_event(hl::element root, hl::element target, unsigned cmd, std::uintptr_t) override
    {
        // An event passes down sinking and then bubbles up. Taking only the second pass avoids
        // double reports and lets the control's own behavior act first.
        if (cmd & hl::SINKING)
            return false;
        if (cmd == dropped) {
            ed_.report_(ed_.held(target));
            return true;
        }
        const std::wstring name = target.get_attribute("name");
        if (cmd == hl::BUTTON_CLICK) {
            if (name == L"open_dialog") {
                sum_dialog d(platform::win::window_of(target), ed_.pages_, L"Вход 1");
                d.a = 1.5;
                // Blocks until the dialog closes, so d can live on the stack and its numbers can
                // be read right after.
                const int r = d.show_modal_url("sum_dialog.html");
                ed_.report_("held dialog " + std::to_string(r) + " " + wide_to_utf8(real_text(d.a)) + " "
                            + wide_to_utf8(real_text(d.b)));
                return true;
            }
            // The program moves the slider itself.
            if (name == L"level_reset") {
                hl::element level = root.find_first("[name='level']");
                level.set_value(hl::value(4));
                // The return that follows keeps the click from the general report further down,
                // which would name the button instead of the slider.
                ed_.report_(ed_.held(level));
                return true;
            }
            if (name == L"add_row") {
                hl::element rows = root.find_first("#rows");
                // The counter only grows, so a key is not used again after its row is deleted:
                // once n1 is gone, the next row is still n2.
                const std::wstring key = L"n" + std::to_wstring(++added_);
                rows.set_html(wide_to_utf8(L"<tr value=\"" + key + L"\"><td>" + key + L"</td><td>Новая</td></tr>"),
                              hl::SIH_APPEND_AFTER_LAST);
                ed_.report_(ed_.held(rows));
                return true;
            }
            if (name == L"del_row") {
                hl::element rows = root.find_first("#rows");
                // With no current row the last one goes. In an empty table nothing is destroyed
                // and the report carries an empty list.
                hl::element row = rows.find_first("tr:current");
                if (!row)
                    row = rows.last_child();
                if (row)
                    row.destroy();
                ed_.report_(ed_.held(rows));
                return true;
            }
            if (name == L"del1") {
                hl::element list = root.find_first("[name='br1']");
                if (hl::element o = list.find_first("option:current"))
                    o.destroy();
                // This must follow the removal: if no option is current afterwards, the button is
                // disabled until one is chosen.
                update_del1(root);
                ed_.report_(ed_.held(list));
                return true;
            }
        }
        // There is no return here, because the same event must still reach the report below.
        if (cmd == hl::SELECT_SELECTION_CHANGED && name == L"br1")
            update_del1(root);
        if (cmd == hl::BUTTON_CLICK || cmd == hl::BUTTON_STATE_CHANGED || cmd == hl::EDIT_VALUE_CHANGED
            || cmd == hl::SELECT_SELECTION_CHANGED) {
            // The field whose name the event carries: the target or the named control it is in.
            hl::element field = target.select_parent("[name]");
            // A click on a tab has no named element around it and gives no report. The plan is
            // left out because plan_canvas sends its own.
            if (field && field.get_attribute("name") != L"plan")
                ed_.report_(ed_.held(field));
        }
        return false;
    }

private:
    // Posted by on_mouse and caught in on_event. It lies in the range left to applications, so it
    // cannot be taken for an engine event.
    static constexpr unsigned dropped = hl::FIRST_APPLICATION_EVENT_CODE + 1;
    void update_del1(hl::element root)
    {
        hl::element del = root.find_first("[name='del1']");
        if (root.find_first("[name='br1'] option:current"))
            del.set_state(0, hl::STATE_DISABLED);
        else
            del.set_state(hl::STATE_DISABLED);
    }
    // The editor owns this handler, so the reference holds for as long as the handler exists.
    editor& ed_;
    int added_ = 0;
};

editor::editor(platform::win::HWND parent, report_fn report) : report_(std::move(report)), pages_(report_)
{
    window_.create(parent, L"", true);
    hl::view* v = window_.document();
    // The host must be in place before load_html, which asks it for the style sheet and the
    // behaviors.
    v->set_host(&pages_);
    v->load_html(*pages_.load_data(*v, "sampler.html"));
    hl::element page = v->root();
    // No style names the behavior myinput, so it is attached by hand, and only once the loaded
    // page has the field.
    pages_.attach_input_behavior(page.find_first("[name='real']"));
    // Attached after loading, so events raised during the load are not reported. The handler sits
    // on this root element; loading another page would need it attached again.
    events_ = std::make_unique<events>(*this);
    page.attach_event_handler(events_.get(), events_->subscription());
    window_.show(platform::win::SW_SHOW);
}

editor::~editor()
{
    // The handler goes before the window. pages_ is a member and ends after this body, so its
    // behaviors and report function still exist while the window is destroyed.
    events_.reset();
    window_.destroy();
}

hl::element editor::root()
{
    hl::view* v = window_.document();
    // Without a document the result is an empty element, which callers must test before use.
    return v ? v->root() : hl::element();
}

// Builds the report line from the word held, the field name and a value whose form depends on the
// name. The starting table gives held rows a,b,c, and a scale of 25,5 gives held real 25,5, with
// the word invalid added when the field is marked.
std::string editor::held(hl::element e)
{
    const std::wstring name = e.get_attribute("name");
    std::string value;
    if (name == L"rows") {
        for (auto& r : e.find_all("tr"))
            value += (value.empty() ? "" : ",") + wide_to_utf8(r.get_attribute("value"));
    } else if (name == L"br1") {
        // A plus marks a checked option and a star the current one: 1+,2*,3 means that the first
        // is checked and the second is current.
        for (auto& o : e.find_all("option")) {
            if (!value.empty())
                value += ",";
            value += wide_to_utf8(o.get_attribute("value"));
            if (o.get_state(hl::STATE_CHECKED))
                value += "+";
            if (o.get_state(hl::STATE_CURRENT))
                value += "*";
        }
    } else if (name == L"meas" || name == L"kind") {
        hl::element cap = e.find_first("caption");
        // Value and caption are both reported because they can differ: the option with value 0 is
        // shown as Термопарный.
        value = e.get_value().to_json() + " " + wide_to_utf8(cap ? cap.text() : std::wstring());
    } else if (name == L"dir") {
        // Likewise the stored value and the shown text, such as 1 прямое.
        value = wide_to_utf8(e.get_attribute("value")) + " " + wide_to_utf8(e.text());
    } else if (name == L"real") {
        value = wide_to_utf8(e.text()) + (e.has_attribute("invalid") ? " invalid" : "");
    } else {
        value = e.get_value().to_json();
    }
    return "held " + wide_to_utf8(name) + " " + value;
}

} // namespace sampler
