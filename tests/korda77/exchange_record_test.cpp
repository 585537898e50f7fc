// The requests of a rich configuration's write, read and verify, its saved document and its
// validation records against the reviewed record made before the device body changed.
#include "helpers.hpp"

#include "kit/exchange_record.hpp"

#include <gtest/gtest.h>

namespace k77_test {
namespace exchange_record_test {

TEST(korda77_body, exchange_record)
{
    for (auto const& [c, name] : {std::pair{case_type_definition::large, "exchange-large.rec"},
                                  std::pair{case_type_definition::small, "exchange-small.rec"}})
        exchange_record::expect_unchanged(K77_REPORTS_DIR, name, rich_config(case_type(c)), korda77());
}

} // namespace exchange_record_test
} // namespace k77_test
