// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {
namespace exchange_record_test {

TEST(korda53tt2_body, exchange_record)
{
    for (auto const& [v, name] : {std::pair{::korda53tt2::firmware::v3_01, "exchange-3.01.rec"},
                                  std::pair{::korda53tt2::firmware::v4_06, "exchange-4.06.rec"}})
        exchange_record::expect_unchanged(K53TT2_REPORTS, name, rich_config(v), korda53tt2());
}

} // namespace exchange_record_test
} // namespace k53tt2_test
