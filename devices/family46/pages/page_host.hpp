#pragma once
// What the family's list pages (outputs, external channels, commands, stages) ask of the device
// whose units they edit, so that a module of another frame can host them.

#include "common/device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/commands.hpp"
#include "model/cyclogram.hpp"
#include "model/model_host.hpp"

#include <memory>

namespace kit::family46 {

class page_host {
public:
    virtual ~page_host() = default;
    // The document's device, for the unit reports of read-only pages.
    virtual const ::device& device() const = 0;
    // Its channels and units.
    virtual model_host& model() const = 0;
    virtual commands& cmds() const = 0;
    virtual cyclogram& cycle() const = 0;
    // What the module's pages vary.
    virtual const page_profile& pages() const = 0;

    // The module's channel profile.
    const channel_profile& profile() const { return static_cast<const model_device&>(model()).profile(); }
};

// The host over a device class that is both the document's device and a model host.
template <class Device>
class device_page_host final : public page_host {
public:
    device_page_host(Device& dev, const page_profile& pages) : dev_(dev), pages_(pages) {}

    const ::device& device() const override { return dev_; }
    model_host& model() const override { return dev_; }
    commands& cmds() const override { return dev_.cmds(); }
    cyclogram& cycle() const override { return dev_.cycle(); }
    const page_profile& pages() const override { return pages_; }

private:
    Device& dev_;
    const page_profile& pages_;
};

template <class Device>
std::unique_ptr<page_host> make_page_host(Device& dev, const page_profile& pages)
{
    return std::make_unique<device_page_host<Device>>(dev, pages);
}

} // namespace kit::family46
