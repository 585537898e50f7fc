// A device module for the program's tests; MODULE_TYPE and MODULE_DESCR name its prototype.
// Its devices write a small report of their number.
#include "app_device.hpp"

#include "common/exporter.hpp"

#include "platform/sys/utf8.hpp"

#include <ostream>

namespace {

std::wstring wide(const char* s)
{
    return platform::sys::utf8_to_wide(s);
}

class number_report : public exporter {
public:
    void write_report(std::ostream& os, const device& dev, const unit*) const override
    {
        const auto& d = dynamic_cast<const app_device&>(dev);
        os << "<html><head><title>Отчёт</title></head><body><h1>Конфигурация " << MODULE_TYPE << "</h1><p>Значение "
           << d.value << "</p></body></html>";
    }
};

class module_device : public app_device {
public:
    using app_device::app_device;
    std::unique_ptr<device> clone() const override { return std::make_unique<module_device>(*this); }
    const exporter* exp() const override
    {
        static const number_report report;
        return &report;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<module_device>(wide(MODULE_TYPE), wide(MODULE_DESCR)));
}
