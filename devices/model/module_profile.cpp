/*
 * Holds the shared binding, constant-initialized so that it exists before any dynamic initializer
 * runs.
 */
#include "model/module_profile.hpp"

namespace kit {

namespace {

constinit module_binding<channel_profile> bound{"module's channel profile"};

} // namespace

module_binding<channel_profile>& module_profile_binding()
{
    return bound;
}

} // namespace kit
