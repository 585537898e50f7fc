#include "family53/cyclogram.hpp"
