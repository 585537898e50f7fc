// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace k46vt_test {
namespace exchange_record_test {

TEST(korda46vt_body, exchange_record)
{
    exchange_record::expect_unchanged(ORDIK_TEST_DATA, "exchange.rec", rich_config(), korda46vt());
}

} // namespace exchange_record_test
} // namespace k46vt_test
