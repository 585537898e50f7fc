#include "family53/profile.hpp"

namespace kit::family53 {

namespace {

constinit module_binding<family_profile> bound{"family53 profile"};

} // namespace

module_binding<family_profile>& profile_binding()
{
    return bound;
}

family_profile const& module_profile()
{
    return bound.get();
}

void bind_module_profile(family_profile const& p)
{
    bound.bind(p);
}

} // namespace kit::family53
