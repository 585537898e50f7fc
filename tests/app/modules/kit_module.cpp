// A device module of a kit family for the program's tests: MODULE_TYPE names its prototype and
// KIT_UNIT the kit's unit class that its page copies and takes; a unit pasted is an edit.
#include "app_device.hpp"

#include "platform/sys/utf8.hpp"

#include KIT_HEADER

namespace {

class unit_editor : public app_editor {
public:
    using app_editor::app_editor;
    std::unique_ptr<unit> copy() override { return std::make_unique<KIT_UNIT>(); }
    bool can_paste(const unit& u) override { return dynamic_cast<const KIT_UNIT*>(&u) != nullptr; }
    void paste(const unit& u) override
    {
        if (can_paste(u))
            append_item();
    }
};

class module_device : public app_device {
public:
    using app_device::app_device;
    std::unique_ptr<device> clone() const override { return std::make_unique<module_device>(*this); }
    std::unique_ptr<editor> make_editor(void*) override { return std::make_unique<unit_editor>(*this); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<module_device>(platform::sys::utf8_to_wide(MODULE_TYPE), L"Тест"));
}
