#pragma once
// Records that controls send to their dialog with WM_NOTIFY (wparam: the control id, lparam:
// the record). Each begins with the header; the code tells which record follows.

#include "platform/win/window.hpp"

#include <cstdint>

namespace platform::win {

struct nmhdr {
    HWND hwnd_from = nullptr;
    std::uintptr_t id_from = 0;
    unsigned code = 0;
};

// List view: LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_DELETEITEM, LVN_COLUMNCLICK.
struct nmlistview {
    nmhdr hdr;
    int item = -1;
    int sub_item = 0;
    unsigned new_state = 0;
    unsigned old_state = 0;
    unsigned changed = 0;    // LVIF_STATE ...
    std::intptr_t param = 0; // the item's data
};

// HDN_ITEMCHANGING (non-zero answer refuses) and HDN_ITEMCHANGED of a list view's header: the
// user gave column item another width (mask HDI_WIDTH).
inline constexpr unsigned HDI_WIDTH = 0x01;
struct nmheader {
    nmhdr hdr;
    int item = -1;
    unsigned mask = HDI_WIDTH;
    int width = 0;
};

// NM_CLICK and NM_DBLCLK of a list view: the row hit, -1 outside the rows.
struct nmitemactivate {
    nmhdr hdr;
    int item = -1;
    int sub_item = 0;
    unsigned key_flags = 0; // LVKF_* : 1 Alt, 2 Ctrl, 4 Shift
};

// LVN_KEYDOWN and TVN_KEYDOWN.
struct nmkeydown {
    nmhdr hdr;
    unsigned vkey = 0;
    unsigned flags = 0; // 1 Alt, 2 Ctrl, 4 Shift held
};

using tree_item = std::uint64_t; // 0: none

struct tv_item {
    tree_item item = 0;
    unsigned state = 0; // TVIS_SELECTED, TVIS_EXPANDED
    std::intptr_t param = 0;
};

// TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED, TVN_DELETEITEM.
struct nmtreeview {
    nmhdr hdr;
    unsigned action = 0; // TVC_* for selection, TVE_* for expansion
    tv_item old_item;
    tv_item new_item;
};

// UDN_DELTAPOS: answering non-zero refuses the step.
struct nmupdown {
    nmhdr hdr;
    int pos = 0;
    int delta = 0;
};

// IPN_FIELDCHANGED: value -1 for a blank field.
struct nmipaddress {
    nmhdr hdr;
    int field = 0;
    int value = 0;
};

struct system_time {
    int year = 0, month = 0, day_of_week = 0, day = 0;
    int hour = 0, minute = 0, second = 0, milliseconds = 0;
    bool operator==(const system_time&) const = default;
};

// DTN_DATETIMECHANGE.
struct nmdatetimechange {
    nmhdr hdr;
    int flags = GDT_VALID;
    system_time st;
};

} // namespace platform::win
