#pragma once
// The dialog "Редактирование алгоритма выхода": one row per block of an output condition's
// algorithm, each with its kind and two inputs picked from a popup of the device's channels,
// network parameters and block results, their set points and inversion. The block count is the
// algorithm's own; rows are edited and cleared, never added or removed.

#include "formula/out_algo.hpp"
#include "platform/dom/element.hpp"
#include "platform/win/page_dialog.hpp"

#include <string>

namespace ORDIK_MODULE_NS {

namespace hl = ::htmlayout;

class model_device;

class out_algo_editor : public hl::dialog {
public:
    out_algo_editor(platform::win::HWND parent, const model_device& dev, const out_algo& algo, std::wstring title);

    // Runs the dialog; true when it ends with "OK", the edited blocks then in algo().
    bool edit();
    const out_algo& algo() const { return algo_; }

    // The table's rows as an algorithm of the working count.
    out_algo read_blocks() const;
    // Every counted block back to its default, shown at once.
    void clear_blocks();

protected:
    void do_init(hl::element root) override;
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;
    std::optional<std::string> do_load_data(hl::view& v, const std::string& url) override;
    bool do_attach_behavior(hl::view& v, hl::attach_request& r) override;

private:
    void fill_table();
    void show_blocks();
    hl::element row(unsigned j) const;

    const model_device& dev_;
    std::wstring title_;
    out_algo algo_;
    hl::element algos_, rows_, algo_type_, op_list_, copy_, paste_, clear_, clear_all_;
};

// The set-point cell is disabled for no operand and for one without set points (its menu item
// is "dsc"); the inversion cell for no operand.
void update_algo_row(const hl::element& lims, const hl::element& inv, const hl::element& arg, const hl::element& menu);

} // namespace ORDIK_MODULE_NS
