#pragma once
// The "Мнемосхемы" page: the list of mimic schemes, each edited on the canvas beside it with the
// element toolbar, z-order and alignment.

#include "editors/msch_page.hpp"
#include "family46/pages/msch_props.hpp"
#include "model/mimic.hpp"

namespace kit::family46 {

class family_device;
struct page_profile;

class msch_editor : public basic_msch_editor<msch, control_device, model_host, msch_props> {
public:
    msch_editor(family_device& dev, const hl::element& root);
    // A module outside the family: its page and scheme page profiles given.
    msch_editor(model_host& dev, page_profile const& pages, msch_page_profile const& msch_page,
                const hl::element& root);

protected:
    std::span<toolbar_button const> element_buttons() const override;
    unsigned limit() const override;
    std::wstring delete_question(unsigned scheme) const override;
    int pasted_element() const override;
    // The regulator kind is offered while the first regulator is enabled; the analog kinds, where
    // the module asks, while the configuration has an analog channel.
    void fill_list() override;

private:
    msch_page_profile const& msch_page_;
};

} // namespace kit::family46
