#include "widgets/msch_canvas_impl.hpp"

#include "model/control_device.hpp"

namespace kit {

template class basic_msch_canvas<msch, control_device>;

} // namespace kit
