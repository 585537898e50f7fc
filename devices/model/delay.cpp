/*
 * Turns the field lists that save, load and compare delays into entry views.
 */
#include "model/delay.hpp"
#include "model/fields/views.hpp"

namespace kit {

template <typename Traits>
std::vector<fields::entry_view<basic_delay<Traits>>> basic_delay<Traits>::field_views()
{
    return fields::views<basic_delay>(field_list());
}

// The template's body is visible only here, so another traits type needs its own instantiation
// line to link.
template std::vector<fields::entry_view<basic_delay<delay_traits>>> basic_delay<delay_traits>::field_views();
template std::vector<fields::entry_view<basic_delay<delay2_traits>>> basic_delay<delay2_traits>::field_views();

std::vector<fields::entry_view<delays>> delays::field_views()
{
    return fields::views<delays>(field_list());
}

} // namespace kit
