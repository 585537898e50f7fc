#include "family53/profile.hpp"

namespace kit::family53 {

namespace profile_cpp {
namespace {

constinit module_binding<family_profile> bound{"family53 profile"};

} // namespace
} // namespace profile_cpp

module_binding<family_profile>& profile_binding()
{
    using namespace profile_cpp;
    return bound;
}

family_profile const& module_profile()
{
    using namespace profile_cpp;
    return bound.get();
}

void bind_module_profile(family_profile const& p)
{
    using namespace profile_cpp;
    bound.bind(p);
}

} // namespace kit::family53
