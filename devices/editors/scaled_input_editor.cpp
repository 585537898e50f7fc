/*
 * Binds the fields of a scaled channel's panel to a model object and back. show and show_values
 * fill the fields, and apply and read_values read them; bound_ links the two directions, since
 * reading does nothing until an input has been shown. Boxes, values and set points are matched by
 * position, so the page must list them in table order. Between showing and reading, on_event and
 * update_states keep dependent fields enabled or greyed as the boxes change.
 */
#include "editors/loop_fields.hpp"
#include "editors/scaled_input_editor.hpp"

#include "editors/panel_fields.hpp"
#include "model/scaled_input.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <iterator>

namespace kit {

namespace {

// The set points in table order: LL, L, LT, HT, H, HH, V-, V+.
constexpr std::size_t L_index = limit_definition::L, H_index = limit_definition::H;
// The two set points on the rate of change. Each has an interval field of its own, found by
// speed_of and switched together with the set point's box.
constexpr std::size_t fall_index = limit_definition::LS, rise_index = limit_definition::HS;
// Past this length a set-point value refuses every key but backspace and delete.
constexpr std::size_t limit_text_max = 7;

} // namespace

// The extern declaration in the header gives this const array external linkage; without it the
// array would be local to this source. Entry i belongs to box i, so the order must follow the
// page.
const wchar_t* const limit_box_titles[limit_count] = {
    L"Включает или отключает нижнюю аварийную  уставку",
    L"Включает или отключает нижнюю предупредительную уставку",
    L"Включает или отключает нижнюю технологическую  уставку",
    L"Включает или отключает верхнюю технологическую уставку",
    L"Включает или отключает верхнюю предупредительную уставку",
    L"Включает или отключает верхнюю аварийную уставку",
    L"Включает или отключает уставку по  убыванию значения",
    L"Включает или отключает уставку по возрастанию значения",
};

const wchar_t* const limit_value_titles[limit_count] = {
    L"Определяет значение нижней\n\rаварийной уставки",
    L"Определяет значение нижней\n\rпредупредительной уставки",
    L"Определяет значение нижней\n\rтехнологической уставки",
    L"Определяет значение верхней\n\rтехнологической уставки",
    L"Определяет значение верхней\n\rпредупредительной уставки",
    L"Определяет значение верхней\n\rаварийной уставки",
    L"Определяет максимально допустимое уменьшение\n\r значения на заданном интервале.",
    L"Определяет максимально допустимое увеличение\n\r значения  на заданном интервале.",
};

// Holds vectors, so it is built during start-up, after the constant arrays it copies from. A
// static object in another source file must not rely on it in its own initialisation.
const scale_titles scaled_input_editor::default_titles{
    L"Определяет, будет ли вестись хозучетная статистика\n\rпо каналу: среднее или накопленное среднее значение.\n\r "
    L"Работает с датчиками, знаменатель скорости у\n\rкоторых - секунды, минуты или часы. В противном случае\n\r "
    L"необходимо самостоятельно произвести пересчет",
    L"Задает нижнюю границу\n\rизменения значения датчика",
    L"Задает верхнюю границу изменения\n\rзначения датчика",
    {std::begin(limit_box_titles), std::end(limit_box_titles)},
    {std::begin(limit_value_titles), std::end(limit_value_titles)},
};

// find_all returns the boxes and the values in page order, which is what pairs box i with value i
// everywhere below. The titles are read only here and no reference to them is kept.
scaled_input_editor::scaled_input_editor(const hl::element& root, const scale_titles& titles)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT | hl::HANDLE_KEY | hl::HANDLE_METHOD_CALL),
      stat_(root.find_first("[name='stat']")),
      low_(root.find_first("[name='low']")),
      high_(root.find_first("[name='high']")),
      zero_(root.find_first("[name='zero_value']")),
      speed_down_(root.find_first("[name='speed_down']")),
      speed_up_(root.find_first("[name='speed_up']")),
      boxes_(root.find_all("[name='limits'] button[name='lim_butt']")),
      values_(root.find_all("[name='limits'] [name='lim']")),
      delay_on_(root.find_first("[name='delay_on']")),
      delay_off_(root.find_first("[name='delay_off']")),
      alarm_(root.find_first("[name='alarm']")),
      self_(root.find_first("[name='self']"))
{
    // Some pages keep the flag beside the panel, not in it, so the search widens to the parent
    // only when root has none.
    if (!alarm_)
        alarm_ = root.parent().find_first("[name='alarm']");
    // The list needs its options before show or show_values can select one of them.
    set_enum_options(stat_definition::all(), stat_);
    // The handler is attached to single elements, each with just the event groups it needs: state
    // changes for the flag and the boxes, keys and method calls for the values. The destructor
    // detaches it from the same three sets.
    alarm_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto& b : boxes_)
        b.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (auto& v : values_)
        v.attach_event_handler(this, hl::HANDLE_KEY | hl::HANDLE_METHOD_CALL);
    for (const auto& f : {delay_on_, delay_off_, low_, high_, zero_, speed_down_, speed_up_})
        attach_input_behavior(f);
    for (const auto& v : values_)
        attach_input_behavior(v);

    if (titles.stat)
        stat_.set_attribute("title", titles.stat);
    if (titles.low)
        low_.set_attribute("title", titles.low);
    if (titles.high)
        high_.set_attribute("title", titles.high);
    zero_.set_attribute("title",
                        L"Определяет зону нечувствительности: граница, ниже которой\n\rзначение канала "
                        L"равно нижнему пределу шкалы");
    // Stops at the shorter of the two lists: a page with fewer boxes ignores the spare texts, and
    // a family with fewer texts leaves the last boxes untitled.
    for (std::size_t i = 0; i < boxes_.size() && i < titles.boxes.size(); ++i)
        boxes_[i].set_attribute("title", titles.boxes[i]);
    for (std::size_t i = 0; i < values_.size() && i < titles.values.size(); ++i)
        values_[i].set_attribute("title", titles.values[i]);
    speed_down_.set_attribute("title",
                              L"Определяет интервал для максимально допустимого\n\r уменьшения значения канала.");
    speed_up_.set_attribute("title",
                            L"Определяет интервал для максимально допустимого\n\r увеличения значения канала.");
    delay_on_.set_attribute("title", L"Задает значение задержки на срабатывание уставки");
    delay_off_.set_attribute("title", L"Задает значение задержки на отключение сработанной уставки");
    self_.set_attribute("title",
                        L"Определяет, произойдет ли фиксация состояния выбранного канала\n\rпосле его "
                        L"срабатывания (до момента квитирования)\n\r при исчезновении причины срабатывания "
                        L"или нет\n\r(для аналоговых каналов признак работает только с "
                        L"предупредительными уставками).");
}

