/*
 * Assigns a channel to each network parameter through a grid whose cells carry the channel
 * reference in their "value" attribute and its name as text. refresh() loads the cells from the
 * device's list, read() turns them back into a separate list, is_modified() compares that list
 * with the device's, and commit() stores it. Defaults, reset and paste rewrite cells, so the
 * device's list stays as it was until commit().
 */
#include "family53/pages/net_params_editor.hpp"

#include "common/window_utility.hpp"
#include "editors/page_fields.hpp"
#include "editors/panel_fields.hpp"
#include "editors/unit_page.hpp"
#include "family53/calc_inputs.hpp"
#include "family53/channel.hpp"
#include "family53/family_device.hpp"
#include "family53/input.hpp"
#include "family53/net_params.hpp"
#include "family53/output_modules.hpp"
#include "family53/pages/channel_options.hpp"
#include "platform/win/ui.hpp"

namespace kit::family53 {

namespace {

constexpr int grid_rows = 16;
constexpr int grid_columns = 4;

} // namespace

net_params_editor::net_params_editor(::device& dev, const hl::element& root)
    : event_handler(hl::HANDLE_BEHAVIOR_EVENT),
      dev_(dev),
      fam_(family_of(dev)),
      panel_(root.find_first(".editor")),
      view_(root.find_first(".view")),
      notice_(root.find_first("[name='only_box']")),
      default_(root.find_first("[name='default']")),
      reset_(root.find_first("[name='reset']")),
      list_(root.find_first("[name='list']"))
{
    set_readonly(false);
    for (hl::element e : {default_, reset_})
        e.attach_event_handler(this, hl::HANDLE_BEHAVIOR_EVENT);
    // The grid holds only selectors: the number field behaviour would take their menu clicks.

    append_rows_impl(list_, {}, grid_rows);
    // Row 0 is not a parameter row, hence the r + 1 here and the r - 1 in current().
    const auto rows = list_.find_all("tr");
    cells_.resize(std::size_t(grid_rows * grid_columns));
    for (int r = 0; r < grid_rows && std::size_t(r) + 1 < rows.size(); ++r)
        for (int c = 0; c < grid_columns; ++c) {
            // Parameters run down the columns: row 2 of column 1 gives k = 1 * 16 + 2 = 18, shown
            // to the user as 19. Each column takes two table cells, the number and then the
            // selector.
            const int k = c * grid_rows + r;
            const hl::element& row = rows[std::size_t(r) + 1];
            row.child(unsigned(2 * c)).set_text(std::to_wstring(k + 1));
            cells_[std::size_t(k)] = row.child(unsigned(2 * c + 1));
        }

    set_titles({
        {default_, L"Устанавливает значения сетевых\n\rпараметров по умолчанию"},
        {list_,
         L"Задает канал Контролера, который будет\n\rставиться в соответствие выбранному\n\rсетевому параметру. Нет "
         L"или номера\n\rвходных, расчетных, дискретных\n\rвыходных и\u00A0внешних каналов"},
        {reset_, L"Устанавливает всем сетевым параметрам значение «Нет»."},
    });
    chans_ = root.find_first("menu.popup[name='chans']");
}

net_params_editor::~net_params_editor()
{
    // The buttons hold a pointer to this handler, so it has to come off before the object goes.
    for (hl::element e : {reset_, default_})
        e.detach_event_handler(this);
}

bool net_params_editor::is_modified()
{
    return !(read() == fam_.nets());
}

bool net_params_editor::has_content() const
{
    return !(fam_.profile().pages.box_pages && fam_.can_nets());
}

void net_params_editor::refresh()
{
    const bool readonly = is_readonly();
    // The report stays readable in read-only mode; the editor gives way to the notice.
    notice_.set_style_attribute("display", !readonly && !has_content() ? L"block" : L"none");
    if (!show_panel_or_view(panel_, view_, readonly)) {
        show_unit_report(view_, dev_, fam_.nets());
        return;
    }
    // The call above is given just the read-only flag, so a page without content is hidden here,
    // after it.
    if (!has_content())
        panel_.set_style_attribute("display", L"none");
    // The grid is loaded even when the panel is hidden: is_modified() reads the cells, and
    // unloaded ones would differ from the stored list.
    fill_channels();
    show(fam_.nets());
}

void net_params_editor::commit()
{
    fam_.nets() = read();
}

void net_params_editor::fill_channels()
{
    // Each refresh() comes here again; without clearing, the options would pile up in the menu.
    chans_.clear();
    append_none_option(chans_);
    add_input_options(chans_, fam_, 1, false, [](const input&) { return true; });
    add_calc_options(chans_, fam_, 1, false, [](const calc_input&) { return true; });
    add_output_options(chans_, fam_, 1, false, [](const output&) { return true; });
    add_extern_options(chans_, fam_, 1, false);
}

void net_params_editor::show(const net_params& p)
{
    for (std::size_t k = 0; k < cells_.size() && k < p.size(); ++k) {
        hl::element cell = cells_[k];
        // A reference counts from 1 and 0 means none, while channel() takes an index from 0:
        // reference 5 names channel(4), and reference 0 wraps to channel(-1).
        const unsigned ref = p[unsigned(k)].chan();
        cell.set_attribute("value", std::to_wstring(ref));
        cell.set_text(channel(int(ref - 1)).global_name());
    }
}

net_params net_params_editor::read() const
{
    net_params p;
    for (std::size_t k = 0; k < cells_.size() && k < p.size(); ++k) {
        // A missing, non-numeric or negative attribute reads as 0, the unassigned reference.
        const hl::value v = get_value_attr(cells_[k]);
        p[unsigned(k)].set_chan(v.is_int() && v.get(0) > 0 ? unsigned(v.get(0)) : 0u);
    }
    return p;
}

int net_params_editor::current() const
{
    int r = -1;
    const auto rows = list_.find_all("tr");
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get_state(hl::STATE_CURRENT))
            r = int(i);
    // The table row fixes the place within a column, so four parameters remain: row 3 gives k = 2
    // and the candidates 2, 18, 34 and 50. The focused cell, or the one owning the open menu,
    // decides among them.
    const int k = r - 1;
    if (k < 0 || k >= grid_rows)
        return -1;
    for (int c = 0; c < grid_columns; ++c) {
        const int n = k + c * grid_rows;
        if (cells_[std::size_t(n)].get_state(hl::STATE_FOCUS | hl::STATE_OWNS_POPUP))
            return n;
    }
    return -1;
}

