#pragma once
// The page "Входы": every input channel of the four input boards in a list, the selected one
// in a detail panel made of the common, discrete and analog channel panels. Leaving a channel
// gives the model a fresh input built from the panels.

#include "editors/analog_input_editor.hpp"
#include "editors/basechan_editor.hpp"
#include "editors/discrete_input_editor.hpp"
#include "editors/list_editor.hpp"

namespace kit::family46 {

namespace hl = ::htmlayout;

class family_device;
struct page_profile;

class inputs_editor : public list_editor {
public:
    inputs_editor(family_device& dev, const hl::element& root);
    // The page of another device of the shared model, on its module's page profile.
    inputs_editor(model_device& dev, const page_profile& pages, const hl::element& root);

    bool is_modified() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;

    // The input the panels show, built afresh; none while no channel is shown.
    std::unique_ptr<input> read_input() const;
    analog_input_editor& analog_panel() { return analog_; }

protected:
    void show_report() override;
    void fill_list() override;
    bool has_item(const hl::value& key) override;
    bool apply_item(const hl::value& key) override;
    bool show_item(const hl::value& key) override;
    void update_item_option(const hl::value& key) override;
    hl::value record_key(const record& r) override;
    hl::element record_field(const record& r) override;

private:
    input* model_input(const hl::value& key) const;
    std::wstring caption(const input& in) const;
    void set_input(const input* in);
    // One collapsed group per input module, the button block's inputs at the top level.
    void fill_groups();

    model_device& dev_;
    const page_profile& pages_;
    hl::element root_;
    basechan_editor base_;
    discrete_input_editor discrete_;
    analog_input_editor analog_;
};

} // namespace kit::family46
