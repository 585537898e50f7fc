#include "widgets/plan_impl.hpp"

#include "model/control_device.hpp"

namespace kit {

int msch_item_value(int scheme, int element)
{
    return scheme * 1000 + element + 1001;
}

template class basic_plan_canvas<msch, control_device>;
template class basic_plan_factory<msch, control_device>;

} // namespace kit
