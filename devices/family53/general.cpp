#include "family53/general.hpp"
