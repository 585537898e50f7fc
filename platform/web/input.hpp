#pragma once
// Input from the page, addressed by window and node.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::web {

using window_id = std::uint32_t;
using node_id = std::uint64_t;

enum class input_kind {
    click,
    double_click,
    key,   // a key in a field whose keys the program filters
    value, // a field edited in the page: its new value
    focus, // the node took focus
    wheel,
    mouse_down, // on nodes that follow the mouse (canvases)
    mouse_up,
    mouse_move,
    drop, // node dragged onto target
    context_menu,
    window_move, // x, y
    window_size, // width, height
    window_close,
    sizes, // measured element sizes
    sync,  // does nothing: answered once the window has handled what came before it
};

struct key_modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

struct element_size {
    node_id node = 0;
    int width = 0; // border box
    int height = 0;
    int x = 0; // relative to the document's root element
    int y = 0;
};

struct input_event {
    input_kind kind = input_kind::click;
    window_id window = 0;
    node_id node = 0;        // 0: the window itself
    node_id target = 0;      // drop: the node dropped on; Tab: the node the page moved its focus to
    std::string key;         // key: the DOM key name ("a", "Backspace")
    unsigned key_code = 0;   // key: Windows virtual-key code
    std::string text;        // key: the field's text; value: the new value
    int selection_start = 0; // key: the field's selection
    int selection_end = 0;
    bool behind = false; // key: the page showed the field before the answer to a key it could not show
    key_modifiers modifiers;
    bool by_mouse = false; // focus: given by a mouse press
    int x = 0;             // mouse: relative to the node's padding box; window_move: position
    int y = 0;
    int button = 0; // 0 main, 1 middle, 2 secondary; -1 none (moves)
    int delta = 0;  // wheel: +1 away from the user, -1 towards
    int width = 0;  // window_size
    int height = 0;
    std::vector<element_size> sizes;
    std::uint64_t seq = 0; // the input's number in the page's stream: answered with it
    // key: a paste, with the text of the user's clipboard (empty when the page had none or too
    // much of it); the program's clipboard takes it before the key is handled
    std::optional<std::string> clipboard;
};

// The most clipboard text a paste brings (UTF-8 bytes); more pastes nothing.
inline constexpr std::size_t max_pasted_text = 64 * 1024;

} // namespace platform::web