bool net_params_editor::can_copy()
{
    return current() >= 0;
}

std::unique_ptr<unit> net_params_editor::copy()
{
    const int k = current();
    if (k < 0)
        return nullptr;
    // Copies from the grid, not the device, so an assignment not yet committed is what gets
    // copied.
    auto p = std::make_unique<net_param>(read()[unsigned(k)]);
    p->set_num(unsigned(k));
    return p;
}

bool net_params_editor::can_paste(const unit& u)
{
    return current() >= 0 && dynamic_cast<const net_param*>(&u) != nullptr;
}

void net_params_editor::paste(const unit& u)
{
    // The unit's own number is ignored: a parameter copied from one position can be pasted at
    // another, and just its channel moves.
    const auto* p = dynamic_cast<const net_param*>(&u);
    const int k = current();
    if (!p || k < 0)
        return;
    hl::element cell = cells_[std::size_t(k)];
    cell.set_attribute("value", std::to_wstring(p->chan()));
    cell.set_text(channel(int(p->chan() - 1)).global_name());
}

bool net_params_editor::navigate(const unit::validator::record& r)
{
    const auto* p = dynamic_cast<const net_param*>(r.source());
    // The number is checked against the grid because it indexes cells_ directly below.
    if (!p || r.cause() != 1 || p->num() >= cells_.size())
        return false;
    hl::element cell = cells_[p->num()];
    cell.set_state(hl::STATE_FOCUS);
    cell.scroll_to_view();
    return true;
}

bool net_params_editor::on_event(hl::element he, hl::element target, unsigned cmd, std::uintptr_t)
{
    // Clicks that come from an element inside the button are left alone.
    if (cmd != hl::BUTTON_CLICK || !(target == he))
        return false;
    if (he == default_) {
        if (confirm(platform::win::window_of(default_), L"Установить значения по умолчанию?", L"")) {
            net_params p;
            p.set_default_chans(fam_);
            show(p);
        }
        // The click counts as handled even when the user declines the question.
        return true;
    }
    if (he == reset_) {
        if (confirm(platform::win::window_of(reset_), L"Сбросить значение сетевых параметров?", L""))
            show(net_params());
        return true;
    }
    return false;
}

} // namespace kit::family53
