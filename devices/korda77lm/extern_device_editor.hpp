#pragma once
// The page "Подчиненные устройства": every external device the controller polls in a fieldset of
// its own, edited on a copy that the configuration takes on commit.

#include "editors/ext_device_fields.hpp"
#include "editors/unit_settings_editor.hpp"
#include "model/extern_device.hpp"

class device;

namespace korda77lm {

using namespace ::kit;

namespace hl = ::htmlayout;

// Where the module keeps its external devices.
struct extern_device_page_profile {
    extern_devices const& (*devices)(::device const& dev);
    void (*set_devices)(::device& dev, extern_devices const& d);
};

class extern_device_editor : public unit_settings_editor<extern_devices> {
public:
    extern_device_editor(::device& dev, hl::element const& root, extern_device_page_profile const& profile);
    ~extern_device_editor() override;

    extern_devices read() const override;
    void show(extern_devices const& d) override;

protected:
    ::device const& device() const override { return dev_; }
    extern_devices const& stored() const override { return profile_.devices(dev_); }
    void store(extern_devices const& d) override { profile_.set_devices(dev_, d); }
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    ::device& dev_;
    extern_device_page_profile const& profile_;
    ext_device_fields fields_;
};

} // namespace korda77lm
