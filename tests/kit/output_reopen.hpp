#pragma once
// What every module with the shared outputs shows: an output whose algorithm uses blocks beyond
// the twenty a discrete-regulation output counts is saved and reopens with those blocks, and they
// come back when the output is a signal output again.

#include "model/output.hpp"
#include "sim/device_fakes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace output_reopen {

// TEXT: an algorithm of 40 blocks that uses a block beyond the 20th, in the module's words.
template <class Device>
void expect_blocks_beyond_the_count_reopen(std::wstring const& text, unsigned n = 1)
{
    using O = kit::out_type_definition;
    Device d;
    kit::output& o = d.outs()[n];
    o.set_enabled(true);
    o.set_algo(true, 0);
    o.set_alg(kit::parse_out_algo(text, kit::out_algo::MAX_BLOCKS), 0);
    kit::out_algo const signal = o.alg(0);
    o.set_type(O::discrete);
    std::string const saved = sim::document(d);

    Device back;
    ASSERT_NO_THROW(sim::load_document(back, saved));
    kit::output& b = back.outs()[n];
    EXPECT_EQ(b.type().value(), O::discrete);
    EXPECT_TRUE(b == o);
    EXPECT_EQ(b.alg(0).str(), o.alg(0).str());
    EXPECT_EQ(sim::document(back), saved);
    b.set_type(O::signal);
    EXPECT_TRUE(b.alg(0) == signal);
}

} // namespace output_reopen
