// The КОРДА-53.2ЛН editor's pages under sequences of user actions, on a configuration that uses
// every unit.
#include "page_fixture.hpp"
#include "report_helpers.hpp"

#include "kit/walk/page_fuzz.hpp"

PAGE_FUZZ(k53_test::traits, k53_test::whole_config())
