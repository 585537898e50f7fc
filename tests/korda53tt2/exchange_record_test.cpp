// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace k53tt2_test {

TEST(korda53tt2_body, exchange_record)
{
    for (auto const& [v, name] : {std::pair{fv::v3_1, "exchange-3.01.rec"}, std::pair{fv::v4_6, "exchange-4.06.rec"}})
        exchange_record::expect_unchanged(K53TT2_REPORTS, name, rich_config(v), korda53tt2());
}

} // namespace k53tt2_test
