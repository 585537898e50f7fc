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

inline constexpr int CB_ERR = -1;
inline constexpr int LB_ERR = -1;
inline constexpr unsigned BST_UNCHECKED = 0, BST_CHECKED = 1;

// Flashing: caption and task-bar button.
inline constexpr unsigned FLASHW_CAPTION = 1, FLASHW_TRAY = 2, FLASHW_ALL = 3;

// Task-bar progress states.
enum class taskbar_state { no_progress, indeterminate, normal, error, paused };

inline constexpr std::uintptr_t make_wparam(unsigned low, unsigned high) { return (low & 0xFFFF) | ((high & 0xFFFF) << 16); }
inline constexpr std::intptr_t make_lparam(unsigned low, unsigned high) { return static_cast<std::intptr_t>((low & 0xFFFF) | ((high & 0xFFFF) << 16)); }
inline constexpr unsigned loword(std::uintptr_t v) { return v & 0xFFFF; }
inline constexpr unsigned hiword(std::uintptr_t v) { return (v >> 16) & 0xFFFF; }

} // namespace platform::win
