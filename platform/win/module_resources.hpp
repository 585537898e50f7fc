#pragma once
// "res:name.ext" URLs of a window's document: resource NAME of type EXT of a module.

#include "platform/dom/view.hpp"
#include "platform/sys/module.hpp"

namespace platform::win {

class module_resources : public htmlayout::host {
public:
    explicit module_resources(platform::sys::module_handle m) : module_(m) {}

protected:
    std::optional<std::string> do_load_data(htmlayout::view&, const std::string& url) override;

private:
    platform::sys::module_handle module_;
};

} // namespace platform::win
