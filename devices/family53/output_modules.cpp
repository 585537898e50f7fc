#include "family53/output_modules.hpp"
