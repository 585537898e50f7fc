/*
 * Moves numbers between form fields and the model, for fieldsets where a field may be absent.
 * Whole numbers pass from read_float through whole_of, and the two option helpers work on the list
 * that options_of returns.
 */
#include "editors/loop_fields.hpp"

#include "editors/enum_options.hpp"
#include "editors/panel_fields.hpp"
#include "model/real.hpp"
#include "platform/sys/clamped_int.hpp"
#include "widgets/number_field.hpp"

#include <cmath>

namespace kit {

void show_rounded(const hl::element& e, float v)
{
    if (e)
        show_real(e, v);
}

void set_int(const hl::element& e, int v)
{
    if (e)
        set_control_value(e, hl::value(v));
}

unsigned read_uint(const hl::element& e)
{
    const int v = int_value(e, 0);
    // A bare cast would turn -1 into 4294967295.
    return v < 0 ? 0u : unsigned(v);
}

float read_float(const hl::element& e)
{
    return e ? read_real(e) : 0.f;
}

int whole_of(float v)
{
    // NaN has no nearest int, so it must be caught before clamping.
    if (std::isnan(v))
        return 0;
    return platform::sys::clamped_int(double(v));
}

int read_whole(const hl::element& e)
{
    return whole_of(read_float(e));
}

bool is_true(const hl::element& select)
{
    return control_value(select).to_string() == L"true";
}

void enable_text_option(const hl::element& select, const wchar_t* value, bool on)
{
    for (hl::element o : options_of(select).find_all("option"))
        if (o.get_attribute("value") == value) {
            // Attribute and state change together, so markup and live state agree.
            o.set_attribute("disabled", on ? nullptr : L"");
            o.set_state(on ? 0u : unsigned(hl::STATE_DISABLED), on ? unsigned(hl::STATE_DISABLED) : 0u);
        }
    hl::element(select).update();
}

void clear_options(const hl::element& select)
{
    hl::element(options_of(select)).clear();
}

} // namespace kit
