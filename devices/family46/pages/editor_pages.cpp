#include "family46/pages/editor_pages.hpp"

#include "editors/blank_page.hpp"
#include "family46/pages/calcs_editor.hpp"
#include "family46/pages/commands_editor.hpp"
#include "family46/pages/extern_chans_editor.hpp"
#include "family46/pages/general_editor.hpp"
#include "family46/pages/inputs_editor.hpp"
#include "family46/family_device.hpp"
#include "family46/pages/msch_editor.hpp"
#include "family46/pages/network_editor.hpp"
#include "family46/pages/outputs_editor.hpp"
#include "family46/pages/params_editor.hpp"
#include "family46/pages/regulators_editor.hpp"
#include "family46/pages/stage_editor.hpp"
#include "family46/pages/trends_editor.hpp"
#include "family46/pages/trends_groups_editor.hpp"

#include <string>

namespace kit::family46 {

std::vector<std::unique_ptr<editor>> make_editor_pages(family_device& dev, const htmlayout::element& root)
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

} // namespace kit::family46
