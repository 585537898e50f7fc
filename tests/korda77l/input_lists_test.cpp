// The КОРДА-77.М input list over the group's list base.
#include "korda77l/signal_inputs.hpp"
#include "kit/signal_input_lists.hpp"
#include "korda77l/profile.hpp"

namespace signal_input_lists {

template <>
struct list_case<::korda77l::signal_inputs> {
    static constexpr family77::signal_profile const& profile = ::korda77l::signal_map;
    static constexpr unsigned record_size = 1;
};

INSTANTIATE_TYPED_TEST_SUITE_P(korda77l, input_list, testing::Types<::korda77l::signal_inputs>);

} // namespace signal_input_lists
