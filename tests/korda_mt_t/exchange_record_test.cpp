// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace kmtt_test {
namespace exchange_record_test {

TEST(korda_mt_t_body, exchange_record)
{
    exchange_record::expect_unchanged(ORDIK_TEST_DATA, "exchange.rec", rich_config(), korda_mt_t());
}

} // namespace exchange_record_test
} // namespace kmtt_test
