#include "korda46t/editor_pages.hpp"

#include "editors/blank_page.hpp"
#include "korda46t/calcs_editor.hpp"
#include "korda46t/commands_editor.hpp"
#include "korda46t/extern_chans_editor.hpp"
#include "korda46t/general_editor.hpp"
#include "korda46t/inputs_editor.hpp"
#include "korda46t/korda46t.hpp"
#include "korda46t/msch_editor.hpp"
#include "korda46t/network_editor.hpp"
#include "korda46t/outputs_editor.hpp"
#include "korda46t/params_editor.hpp"
#include "korda46t/regulators_editor.hpp"
#include "korda46t/stage_editor.hpp"
#include "korda46t/trends_editor.hpp"
#include "korda46t/trends_groups_editor.hpp"

#include <string>

namespace korda46t {

using namespace ::kit;

std::vector<std::unique_ptr<editor>> make_editor_pages(korda46t& dev, const htmlayout::element& root)
{
    // A tab whose page holds no fields yet shows its page as it is.
    std::vector<std::unique_ptr<editor>> pages;
    for (std::size_t i = 0; i < editor_tabs.size(); ++i) {
        const std::string_view name = editor_tabs[i];
        const htmlayout::element page_root = i == 0 ? root : root.find_first("div[name='" + std::string(name) + "']");
        if (name == "params")
            pages.push_back(std::make_unique<params_editor>(dev, page_root));
        else if (name == "inputs")
            pages.push_back(std::make_unique<inputs_editor>(dev, page_root));
        else if (name == "calcs")
            pages.push_back(std::make_unique<calcs_editor>(dev, page_root));
        else if (name == "outputs")
            pages.push_back(std::make_unique<outputs_editor>(dev, page_root));
        else if (name == "exts")
            pages.push_back(std::make_unique<extern_chans_editor>(dev, page_root));
        else if (name == "general")
            pages.push_back(std::make_unique<general_editor>(dev, page_root));
        else if (name == "commands")
            pages.push_back(std::make_unique<commands_editor>(dev, page_root));
        else if (name == "cycle")
            pages.push_back(std::make_unique<stage_editor>(dev, page_root));
        else if (name == "trends")
            pages.push_back(std::make_unique<trends_editor>(dev, page_root));
        else if (name == "trends_groups")
            pages.push_back(std::make_unique<trends_groups_editor>(dev, page_root));
        else if (name == "regs")
            pages.push_back(std::make_unique<regulators_editor>(dev, page_root));
        else if (name == "msch")
            pages.push_back(std::make_unique<msch_editor>(dev, page_root));
        else if (name == "network")
            pages.push_back(std::make_unique<network_editor>(dev, page_root));
        else
            pages.push_back(std::make_unique<blank_page>());
    }
    return pages;
}

} // namespace korda46t
