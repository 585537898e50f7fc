#include "family53/iface_groups.hpp"
