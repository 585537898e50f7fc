#pragma once
// The page "Мнемосхемы": the list of schemes with their elements, and the chosen scheme on the
// canvas with its toolbar and property table.

#include "editors/msch_page.hpp"
#include "family53/pages/msch_props.hpp"

namespace kit::family53 {

class msch_editor : public basic_msch_editor<msch, family_device, family_device, msch_props> {
public:
    msch_editor(family_device& dev, hl::element const& root);

protected:
    // Firmware up to 1.05 offers the kinds before the trend.
    std::span<toolbar_button const> element_buttons() const override;
    unsigned limit() const override { return msch_list::max_size(dev_); }
    std::wstring delete_question(unsigned) const override { return L"Удалить мнемосхему?"; }
    int pasted_element() const override { return 0; }
};

} // namespace kit::family53
