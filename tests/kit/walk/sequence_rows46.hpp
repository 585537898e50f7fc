#pragma once
// The sequence walk's rows that the КОРДА-46 kit's modules share.

#include "kit/walk/sequence_walk.hpp"

namespace sequence_rows46 {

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
