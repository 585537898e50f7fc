#include "platform/win/print.hpp"

#include "platform/win/ui.hpp"

namespace platform::win {

bool print_document(HWND, const std::string& html)
{
    bool taken = false;
    ui::get().notify([&](window_listener& l) { taken = l.print(html) || taken; });
    return taken;
}

} // namespace platform::win
