// A read names every byte the next write would change: an input's squeeze flag no output takes
// is written as zero, and the read says so.
#include "helpers.hpp"

#include "kit/read_rows.hpp"

#include <gtest/gtest.h>

namespace nf_test {
namespace read_check_test {

TEST(korda77nf_read_check, a_squeeze_flag_no_output_takes_is_named)
{
    // The newest firmware, whose outputs on both switches take the flag, and one without flags.
    for (modif const& m : {modif_of(version::v1_9, 2, 1, true), modif_of(version::v1_6, 1, 2)}) {
        korda77nf const d = rich_config(m);
        // Input 3: no output names it.
        unsigned const input = 2;
        unsigned const at = ::korda77nf::map.inputs_addr + input * ::korda77nf::nf_input::record_size;
        read_rows::expect_named(d,
                                {
                                    {"squeeze flag of input 3",
                                     [&](read_rows::bytes& mem) { mem[at] |= 0x04; },
                                     {d.inps()[input].name() + L": байт 0 — в контроллере "}},
                                },
                                // Outputs 2 and 3 on one switch keep the other as the document holds it.
                                2);
    }
}

} // namespace read_check_test
} // namespace nf_test
