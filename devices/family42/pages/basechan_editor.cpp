/*
 * Moves the fields common to the inputs between an input object and its panel. show() rebuilds the
 * option lists from the host and then selects the input's values, while apply() writes the panel
 * back into an input the caller supplies. The two are tied by unit_, which remembers whether an
 * input is shown. The alarm checkbox drives the enabled state of its neighbours, both after show()
 * and on each click.
 */
#include "family42/pages/basechan_editor.hpp"

#include "editors/enum_options.hpp"
#include "editors/panel_fields.hpp"
#include "family42/general.hpp"
#include "family42/input.hpp"
#include "family42/pages/input_page_host.hpp"
#include "model/real.hpp"
#include "widgets/number_field.hpp"

#include <algorithm>
#include <sstream>

namespace kit::family42 {

namespace {

// Seconds of a delay as the lists show them: the shortest form of the value rounded to 5 decimals,
// with the decimal comma of the pages.
std::wstring seconds_text(float s)
{
    // The stream's default of six significant digits drops trailing zeros and float noise, so 0.5f
    // comes out as "0,5".
    std::wostringstream out;
    out << round_to_step(s, 0.00001f);
    std::wstring text = out.str();
    std::replace(text.begin(), text.end(), L'.', L',');
    return text;
}

// An option's value is its index in the table, not the seconds, which is why del_on() and
// del_off() can select it directly. Clearing first keeps repeated shows from doubling the list.
void fill_delays(const hl::element& field, const delays& d)
{
    hl::element list = options_of(field);
    if (!list)
        return;
    list.clear();
    for (unsigned i = 0; i < d.size(); ++i)
        append_enum_option(list, int(i), seconds_text(d[i].seconds()).c_str());
}

// The LED field; its row goes where the inputs carry no LED.
hl::element led_field(const input_page_host& host, const hl::element& root)
{
    // The returned empty element is what later tests of led_ rely on to skip the LED.
    if (!host.has_leds()) {
        if (hl::element row = root.find_first("[name='led_row']"))
            row.destroy();
        return {};
    }
    return root.find_first("[name='led']");
}

// Negative values become 0, because a plain cast would turn -1 into a huge index.
unsigned unsigned_value(const hl::element& e)
{
    const int v = int_value(e, 0);
    return v < 0 ? 0u : unsigned(v);
}

} // namespace

basechan_editor::basechan_editor(const input_page_host& host, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      host_(host),
      unit_(root, nullptr),
      pos_(root.find_first("[name='pos']")),
      eu_(root.find_first("[name='eu']")),
      delay_on_(root.find_first("[name='delay_on']")),
      delay_off_(root.find_first("[name='delay_off']")),
      arch_(root.find_first("[name='arch']")),
      alarm_(root.find_first("[name='alarm']")),
      led_(led_field(host, root)),
      self_(root.find_first("[name='self']"))
{
    alarm_.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
}

basechan_editor::~basechan_editor()
{
    alarm_.detach_event_handler(this);
}

void basechan_editor::show(const input* in)
{
    unit_.set_unit(in);
    if (!in)
        return;
    if (hl::element list = options_of(eu_)) {
        list.clear();
        for (unsigned i = 0; i < host_.eu_count(); ++i)
            append_enum_option(list, int(i), host_.eu(i).c_str());
    }
    // The lists must be filled before the choices below are set, as a refill discards the options.
    fill_delays(delay_on_, host_.delays_on());
    fill_delays(delay_off_, host_.delays_off());
    unit_.set_enabled(in->is_enabled(), true);
    unit_.set_locked(false);
    set_control_value(pos_, hl::value(in->posit()));
    set_kept_choice(eu_, int(in->eu()));
    set_kept_choice(delay_on_, int(in->del_on()));
    set_kept_choice(delay_off_, int(in->del_off()));
    set_checked(arch_, in->is_arch());
    set_checked(alarm_, in->is_alarm());
    set_checked(self_, in->is_self());
    if (led_)
        set_control_value(led_, hl::value(int(in->led())));
    // Runs last because it reads the alarm checkbox set above.
    update_alarm();
}

void basechan_editor::apply(input& in) const
{
    // With no input shown the fields belong to nothing, so the target keeps its values.
    if (!has_unit())
        return;
    in.set_enabled(unit_.is_enabled());
    in.set_posit(field_text(pos_));
    in.set_eu(unsigned_value(eu_));
    in.set_del_on(unsigned_value(delay_on_));
    in.set_del_off(unsigned_value(delay_off_));
    in.set_arch(is_checked(arch_));
    in.set_alarm(is_checked(alarm_));
    in.set_self(is_checked(self_));
    if (led_)
        in.set_led(unsigned(std::max(0, int_value(led_, -1))));
}

// With the alarm box ticked outside a cabinet, self_, arch_ and led_ are locked and alarm_ stays
// editable. In a cabinet only arch_ can still be free, and only while the alarm box is clear.
void basechan_editor::update_alarm()
{
    const bool free = !is_checked(alarm_);
    const bool box = host_.is_box();
    enable(self_, free && !box);
    enable(arch_, free);
    enable(led_, free && !box);
    enable(alarm_, !box);
}

bool basechan_editor::on_event(hl::element, hl::element target, unsigned cmd, std::uintptr_t)
{
    if (cmd == hl::BUTTON_CLICK && target == alarm_)
        update_alarm();
    // The click is left unhandled so that other handlers can see it too.
    return false;
}

hl::element basechan_editor::field_for(int cause) const
{
    switch (cause) {
    case eu_cause: return eu_;
    case input::DELAY_ON_CAUSE: return delay_on_;
    case input::DELAY_OFF_CAUSE: return delay_off_;
    default: return {};
    }
}

} // namespace kit::family42
