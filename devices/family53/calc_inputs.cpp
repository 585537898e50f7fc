#include "family53/calc_inputs.hpp"
