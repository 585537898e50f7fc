#pragma once
// The page "Модификация": firmware version, the boards of the controller's own slots, the
// external input and output modules and the polling of network devices 25 to 27, and reading
// them from a connected controller. The device takes the page's modification when it is
// committed; one read from the controller reaches it at once.

#include "common/editor.hpp"
#include "family53/modif.hpp"
#include "platform/dom/event_handler.hpp"

#include <vector>

class device;

namespace ORDIK_MODULE_NS::family53 {

namespace hl = ::htmlayout;

class family_device;

class params_editor : public editor, protected hl::event_handler {
public:
    params_editor(::device& dev, const hl::element& root);
    ~params_editor() override;

    void* hwnd() override { return nullptr; }
    bool is_modified() override;
    void refresh() override;
    void commit() override;
    bool can_copy() override { return true; }
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    void paste(const unit& u) override;
    bool navigate(const unit::validator::record& r) override;

    // The modification the page shows.
    modif read_page() const;
    void show(const modif& m);
    // Reads the modification from the controller into the device and the page.
    void read_from_controller();

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The own input boards offered by the version on the page.
    void fill_input_modules();
    // The own output boards offered beside the second input board.
    void fill_output_modules();
    // Designation, first validation message, window caption and the lock of "ВХ2".
    void update_header(const modif& m);
    firmware_version page_version() const;

    ::device& dev_;
    family_device& fam_;
    hl::element panel_, view_, mod_str_, modif_info_, read_mod_, ver_po_;
    std::vector<hl::element> inps_, outs_, ext_inps_, ext_outs_, ext_etu_;
};

} // namespace ORDIK_MODULE_NS::family53