// The elements hold a pointer to this object and may outlive it, so an event after destruction
// would reach a dead handler if one stayed attached.
scaled_input_editor::~scaled_input_editor()
{
    for (auto& v : values_)
        v.detach_event_handler(this);
    for (auto& b : boxes_)
        b.detach_event_handler(this);
    alarm_.detach_event_handler(this);
}

hl::element scaled_input_editor::speed_of(std::size_t i) const
{
    return i == fall_index ? speed_down_ : i == rise_index ? speed_up_ : hl::element();
}

void scaled_input_editor::show(const scaled_input* in)
{
    // Set before the early return, so that showing null also turns apply and read_values off; the
    // old contents stay visible but are not written to any input.
    bound_ = in != nullptr;
    if (!in)
        return;
    if (stat_)
        set_control_value(stat_, hl::value(int(in->stat().value())));
    show_real(low_, in->sc().low());
    show_real(high_, in->sc().high());
    show_real(zero_, in->zero_value());
    const auto [first, last] = limit_definition::all();
    for (auto p = first; p != last; ++p) {
        // The set point's code serves as its index in the page's lists. A page with fewer fields
        // is allowed, hence the size checks.
        const std::size_t i = std::size_t(p->value);
        const limit& l = in->lim(p->value);
        if (i < boxes_.size())
            set_checked(boxes_[i], l.is_enabled());
        if (i < values_.size()) {
            show_real(values_[i], l.value());
            enable(values_[i], l.is_enabled());
        }
        // Null both for a set point without an interval and for a page without the interval
        // fields; either way there is nothing to show.
        if (hl::element speed = speed_of(i)) {
            set_control_value(speed, hl::value(int(i == fall_index ? in->speed_down() : in->speed_up())));
            enable(speed, l.is_enabled());
        }
    }
    show_real(delay_on_, in->del_on());
    show_real(delay_off_, in->del_off());
    set_checked(self_, in->is_self());
    // Comes last because it works from the boxes set just above.
    update_states();
}

void scaled_input_editor::apply(scaled_input& in) const
{
    if (!bound_)
        return;
    if (stat_)
        in.set_stat(tagged_enum<stat_definition>(int_value(stat_, -1)));
    in.set_sc(scale(read_real(low_), read_real(high_)));
    in.set_zero_value(read_real(zero_));
    in.set_del_on(read_real(delay_on_));
    in.set_del_off(read_real(delay_off_));
    in.set_self(is_checked(self_));
    const auto [first, last] = limit_definition::all();
    for (auto p = first; p != last; ++p) {
        const std::size_t i = std::size_t(p->value);
        // A set point with no box on the page is written as disabled, and one with no value field
        // as 0. The value of a switched-off set point is still read, so it survives being turned
        // off.
        const bool on = i < boxes_.size() && is_checked(boxes_[i]);
        const float v = i < values_.size() ? read_real(values_[i]) : 0.f;
        in.set_lim(p->value, limit(on, v));
    }
    // Clamped before the conversion: -5 becomes 0, where a direct cast to unsigned would give a
    // huge interval.
    in.set_speed_down(unsigned(std::max(0, int_value(speed_down_, 0))));
    in.set_speed_up(unsigned(std::max(0, int_value(speed_up_, 0))));
}

