#include "family53/regulators.hpp"
