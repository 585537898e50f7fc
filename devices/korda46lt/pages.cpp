#include "profile.hpp"

#include "family46/pages/page_profile.hpp"

namespace korda46lt {

kit::family46::page_profile const pages = kit::family46::lt_pages;

} // namespace korda46lt
