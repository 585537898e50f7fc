#include "family53/net_params.hpp"
