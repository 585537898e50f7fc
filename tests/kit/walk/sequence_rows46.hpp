#pragma once
// The sequence walk's rows that the КОРДА-46 kit's modules share.

#include "kit/walk/sequence_walk.hpp"

namespace sequence_rows46 {

// The acknowledgement button keeps its channel when the discrete inputs go.
inline sequence_walk::kept_form ack_chan_kept()
{
    return {"params: discr_inps", "general", "ack_chan",
            [](const device&, const references::reference& was, const references::reference& now) {
                return now.value == was.value && now.target.starts_with("none");
            },
            "the acknowledgement button's channel keeps its number when the discrete inputs go, and validation "
            "does not name a channel that is gone"};
}

// Slots past a count lowered are written as the document holds them and saved as empty: the
// controller uses only the items the count holds.
inline sequence_walk::failed_form points_past_count()
{
    return {"cycle: point_cnt lowered", "the document saved and reopened writes other bytes",
            "the points past the count are written as held and not saved; the controller runs only those counted"};
}
inline sequence_walk::failed_form groups_past_count()
{
    return {"trends_groups: group_count lowered", "the document saved and reopened writes other bytes",
            "the groups past the count are written as held and not saved; the controller shows only those "
            "counted"};
}

} // namespace sequence_rows46
