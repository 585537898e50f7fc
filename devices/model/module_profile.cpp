#include "model/module_profile.hpp"

namespace kit {

namespace module_profile_cpp {
namespace {

constinit module_binding<channel_profile> bound{"module's channel profile"};

} // namespace
} // namespace module_profile_cpp

module_binding<channel_profile>& module_profile_binding()
{
    using namespace module_profile_cpp;
    return bound;
}

} // namespace kit
