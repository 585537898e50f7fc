#pragma once
// The block of a КОРДА-53 contact input: contact type, acknowledgement button, set-point kind and
// text, motor-hours counter. It also edits the discrete part of a current input used as discrete.

#include "platform/dom/event_handler.hpp"

#include <memory>

namespace kit::family53 {

namespace hl = ::htmlayout;

class discrete_input;

class family_device;

class discrete_input_editor : protected hl::event_handler {
public:
    discrete_input_editor(const family_device& dev, const hl::element& root);
    ~discrete_input_editor() override;

    // Shows the input; none hides the block.
    void show(const discrete_input* in);
    // A new enabled input from the block; none while nothing is shown. The common fields and the
    // place are left to the common panel.
    std::unique_ptr<discrete_input> read() const;
    // "[name='moto']" for cause 1; null otherwise.
    hl::element field_for(int cause) const;
    void update_states();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    bool shown_ = false;
    const family_device& dev_;
    hl::element discr_, nz_, limit_, limit_val_, moto_, butt_, type_, dsc_, alarm_field_, eu_;
};

} // namespace kit::family53
