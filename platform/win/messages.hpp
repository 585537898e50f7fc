#pragma once
// Message codes, command ids and flags of the window system, with the values the program relies on.

#include <cstdint>

namespace platform::win {

// Window messages.
enum : unsigned {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_SHOWWINDOW = 0x0018,
    WM_NOTIFY = 0x004E,
    WM_KEYDOWN = 0x0100,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_TIMER = 0x0113,
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

// Dialog and message-box results.
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Message-box flavours.
enum : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};

// Show commands.
enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5, SW_RESTORE = 9 };

// WM_SIZE kinds.
enum : unsigned { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// Anchors of a resizable dialog's controls: what follows the dialog's size.
enum : unsigned { DLSZ_SIZE_X = 1, DLSZ_SIZE_Y = 2, DLSZ_MOVE_X = 4, DLSZ_MOVE_Y = 8 };

// Notification codes carried in WM_COMMAND.
enum : unsigned { BN_CLICKED = 0, EN_CHANGE = 0x0300, CBN_SELCHANGE = 1, LBN_SELCHANGE = 1, LBN_DBLCLK = 2 };

// Button, progress bar, combo box and list box messages.
enum : unsigned {
    BM_GETCHECK = 0x00F0,
    BM_SETCHECK = 0x00F1,
    PBM_SETRANGE = WM_USER + 1,
    PBM_SETPOS = WM_USER + 2,
    PBM_DELTAPOS = WM_USER + 3,
    PBM_SETSTEP = WM_USER + 4,
    PBM_STEPIT = WM_USER + 5,
    PBM_GETRANGE = WM_USER + 7,
    PBM_GETPOS = WM_USER + 8,
    PBM_SETRANGE32 = WM_USER + 6,
    CB_ADDSTRING = 0x0143,
    CB_GETCOUNT = 0x0146,
    CB_GETCURSEL = 0x0147,
    CB_RESETCONTENT = 0x014B,
    CB_SETCURSEL = 0x014E,
    LB_ADDSTRING = 0x0180,
    LB_GETCURSEL = 0x0188,
    LB_SETCURSEL = 0x0186,
    LB_GETCOUNT = 0x018B,
    LB_RESETCONTENT = 0x0184,
};

// Notification codes carried in WM_NOTIFY.
enum : unsigned {
    NM_CLICK = static_cast<unsigned>(-2),
    NM_DBLCLK = static_cast<unsigned>(-3),
    LVN_ITEMCHANGING = static_cast<unsigned>(-100),
    LVN_ITEMCHANGED = static_cast<unsigned>(-101),
    LVN_DELETEITEM = static_cast<unsigned>(-103),
    LVN_DELETEALLITEMS = static_cast<unsigned>(-104),
    LVN_COLUMNCLICK = static_cast<unsigned>(-108),
    LVN_KEYDOWN = static_cast<unsigned>(-155),
    HDN_ITEMCHANGING = static_cast<unsigned>(-320),
    HDN_ITEMCHANGED = static_cast<unsigned>(-321),
    TVN_SELCHANGING = static_cast<unsigned>(-450),
    TVN_SELCHANGED = static_cast<unsigned>(-451),
    TVN_ITEMEXPANDING = static_cast<unsigned>(-454),
    TVN_ITEMEXPANDED = static_cast<unsigned>(-455),
    TVN_DELETEITEM = static_cast<unsigned>(-458),
    TVN_KEYDOWN = static_cast<unsigned>(-461),
    UDN_DELTAPOS = static_cast<unsigned>(-722),
    DTN_DATETIMECHANGE = static_cast<unsigned>(-759),
    IPN_FIELDCHANGED = static_cast<unsigned>(-860),
};

// List view: messages, extended styles, item states, search flags, mask bits, column formats.
enum : unsigned {
    LVM_FIRST = 0x1000,
    LVM_GETITEMCOUNT = LVM_FIRST + 4,
    LVM_DELETEITEM = LVM_FIRST + 8,
    LVM_DELETEALLITEMS = LVM_FIRST + 9,
    LVM_GETNEXTITEM = LVM_FIRST + 12,
    LVM_ENSUREVISIBLE = LVM_FIRST + 19,
    LVM_DELETECOLUMN = LVM_FIRST + 28,
    LVM_GETCOLUMNWIDTH = LVM_FIRST + 29,
    LVM_SETCOLUMNWIDTH = LVM_FIRST + 30,
    LVM_SETITEMSTATE = LVM_FIRST + 43,
    LVM_GETITEMSTATE = LVM_FIRST + 44,
    LVM_GETSELECTEDCOUNT = LVM_FIRST + 50,
    LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54,
    LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55,
};
enum : unsigned {
    LVS_EX_GRIDLINES = 0x01,
    LVS_EX_FULLROWSELECT = 0x20,
    LVS_EX_LABELTIP = 0x4000,
};
enum : unsigned { LVIS_FOCUSED = 0x01, LVIS_SELECTED = 0x02 };
enum : unsigned { LVNI_ALL = 0x00, LVNI_FOCUSED = 0x01, LVNI_SELECTED = 0x02 };
enum : unsigned { LVIF_TEXT = 0x01, LVIF_IMAGE = 0x02, LVIF_PARAM = 0x04, LVIF_STATE = 0x08 };
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };
inline constexpr int LVSCW_AUTOSIZE = -1;

