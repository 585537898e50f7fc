#pragma once
// A page of field markup in a headless view whose behaviours come from the kit's registry.

#include "platform/dom/driver.hpp"
#include "widgets/behaviors.hpp"

#include <string>

namespace widgets_test {

namespace hl = ::htmlayout;

class page : public hl::driver {
public:
    explicit page(const std::string& body, const std::string& css = {})
    {
        add_resource("page.css", css);
        load("<html><head><link rel=\"stylesheet\" href=\"res:page.css\"></head><body>" + body + "</body></html>");
    }

protected:
    bool do_attach_behavior(hl::view&, hl::attach_request& r) override { return test_kit::attach_behavior(r); }
};

} // namespace widgets_test
