/*
 * Ties the scale limits, the set points and the change-in-operation box of an input page to a
 * scaled_input. show() copies an input into the controls and read() copies them back; in between,
 * on_event() keeps a value field enabled only while its box is checked. Boxes and value fields are
 * two parallel vectors built in the order of limit_definition::all(), so one index means the same
 * set point in both. show(), read() and field_for() walk that table in step with the vectors and
 * rely on this order.
 */
#include "family42/pages/scaled_input_editor.hpp"

#include "editors/loop_fields.hpp"
#include "editors/panel_fields.hpp"
#include "family42/analog_input.hpp"
#include "family42/pages/input_page_host.hpp"
#include "family42/modif.hpp"
#include "model/real.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <string>

namespace kit::family42 {

namespace {

// The page's set-point elements of a kind, in the order LL, L, H, HH.
std::vector<hl::element> limit_fields(const hl::element& root, const char* kind)
{
    std::vector<hl::element> out;
    const auto [first, last] = limit_definition::all();
    for (auto p = first; p != last; ++p) {
        // The tag is narrowed character by character for the selector, which keeps ASCII tags
        // intact but no others.
        std::wstring tag = p->record.tag;
        out.push_back(root.find_first("[name='limits'] " + std::string(kind) + "[limit='"
                                      + std::string(tag.begin(), tag.end()) + "']"));
    }
    return out;
}

} // namespace

scaled_input_editor::scaled_input_editor(const input_page_host& host, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      host_(host),
      low_(root.find_first("[name='low']")),
      high_(root.find_first("[name='high']")),
      boxes_(limit_fields(root, "button")),
      values_(limit_fields(root, "input")),
      lim_change_(root.find_first("[name='lim_change']"))
{
    for (auto& b : boxes_)
        b.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    for (const auto& f : {low_, high_})
        attach_input_behavior(f);
    for (const auto& v : values_)
        attach_input_behavior(v);
}

scaled_input_editor::~scaled_input_editor()
{
    // The boxes hold a pointer to this handler, and one left attached would call into a destroyed
    // editor.
    for (auto& b : boxes_)
        b.detach_event_handler(this);
}

void scaled_input_editor::show(const scaled_input* in)
{
    shown_ = in != nullptr;
    if (!in)
        return;
    show_real(low_, in->sc().low());
    show_real(high_, in->sc().high());
    const auto [first, last] = limit_definition::all();
    std::size_t i = 0;
    for (auto p = first; p != last; ++p, ++i) {
        const limit& l = in->lim(p->value);
        set_checked(boxes_[i], l.is_enabled());
        show_real(values_[i], l.value());
        enable(values_[i], l.is_enabled());
    }
    set_checked(lim_change_, in->is_lim_change());
    // Follows the loop because it looks at the boxes on the page, not at the input.
    update_lim_change();
}

void scaled_input_editor::read(scaled_input& in) const
{
    // After show(nullptr) the controls still hold the previous input's values, which must not
    // reach this one.
    if (!shown_)
        return;
    in.set_sc(scale(read_real(low_), read_real(high_)));
    const auto [first, last] = limit_definition::all();
    std::size_t i = 0;
    for (auto p = first; p != last; ++p, ++i)
        in.set_lim(p->value, limit(is_checked(boxes_[i]), read_real(values_[i])));
    in.set_lim_change(is_checked(lim_change_));
}

void scaled_input_editor::update_lim_change()
{
    const bool any = std::any_of(boxes_.begin(), boxes_.end(), [](const hl::element& b) { return is_checked(b); });
    enable(lim_change_, any);
    show_block(lim_change_, host_.has_lim_change());
}

hl::element scaled_input_editor::field_for(int cause) const
{
    switch (cause) {
    case 1: return low_;
    case 2: return high_;
    default: break;
    }
    // The set-point fields stand in table order; a set point's cause is by its kind.
    std::size_t i = 0;
    for (auto p = limit_definition::all().first; p != limit_definition::all().second && i < values_.size(); ++p, ++i)
        if (limit_cause(p->value) == cause)
            return values_[i];
    // A cause that belongs to neither the scale nor a set point gives an empty element.
    return {};
}

bool scaled_input_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd != hl::BUTTON_STATE_CHANGED)
        return false;
    const auto it = std::find(boxes_.begin(), boxes_.end(), target);
    if (it == boxes_.end())
        return false;
    // The position of the box found is also the index of its value field.
    enable(values_[std::size_t(it - boxes_.begin())], is_checked(target));
    update_lim_change();
    // False leaves the event unconsumed, so other handlers still get it.
    return false;
}

} // namespace kit::family42
