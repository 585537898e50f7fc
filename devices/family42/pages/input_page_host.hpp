#pragma once
// What the input panels ask of the device whose inputs they show: its boards, the units and
// delays its general settings offer, and where its pages differ.

#include "family42/device_model.hpp"
#include "model/delay.hpp"

#include <memory>
#include <string>

namespace kit::family42 {

class input;

class input_page_host {
public:
    virtual ~input_page_host() = default;

    virtual input_host& boards() = 0;
    const input_host& boards() const { return const_cast<input_page_host*>(this)->boards(); }
    virtual unsigned eu_count() const = 0;
    virtual std::wstring eu(unsigned i) const = 0;
    virtual const delays& delays_on() const = 0;
    virtual const delays& delays_off() const = 0;
    // The box "Изменение уставок в рабочем режиме" is offered.
    virtual bool has_lim_change() const = 0;
    // A cabinet-mounted controller: its inputs keep no alarm, self-disconnection or LED settings.
    virtual bool is_box() const { return false; }
    // The inputs' records carry the alarm LED.
    virtual bool has_leds() const { return false; }
    // The analog output heads the list of inputs.
    virtual bool aout_first() const { return false; }
    // Only a current input emulates a contact input; an input/output channel drops it.
    virtual bool dsc_current_only() const { return false; }

    // The input of a channel index; null when no board holds it.
    input* input_at(int key);
    // Puts in at the place of the input of the key; nothing when there is none.
    void set_input(int key, std::unique_ptr<input> in);
};

// The host of a КОРДА-42 configuration.
std::unique_ptr<input_page_host> input_page_host_of(device_model& dev);

} // namespace kit::family42
