// The ЗВМ-12/24 input list over the group's list base.
#include "kit/signal_input_lists.hpp"
#include "zvm/profile.hpp"
#include "zvm/zvm_inputs.hpp"

namespace signal_input_lists {

template <>
struct list_case<zvm::zvm_inputs> {
    static constexpr family77::signal_profile const& profile = zvm::signal_map;
    static constexpr unsigned record_size = zvm::zvm_input::record_size;
};

INSTANTIATE_TYPED_TEST_SUITE_P(zvm, input_list, testing::Types<zvm::zvm_inputs>);

} // namespace signal_input_lists
