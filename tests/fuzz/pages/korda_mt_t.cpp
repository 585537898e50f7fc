// The КОРДА-МТ.Т editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "helpers.hpp"
#include "page_fixture.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(kmtt_test::traits, kmtt_test::rich_config())
