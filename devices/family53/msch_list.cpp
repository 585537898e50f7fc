#include "family53/msch_list.hpp"