// Tree view: expand actions and insertion places.
enum : unsigned { TVE_COLLAPSE = 1, TVE_EXPAND = 2, TVE_TOGGLE = 3 };
enum : unsigned { TVC_UNKNOWN = 0, TVC_BYMOUSE = 1, TVC_BYKEYBOARD = 2 };
enum : unsigned { TVIS_SELECTED = 0x02, TVIS_EXPANDED = 0x20 };

// Up-down control.
enum : unsigned {
    UDM_SETBUDDY = WM_USER + 105,
    UDM_GETBUDDY = WM_USER + 106,
    UDM_SETRANGE32 = WM_USER + 111,
    UDM_GETRANGE32 = WM_USER + 112,
    UDM_SETPOS32 = WM_USER + 113,
    UDM_GETPOS32 = WM_USER + 114,
};

// IP address control; an address is packed as a << 24 | b << 16 | c << 8 | d.
enum : unsigned {
    IPM_CLEARADDRESS = WM_USER + 100,
    IPM_SETADDRESS = WM_USER + 101,
    IPM_GETADDRESS = WM_USER + 102,
    IPM_ISBLANK = WM_USER + 105,
};
inline constexpr std::uint32_t make_ip_address(unsigned a, unsigned b, unsigned c, unsigned d)
{
    return ((a & 0xFF) << 24) | ((b & 0xFF) << 16) | ((c & 0xFF) << 8) | (d & 0xFF);
}

// Date-time picker.
enum : unsigned { DTM_GETSYSTEMTIME = 0x1001, DTM_SETSYSTEMTIME = 0x1002 };
enum : int { GDT_ERROR = -1, GDT_VALID = 0, GDT_NONE = 1 };

// File dialog options.
enum : unsigned {
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
};

// Folder dialog options.
enum : unsigned { BIF_RETURNONLYFSDIRS = 0x0001, BIF_NEWDIALOGSTYLE = 0x0040 };

inline constexpr int CB_ERR = -1;
inline constexpr int LB_ERR = -1;
inline constexpr unsigned BST_UNCHECKED = 0, BST_CHECKED = 1;

// Flashing: caption and task-bar button.
inline constexpr unsigned FLASHW_CAPTION = 1, FLASHW_TRAY = 2, FLASHW_ALL = 3;

// Task-bar progress states.
enum class taskbar_state { no_progress, indeterminate, normal, error, paused };

inline constexpr std::uintptr_t make_wparam(unsigned low, unsigned high)
{
    return (low & 0xFFFF) | ((high & 0xFFFF) << 16);
}
inline constexpr std::intptr_t make_lparam(unsigned low, unsigned high)
{
    return static_cast<std::intptr_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}
inline constexpr unsigned loword(std::uintptr_t v)
{
    return v & 0xFFFF;
}
inline constexpr unsigned hiword(std::uintptr_t v)
{
    return (v >> 16) & 0xFFFF;
}

} // namespace platform::win
