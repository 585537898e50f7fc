// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace k53_test {
namespace exchange_record_test {

TEST(korda53_2ln_body, exchange_record)
{
    for (auto const& [v, name] : {std::pair{::korda53_2ln::firmware::v1_01, "exchange-1.01.rec"},
                                  std::pair{::korda53_2ln::firmware::v2_11, "exchange-2.11.rec"}})
        exchange_record::expect_unchanged(K53_REPORTS_DIR, name, rich_config(v), korda53_2ln());
}

} // namespace exchange_record_test
} // namespace k53_test
