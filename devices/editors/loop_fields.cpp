#include "editors/loop_fields.hpp"

#include "editors/panel_fields.hpp"
#include "model/real.hpp"
#include "widgets/number_field.hpp"

namespace ORDIK_MODULE_NS {

void show_rounded(const hl::element& e, float v)
{
    if (e)
        show_real(e, rounded(v));
}

void set_int(const hl::element& e, int v)
{
    if (e)
        set_control_value(e, hl::value(v));
}

unsigned read_uint(const hl::element& e)
{
    const int v = int_value(e, 0);
    return v < 0 ? 0u : unsigned(v);
}

float read_float(const hl::element& e)
{
    return e ? read_real(e) : 0.f;
}

} // namespace ORDIK_MODULE_NS
