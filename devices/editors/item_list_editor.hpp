#pragma once
// A list page over a fixed row of numbered items of one kind (commands, stages, trends): the key
// is the item's index, the panel shows one item, and writing it back keeps the item's number.

#include "common/error_display.hpp"
#include "editors/list_editor.hpp"
#include "editors/unit_editor.hpp"
#include "platform/win/ui.hpp"

#include <memory>
#include <string_view>

namespace kit {

template <class Item>
class item_list_editor : public list_editor {
public:
    bool is_modified() override
    {
        const int i = index_of(current_key());
        return i >= 0 && !(read_item() == item(unsigned(i)));
    }
    bool can_copy() override { return index_of(current_key()) >= 0; }
    std::unique_ptr<unit> copy() override { return std::make_unique<Item>(read_item()); }
    bool can_paste(const unit& u) override { return dynamic_cast<const Item*>(&u) != nullptr; }
    // The pasted settings are shown in the current item, which keeps its number; they go into
    // the item at once or, without paste_applies, when the page is applied.
    void paste(const unit& u) override
    {
        const int i = index_of(current_key());
        const std::optional<Item> shown = pasted_as<Item>(u, i);
        if (!shown)
            return;
        show_fields(*shown);
        unit_.set_unit(&item(unsigned(i)));
        if (paste_applies_)
            update_item_option(current_key());
    }

    // The item as the panel shows it; unreadable fields give their defaults.
    virtual Item read_item() const = 0;

protected:
    explicit item_list_editor(const hl::element& root, std::string_view panel_selector = ".expl",
                              bool paste_applies = true, std::string_view list_selector = ".nav")
        : list_editor(root, panel_selector, ".view", list_selector),
          root_(root),
          unit_(root),
          paste_applies_(paste_applies)
    {}

    virtual unsigned item_count() const = 0;
    virtual Item& item(unsigned i) const = 0;
    // Puts the item's settings into the panel's fields (the unit block is set apart).
    virtual void show_fields(const Item& it) = 0;
    virtual std::wstring caption(const Item& it) const
    {
        if constexpr (requires { it.pos(); })
            return it.pos().empty() ? it.name() : it.name() + L" - " + it.pos();
        else
            return it.name();
    }

    // The item index of a key; -1 when the key names none.
    int index_of(const hl::value& key) const
    {
        return key.is_int() && key.get(0) >= 0 && unsigned(key.get(0)) < item_count() ? key.get(0) : -1;
    }

    bool has_item(const hl::value& key) override { return index_of(key) >= 0; }
    bool apply_item(const hl::value& key) override
    {
        const int i = index_of(key);
        if (i < 0)
            return true;
        try {
            Item& target = item(unsigned(i));
            const unsigned number = target.num();
            target = read_item();
            target.set_num(number);
            return true;
        } catch (const std::exception& e) {
            show_error(platform::win::window_of(root_), e);
            return false;
        }
    }
    bool show_item(const hl::value& key) override
    {
        const int i = index_of(key);
        if (i < 0) {
            unit_.set_unit(nullptr);
            return true;
        }
        try {
            unit_.set_unit(&item(unsigned(i)));
            show_fields(item(unsigned(i)));
            return true;
        } catch (const std::exception& e) {
            show_error(platform::win::window_of(root_), e);
            return false;
        }
    }
    // Writes the item and renames its list entry; pages rename more entries of it.
    void update_item_option(const hl::value& key) override
    {
        const int i = index_of(key);
        if (i < 0 || !apply_item(key))
            return;
        if (hl::element option = nav_.find_first("option[value='" + std::to_string(i) + "']"))
            option.set_text(caption(item(unsigned(i))));
        renamed(item(unsigned(i)));
    }
    virtual void renamed(const Item&) {}
    hl::value record_key(const record& r) override
    {
        if (const auto* it = dynamic_cast<const Item*>(r.source()))
            return hl::value(int(it->num()));
        return {};
    }

    hl::element root_;
    unit_editor unit_;

private:
    bool paste_applies_;
};

} // namespace kit
