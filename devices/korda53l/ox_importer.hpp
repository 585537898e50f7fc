#pragma once
// A reader of the ".k53" files of the older configuration program: INI-like sections with Russian
// names, read section by section into a new device of the module.

#include "common/importer.hpp"

#include <memory>
#include <string>

namespace kit::family53 {
class device_body;
} // namespace kit::family53

namespace korda53l {

class ox_importer : public importer {
public:
    ox_importer(std::wstring const& descr, std::wstring const& ext);

    // Empty for a file of another controller or when the user stops; a device filled from every
    // section otherwise. Malformed lines and values throw before any device is returned.
    std::unique_ptr<device> read_config(std::istream& in, process_hook& hook) const override;

private:
    // A new device of the module, with its default modification.
    virtual std::unique_ptr<kit::family53::device_body> do_make_device() const = 0;
};

} // namespace korda53l
