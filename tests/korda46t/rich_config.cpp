#include "helpers.hpp"

#include "../model/rich_channels.hpp"

namespace k46_test {

korda46t rich_config()
{
    korda46t dev;
    fill_rich_channels(dev);
    return dev;
}

} // namespace k46_test
