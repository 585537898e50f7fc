#pragma once
// The page "Сетевые параметры": the channel each of the 64 network parameters publishes, in a grid
// of 16 rows by four columns, with the default assignment and a reset at hand.

#include "common/editor.hpp"
#include "platform/dom/event_handler.hpp"

#include <vector>

class device;

namespace kit::family53 {

namespace hl = ::htmlayout;

class family_device;
class net_params;

class net_params_editor : public editor, protected hl::event_handler {
public:
    net_params_editor(::device& dev, const hl::element& root);
    ~net_params_editor() override;

    void* hwnd() override { return nullptr; }
    // A box or slave controller exchanges these values through network channels.
    bool has_content() const override;
    bool is_modified() override;
    void refresh() override;
    void commit() override;
    bool can_copy() override;
    std::unique_ptr<unit> copy() override;
    bool can_paste(const unit& u) override;
    // The current parameter's cell shows the pasted channel; the model takes it on commit.
    void paste(const unit& u) override;
    bool navigate(const unit::validator::record& r) override;

    // The grid read into a new list of parameters.
    net_params read() const;
    void show(const net_params& p);

protected:
    bool on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t reason) override;

private:
    // The parameter of the grid's current row whose cell is focused or has its menu open; -1 for none.
    int current() const;
    void fill_channels();

    ::device& dev_;
    family_device& fam_;
    hl::element panel_, view_, notice_, default_, reset_, list_, chans_;
    std::vector<hl::element> cells_;
};

} // namespace kit::family53
