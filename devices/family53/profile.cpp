#include "family53/profile.hpp"

namespace kit::family53 {

namespace {

constinit family_profile const* current = &korda53_2ln_profile;

} // namespace

family_profile const& module_profile()
{
    return *current;
}

void set_module_profile(family_profile const& p)
{
    current = &p;
}

} // namespace kit::family53
