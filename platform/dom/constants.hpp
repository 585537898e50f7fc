#pragma once
// Codes of the page engine: element states, event groups, event codes, update flags.

namespace htmlayout {

// Element state bits.
enum element_state : unsigned {
    STATE_LINK = 0x00000001,
    STATE_HOVER = 0x00000002,
    STATE_ACTIVE = 0x00000004,
    STATE_FOCUS = 0x00000008,
    STATE_VISITED = 0x00000010,
    STATE_CURRENT = 0x00000020,
    STATE_CHECKED = 0x00000040,
    STATE_DISABLED = 0x00000080,
    STATE_READONLY = 0x00000100,
    STATE_EXPANDED = 0x00000200,
    STATE_COLLAPSED = 0x00000400,
    STATE_INCOMPLETE = 0x00000800,
    STATE_FOCUSABLE = 0x00002000,
    STATE_OWNS_POPUP = 0x00010000,
    STATE_EMPTY = 0x00040000,
    STATE_DRAG_OVER = 0x00100000,
    STATE_DROP_TARGET = 0x00200000,
    STATE_DRAG_SOURCE = 0x01000000,
    STATE_DROP_MARKER = 0x02000000,
    STATE_PRESSED = 0x04000000,
    STATE_POPUP = 0x08000000,
    STATE_INVALID = 0x10000000,
};

// Event groups a handler subscribes to.
enum event_groups : unsigned {
    HANDLE_INITIALIZATION = 0x0000,
    HANDLE_MOUSE = 0x0001,
    HANDLE_KEY = 0x0002,
    HANDLE_FOCUS = 0x0004,
    HANDLE_SCROLL = 0x0008,
    HANDLE_TIMER = 0x0010,
    HANDLE_SIZE = 0x0020,
    HANDLE_DRAW = 0x0040,
    HANDLE_DATA_ARRIVED = 0x0080,
    HANDLE_BEHAVIOR_EVENT = 0x0100,
    HANDLE_METHOD_CALL = 0x0200,
    HANDLE_EXCHANGE = 0x1000,
    HANDLE_GESTURE = 0x2000,
    HANDLE_ALL = 0xFFFF,
};

// Phase flags carried in event codes.
inline constexpr unsigned SINKING = 0x8000;
inline constexpr unsigned HANDLED = 0x10000;

enum mouse_events : unsigned {
    MOUSE_ENTER = 0,
    MOUSE_LEAVE = 1,
    MOUSE_MOVE = 2,
    MOUSE_UP = 3,
    MOUSE_DOWN = 4,
    MOUSE_DCLICK = 5,
    MOUSE_WHEEL = 6,
    MOUSE_TICK = 7,
    MOUSE_IDLE = 8,
    DROP = 9,
    DRAG_ENTER = 0xA,
    DRAG_LEAVE = 0xB,
    DRAG_REQUEST = 0xC,
    MOUSE_CLICK = 0xFF,
    DRAGGING = 0x100,
};

// Mouse buttons in mouse_params::button_state; the wheel puts its direction there.
enum mouse_buttons : unsigned { MAIN_MOUSE_BUTTON = 1, PROP_MOUSE_BUTTON = 2, MIDDLE_MOUSE_BUTTON = 4 };
inline constexpr unsigned WHEEL_FORWARD = 1;
inline constexpr unsigned WHEEL_BACK = 3;

// Modifier keys in alt_state.
enum keyboard_states : unsigned { CONTROL_KEY_PRESSED = 1, SHIFT_KEY_PRESSED = 2, ALT_KEY_PRESSED = 4 };

// Drag modes.
enum dragging_type : unsigned { NO_DRAGGING = 0, DRAGGING_MOVE = 1, DRAGGING_COPY = 2 };

enum key_events : unsigned { KEY_DOWN = 0, KEY_UP = 1, KEY_CHAR = 2 };
// Key events in the sinking phase.
inline constexpr unsigned KEY_DOWN_SINKING = KEY_DOWN | SINKING;
inline constexpr unsigned KEY_CHAR_SINKING = KEY_CHAR | SINKING;

enum focus_events : unsigned { FOCUS_LOST = 0, FOCUS_GOT = 1 };

enum draw_layers : unsigned { DRAW_BACKGROUND = 0, DRAW_CONTENT = 1, DRAW_FOREGROUND = 2 };

// Behaviour events.
enum behavior_events : unsigned {
    BUTTON_CLICK = 0,
    BUTTON_PRESS = 1,
    BUTTON_STATE_CHANGED = 2,
    EDIT_VALUE_CHANGING = 3,
    EDIT_VALUE_CHANGED = 4,
    SELECT_SELECTION_CHANGED = 5,
    SELECT_STATE_CHANGED = 6,
    POPUP_REQUEST = 7,
    POPUP_READY = 8,
    POPUP_DISMISSED = 9,
    MENU_ITEM_ACTIVE = 0xA,
    MENU_ITEM_CLICK = 0xB,
    CONTEXT_MENU_SETUP = 0xF,
    CONTEXT_MENU_REQUEST = 0x10,
    HYPERLINK_CLICK = 0x80,
    TABLE_HEADER_CLICK = 0x81,
    TABLE_ROW_CLICK = 0x82,
    TABLE_ROW_DBL_CLICK = 0x83,
    ELEMENT_COLLAPSED = 0x90,
    ELEMENT_EXPANDED = 0x91,
    ACTIVATE_CHILD = 0x92,
    DOCUMENT_COMPLETE = 0x98,
    FIRST_APPLICATION_EVENT_CODE = 0x100,
};

// Behaviour method ids.
enum behavior_method_ids : unsigned {
    GET_VALUE = 0xFD,
    SET_VALUE = 0xFE,
    XCALL = 0xFF,
    FIRST_APPLICATION_METHOD_ID = 0x100,
};

// Update flags.
enum update_flags : unsigned {
    RESET_STYLE_THIS = 0x0020,
    RESET_STYLE_DEEP = 0x0010,
    MEASURE_INPLACE = 0x0001,
    MEASURE_DEEP = 0x0002,
    REDRAW_NOW = 0x8000,
};

// Element location kinds.
enum element_areas : unsigned {
    ROOT_RELATIVE = 0x01,
    SELF_RELATIVE = 0x02,
    CONTAINER_RELATIVE = 0x03,
    VIEW_RELATIVE = 0x04,
    CONTENT_BOX = 0x00,
    PADDING_BOX = 0x10,
    BORDER_BOX = 0x20,
    MARGIN_BOX = 0x30,
};

// Insert index that appends.
inline constexpr unsigned APPEND_INDEX = 0x7fffffff;

// Control types of the built-in controls.
enum control_type : unsigned {
    CTL_NO = 0,
    CTL_UNKNOWN = 1,
    CTL_EDIT = 2,
    CTL_NUMERIC = 3,
    CTL_BUTTON = 4,
    CTL_CHECKBOX = 5,
    CTL_RADIO = 6,
    CTL_SELECT_MULTIPLE = 7,
    CTL_SELECT_SINGLE = 8,
    CTL_TEXTAREA = 9,
    CTL_HTMLAREA = 10,
    CTL_PASSWORD = 11,
    CTL_PROGRESS = 12,
    CTL_SLIDER = 13,
    CTL_DECIMAL = 14,
    CTL_CURRENCY = 15,
    CTL_SCROLLBAR = 16,
    CTL_HYPERLINK = 17,
    CTL_MENUBAR = 18,
    CTL_MENU = 19,
    CTL_MENUBUTTON = 20,
    CTL_CALENDAR = 21,
    CTL_DATE = 22,
    CTL_TIME = 23,
    CTL_FRAME = 24,
    CTL_FRAMESET = 25,
    CTL_TOOLTIP = 26,
    CTL_MASKED = 27,
    CTL_DD_SELECT = 28,
    CTL_IMAGE = 29,
    CTL_TABS = 30,
};

// Virtual-key codes the engine and the pages use.
enum virtual_keys : unsigned {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_SNAPSHOT = 44,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_APPS = 93,
    VK_OEM_COMMA = 188,
    VK_OEM_MINUS = 189,
    VK_OEM_PERIOD = 190,
};

} // namespace htmlayout