// Limits are taken by position, not by set-point code as in show. The dead zone, intervals, delays
// and self flag are not part of scale_values and keep what they show.
void scaled_input_editor::show_values(const std::optional<scale_values>& v)
{
    bound_ = v.has_value();
    if (!v)
        return;
    if (stat_)
        set_control_value(stat_, hl::value(v->stat));
    show_real(low_, v->sc.low());
    show_real(high_, v->sc.high());
    for (std::size_t i = 0; i < v->limits.size(); ++i) {
        if (i < boxes_.size())
            set_checked(boxes_[i], v->limits[i].is_enabled());
        if (i < values_.size()) {
            show_real(values_[i], v->limits[i].value());
            enable(values_[i], v->limits[i].is_enabled());
        }
    }
    update_states();
}

std::optional<scale_values> scaled_input_editor::read_values() const
{
    if (!bound_)
        return std::nullopt;
    scale_values v;
    v.stat = int_value(stat_, -1);
    v.sc = scale(read_real(low_), read_real(high_));
    // The count follows the page, not what was shown: six limits shown on a page with eight boxes
    // come back as eight. The longer list decides, and a missing box reads as off, a missing value
    // as 0.
    for (std::size_t i = 0; i < boxes_.size() || i < values_.size(); ++i)
        v.limits.emplace_back(i < boxes_.size() && is_checked(boxes_[i]),
                              i < values_.size() ? read_real(values_[i]) : 0.f);
    return v;
}

hl::element named_scaled_field(const hl::element& panel, const unit::validator::record& r)
{
    // The set point is tried first; its number indexes the values in page order, and one beyond
    // the page's fields gives null.
    if (const auto k = set_point_of(r)) {
        const auto values = panel.find_all("[name='limits'] [name='lim']");
        return std::size_t(*k) < values.size() ? values[std::size_t(*k)] : hl::element();
    }
    if (r.descr().starts_with(hyster_label))
        return panel.find_first("[name='hyster_value']");
    return {};
}

// Where the page lacks the special field, the break leads on to the set-point rule: cause 5 is the
// dead zone if there is one, otherwise values_[2].
hl::element scaled_input_editor::field_for(int cause) const
{
    // Pages without a dead zone or rate intervals count every cause from 3 as a set point.
    switch (cause) {
    case 1: return low_;
    case 2: return high_;
    case 5:
        if (zero_)
            return zero_;
        break;
    case 6:
        if (speed_down_)
            return speed_down_;
        break;
    case 7:
        if (speed_up_)
            return speed_up_;
        break;
    default: break;
    }
    // Cause 3 gives values_[0] and cause 10 gives values_[7]; zero, negative and too large causes
    // fall through to null.
    if (cause >= 3 && std::size_t(cause - 3) < values_.size())
        return values_[std::size_t(cause - 3)];
    return {};
}

// Derives everything from the current boxes and the alarm flag, so it can be repeated at will. The
// self flag is open only with the alarm flag unchecked and the L or H box on; the delays need at
// least one box on.
void scaled_input_editor::update_states()
{
    const auto checked = [&](std::size_t i) { return i < boxes_.size() && is_checked(boxes_[i]); };
    enable(self_, !is_checked(alarm_) && (checked(L_index) || checked(H_index)));
    const bool any = std::any_of(boxes_.begin(), boxes_.end(), [](const hl::element& b) { return is_checked(b); });
    enable(delay_on_, any);
    enable(delay_off_, any);
}

// Returns false even after acting, so the event goes on to other handlers.
bool scaled_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_STATE_CHANGED) {
        const auto it = std::find(boxes_.begin(), boxes_.end(), target);
        if (it == boxes_.end())
            return false;
        // The box's position also selects its value field and its rate interval.
        const std::size_t i = std::size_t(it - boxes_.begin());
        const bool on = is_checked(target);
        if (i < values_.size())
            enable(values_[i], on);
        enable(speed_of(i), on);
        // The delays and the self flag depend on the boxes together, so one change means working
        // them out again.
        update_states();
    } else if (cmd == hl::BUTTON_CLICK && alarm_ && target == alarm_) {
        update_states();
    }
    return false;
}

bool scaled_input_editor::on_key(hl::element he, hl::element, unsigned cmd, unsigned code, unsigned)
{
    // The "LL" value alone is held to eight characters; the other values hear keys unlimited.
    if (!(cmd & hl::SINKING) || values_.empty() || !(he == values_.front()))
        return false;
    // The key is judged by the text before it takes effect: at seven characters one more gets in,
    // at eight it is refused. Returning true while the event is still sinking stops it before the
    // field sees it.
    if (he.text().size() <= limit_text_max)
        return false;
    return code != 8 && code != 46;
}

} // namespace kit
