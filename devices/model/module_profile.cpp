#include "model/module_profile.hpp"
#include "family46/profile.hpp"

namespace kit {

namespace {

channel_profile const*& bound()
{
    static channel_profile const* p = &family46::korda46t_profile.channels;
    return p;
}

} // namespace

void bind_module_profile(channel_profile const& p)
{
    bound() = &p;
}

channel_profile const& module_profile()
{
    return *bound();
}

} // namespace kit
