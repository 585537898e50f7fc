#pragma once
// The references of the КОРДА-77.НФ valve outputs to the inputs by their numbers, beside the
// КОРДА-77 group's formulas.

#include "kit/walk/reference_rows.hpp"

#include "korda77nf/nf_host.hpp"
#include "korda77nf/nf_inputs.hpp"

#include <optional>

namespace reference_rows {

namespace detail {

// A valve output's channel: the input numbered from 1.
inline std::optional<references::channel_item> input_of_nf(const device& d, long n)
{
    const auto* h = dynamic_cast<const korda77nf::nf_host*>(&d);
    if (!h || n < 0 || unsigned(n) >= h->inps().size())
        return std::nullopt;
    const unit& in = h->inps()[unsigned(n)];
    return references::channel_item{references::narrow(in.name()), references::text_of(in)};
}

} // namespace detail

// The КОРДА-77 group's formulas with the channels of the КОРДА-77.НФ valve outputs.
inline family with_valve_channels(family f)
{
    using references::channels;
    std::vector<row> rows;
    for (const char* field : {"term_close", "term_open", "error", "local_close", "local_open", "local_stop",
                              "auto_open", "auto_close", "auto_chan", "auto_single_chan"})
        rows.push_back({"outputs/output", {{"enabled", "1"}}, field, channels, 1});
    f.rows = detail::joined({f.rows, rows});
    f.channels = detail::input_of_nf;
    return f;
}

} // namespace reference_rows
