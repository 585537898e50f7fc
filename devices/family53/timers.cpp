#include "family53/timers.hpp"
