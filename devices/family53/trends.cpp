#include "family53/trends.hpp"
