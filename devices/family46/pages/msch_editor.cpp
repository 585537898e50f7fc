/*
 * Adapts the shared scheme editor to a module: it supplies the toolbar buttons, the scheme limit,
 * the delete question and the kind of a pasted element, and registers the canvas behaviour.
 * Control mostly comes from basic_msch_editor, which calls the overrides here. The constructor
 * adds the trend palette to the page, and fill_list, once the base has done its part, turns
 * toolbar buttons on or off by what the configuration holds at that moment.
 */
#include "family46/pages/msch_editor.hpp"

#include "family46/family_device.hpp"
#include "family46/pages/page_profile.hpp"
#include "model/extern_chan.hpp"
#include "model/input_module.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/msch_drawers.hpp"
#include "widgets/plan.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/format.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace kit::family46 {

namespace {

// The canvas behaviour "plan" of the page, with the element kinds of the loaded module.
plan_factory plan_behavior(&module_plan_profile);
// Must stay below plan_behavior: objects in one source file are constructed in order of
// definition, and the registration needs a factory that already exists.
behavior_registration const registered_plan(plan_behavior);

// One toolbar button per element kind of the module but "нет", its value the module's number.
struct kind_buttons {
    std::vector<std::string> keys;
    std::vector<toolbar_button> buttons;

    kind_buttons()
    {
        // The keys are completed in a loop of their own before a button takes a pointer into them.
        // Filled in one loop, a growing vector could move its strings and leave earlier buttons
        // with dangling key pointers.
        auto const [first, last] = msch_element_definition::elems();
        for (auto row = first; row != last; ++row)
            keys.push_back(platform::sys::wide_to_utf8(row->record.tag));
        std::size_t i = 0;
        for (auto row = first; row != last; ++row)
            buttons.push_back({int(row->record.code), keys[i++].c_str(), row->record.title});
    }
};

// The palette of the trend lines' colour cells, by palette index.
void fill_trend_palette(hl::element const& root)
{
    static wchar_t const* const trend_colors[3][4] = {
        {L"#000000", L"#a07040", L"#0000ff", L"#00b000"},
        {L"#ff8000", L"#ff00ff", L"#b0b088", L"#00b8b8"},
        {L"#004090", L"#800030", L"#aca828", L"#906890"},
    };
    hl::element table = root.find_first("#trend_colors");
    // A table that already has rows is left alone, so opening the page again does not double the
    // palette.
    if (!table || table.children_count() != 0)
        return;
    int index = 0;
    for (auto const& colors : trend_colors) {
        hl::element tr = hl::element::create("tr");
        table.append(tr);
        for (wchar_t const* c : colors) {
            hl::element td = hl::element::create("td");
            // The cell's value is its running index, row times 4 plus column: the second cell of
            // the third row gets 9. Reordering the colours would change what a stored index means.
            td.set_attribute("value", std::to_wstring(index++));
            hl::element img = hl::element::create("img");
            img.set_attribute("style", std::wstring(L"background-color: ") + c);
            tr.append(td);
            td.append(img);
        }
    }
}

// An analog input in any slot, or an enabled analog external channel.
bool has_analog_channel(model_host const& dev)
{
    // Slots can be empty, hence the null test before the input is asked for its type.
    for (unsigned m = 0; m < dev.inps().size(); ++m)
        for (unsigned i = 0; i < dev.inps()[m].size(); ++i)
            if (input const* in = dev.inps()[m][i]; in && !in->is_dsc(true))
                return true;
    for (unsigned i = 0; i < dev.exts().size(); ++i)
        if (dev.exts()[i].is_enabled() && !dev.exts()[i].is_dsc())
            return true;
    return false;
}

} // namespace

msch_editor::msch_editor(family_device& dev, const hl::element& root)
    : msch_editor(dev, pages_of(dev), msch_page_of(dev), root)
{}

msch_editor::msch_editor(model_host& dev, page_profile const& pages, msch_page_profile const& msch_page,
                         const hl::element& root)
    : basic_msch_editor(dev, root, L"Позволяет очистить мнемосхему.", pages, msch_page), msch_page_(msch_page)
{
    fill_trend_palette(panel_.root());
}

std::span<toolbar_button const> msch_editor::element_buttons() const
{
    // Static, because the returned span and the key pointers in the buttons refer to memory owned
    // by this object and must outlive the call.
    static kind_buttons const kinds;
    return kinds.buttons;
}

int msch_editor::pasted_element() const
{
    return msch_page_.pasted_element;
}

unsigned msch_editor::limit() const
{
    return msch_list::max_size(dev_);
}

std::wstring msch_editor::delete_question(unsigned scheme) const
{
    // Schemes are counted from 0 inside and from 1 for the user, so scheme 0 is asked about as 1.
    return (boost::wformat(L"Удалить Мнемосхему %d ?") % (scheme + 1)).str();
}

void msch_editor::fill_list()
{
    basic_msch_editor::fill_list();
    if (msch_page_.analog_kinds_need_analog) {
        bool const on = has_analog_channel(dev_);
        for (auto kind :
             {msch_element_definition::bar, msch_element_definition::complex_bar, msch_element_definition::gauge}) {
            std::string const button =
                "[kind='element'][value='" + std::to_string(code_of(msch_element::kind_t(kind))) + "']";
            // The first argument holds the state bits to set and the second those to clear, so
            // just the disabled bit changes and the button's other states survive.
            if (hl::element b = toolbar_.find_first(button))
                b.set_state(on ? 0u : unsigned(hl::STATE_DISABLED), on ? unsigned(hl::STATE_DISABLED) : 0u);
        }
    }
    // Leaving here also keeps regs()[0] below from being read on a module without regulators.
    if (static_cast<control_device const&>(dev_).profile().regulators == 0)
        return;
    std::string const control_button = "[kind='element'][value='"
                                       + std::to_string(code_of(msch_element::kind_t(msch_element_definition::control)))
                                       + "']";
    if (hl::element control = toolbar_.find_first(control_button)) {
        bool const on = dev_.regs()[0].is_enabled();
        control.set_state(on ? 0u : unsigned(hl::STATE_DISABLED), on ? unsigned(hl::STATE_DISABLED) : 0u);
    }
}

} // namespace kit::family46
