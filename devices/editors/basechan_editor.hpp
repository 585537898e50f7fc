#pragma once
// The fields every input channel has: the enable flag, the name, the unit of measurement and
// the archive and alarm flags. Channel pages embed one and give it the input to show, and
// later a fresh input object to fill from the page.

#include "common/unit.hpp"
#include "editors/unit_editor.hpp"
#include "platform/dom/event_handler.hpp"

namespace kit {

namespace hl = ::htmlayout;

class input;
class model_device;

class basechan_editor : protected hl::event_handler {
public:
    basechan_editor(model_device& dev, const hl::element& root);
    ~basechan_editor() override;

    // Fills the common fields from the input; none hides the panel.
    void show(const input* in);
    // Writes the common fields into in, which takes the module kind and number of the channel
    // shown; nothing without a shown channel.
    void apply(input& in) const;
    // The name field for a record of cause 255; null otherwise.
    hl::element field_for(const unit::validator::record& r) const;

    bool has_unit() const { return unit_.get_unit() != nullptr; }
    // The channel shown; -1 when none.
    int channel_id() const { return channel_; }

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    model_device& dev_;
    int channel_ = -1;
    // The unit as the document spells it, kept while the field still shows it.
    std::wstring shown_meas_;
    unit_editor unit_;
    hl::element root_, pos_, meas_, arch_, alarm_;
};

} // namespace kit
