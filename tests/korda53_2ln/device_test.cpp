#include "helpers.hpp"

#include <gtest/gtest.h>

namespace k53_test {

TEST(korda53_2ln_device, new_configuration_names_its_default_modification)
{
    korda53_2ln d;
    EXPECT_EQ(d.name(), L"КОРДА-53.2ЛН-555-000 0.0.0.0.0-000-00000-000");
    EXPECT_EQ(d.class_name(), L"korda53_2ln");
    EXPECT_EQ(d.descr(), L"КОРДА-53.2ЛН");
    EXPECT_EQ(d.mod().ver(), firmware_version::v2_11);
    EXPECT_EQ(d.params().avail_types(), 5u);
    EXPECT_TRUE(d.params().is_tcp_avail());
}
} // namespace k53_test
