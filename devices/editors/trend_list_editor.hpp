#pragma once
// A list page of trends: the fields every family's trend page has (the channel, the recording
// limits and the share of the trend memory) and what a validation record of a trend points to.

#include "editors/item_list_editor.hpp"
#include "editors/panel_fields.hpp"
#include "model/real.hpp"
#include "model/scale.hpp"
#include "widgets/number_field.hpp"

#include <boost/format.hpp>

#include <string>
#include <string_view>

namespace kit {

template <class Trend, class List>
class trend_list_editor : public item_list_editor<Trend> {
protected:
    using record = unit::validator::record;

    explicit trend_list_editor(const hl::element& root, std::string_view panel_selector = ".expl",
                               bool paste_applies = true)
        : item_list_editor<Trend>(root, panel_selector, paste_applies)
    {
        auto field = [this](const char* name) { return this->panel_.find_first("[name='" + std::string(name) + "']"); };
        chan_ = field("chan");
        low_ = field("low");
        high_ = field("high");
        trends_mem_ = field("trends_mem");
        lbl_trends_mem_ = field("lbl_trends_mem");
    }

    hl::value record_key(const record& r) override
    {
        // A record of the whole list leads to its first trend.
        if (dynamic_cast<const List*>(r.source()))
            return hl::value(0);
        return item_list_editor<Trend>::record_key(r);
    }

    hl::element record_field(const record& r) override
    {
        if (!dynamic_cast<const Trend*>(r.source()))
            return {};
        switch (r.cause()) {
        case 1: return chan_;
        case 2: return low_;
        case 3: return high_;
        default: return {};
        }
    }

    void show_scale(const scale& sc)
    {
        show_real(low_, float(sc.low()));
        show_real(high_, float(sc.high()));
    }

    // The lengths offered become the select's options; the given one is selected when it is
    // offered, else the longest.
    template <class Range, class Length>
    void show_lengths(const hl::element& select, const Range& offered, Length length)
    {
        set_enum_options(offered, select);
        bool found = false;
        for (auto p = offered.first; p != offered.second; ++p)
            found = found || p->value == length.value();
        if (!found && offered.first != offered.second)
            length = (offered.second - 1)->value;
        set_control_value(select, hl::value(int(length.value())));
    }

    // A length the list leaves out (a pair a document or a controller keeps, which the period's
    // list does not offer) joins it while the trend is shown, marked "unlisted", so that looking
    // keeps it; a period chosen anew lists its own lengths only.
    template <class Length>
    void keep_length(const hl::element& select, const Length& length)
    {
        if (!select || int_value(select, -1) == int(length.value()))
            return;
        hl::element popup = select.find_first("popup");
        hl::element target = popup ? popup : select;
        hl::element option = hl::element::create("option", length.title().c_str());
        target.append(option);
        option.set_attribute("value", std::to_wstring(int(length.value())));
        option.set_attribute("unlisted", L"true");
        option.set_attribute("title", L"Не предлагается для выбранной дискретности");
        finish_enum_options(select, unsigned(select.find_all("option").size()));
        set_control_value(select, hl::value(int(length.value())));
    }

    // The per cent ("%0.1f"); above 100 the label is marked "invalid".
    void show_mem_usage(double total)
    {
        lbl_trends_mem_.set_attribute("invalid", total > 100 ? L"true" : nullptr);
        trends_mem_.set_text((boost::wformat(L"%0.1f") % total).str());
    }

    hl::element chan_, low_, high_, lbl_trends_mem_, trends_mem_;
};

} // namespace kit
