// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace k42_test {
namespace exchange_record_test {

TEST(korda42ntm_body, exchange_record)
{
    exchange_record::expect_unchanged(K42_REPORTS_DIR, "exchange.rec", rich_config(), korda42ntm());
}

} // namespace exchange_record_test
} // namespace k42_test
