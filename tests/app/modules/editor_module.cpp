// A device module whose editor is the editor kit's window, for the browser tests of the kit: a
// tab "Элементы" listing three items (a list page with a name, a real-number field and a
// hexadecimal field) and an empty tab "Прочее". The items are saved with the document; an item
// without a name is a validation error that leads to its name field.
#include "app_device.hpp"
#include "editors/blank_page.hpp"
#include "editors/device_editor.hpp"
#include "editors/list_editor.hpp"
#include "editors/page_fields.hpp"
#include "editors/unit_editor.hpp"
#include "widgets/behaviors.hpp"
#include "widgets/hexnumber.hpp"
#include "widgets/number_field.hpp"

#include "common/error_display.hpp"
#include "common/s11n/storage.hpp"
#include "platform/win/ui.hpp"

#include <array>
#include <string>

namespace {

namespace hl = htmlayout;

// One row of the list. Its storage and validation hooks are empty because the device does that
// work for its items, adding the index to each key and message; the row is a unit so that a
// validation record can have it as its source.
class item : public unit {
public:
    std::wstring name() const override { return name_; }
    std::wstring name_;
    float real = 0;
    int addr = 0;
    bool enabled = true;

private:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage&) const override {}
    void do_load(const s11n::storage&) override {}
    void do_validate(validator&) const override {}
};

class items_device : public app_device {
public:
    items_device() : app_device(L"editor_test", L"Редактор")
    {
        const wchar_t* names[] = {L"Котёл", L"Печь", L"Насос"};
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].name_ = names[i];
            // The factor i + 1 gives 10.5, 21 and 31.5 here, and 0x10, 0x20 and 0x30 for the
            // addresses.
            items[i].real = 10.5f * float(i + 1);
            items[i].addr = 0x10 * int(i + 1);
        }
    }
    // The array is copied by value, so edits to a clone leave these items alone.
    std::unique_ptr<device> clone() const override { return std::make_unique<items_device>(*this); }
    std::unique_ptr<editor> make_editor(void* parent) override;

    // An item's index is also its key in the list and the suffix of its storage names, so changing
    // the order changes what saved values load into.
    std::array<item, 3> items;

protected:
    void do_save(s11n::storage& node) const override
    {
        app_device::do_save(node);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Names are flat and count from zero: the second item is saved as name1, real1, addr1
            // and enabled1. do_load must build the same names.
            const std::wstring n = std::to_wstring(i);
            node.put(L"name" + n, items[i].name_);
            node.put(L"real" + n, double(items[i].real));
            node.put(L"addr" + n, static_cast<long long>(items[i].addr));
            node.put(L"enabled" + n, items[i].enabled);
        }
    }
    void do_load(const s11n::storage& node) override
    {
        app_device::do_load(node);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::wstring n = std::to_wstring(i);
            // These two values are stored as double and long long, so they are read into locals of
            // those types and narrowed below; name and enabled go straight into the item.
            double real = 0;
            long long addr = 0;
            node.get(L"name" + n, items[i].name_);
            node.get(L"real" + n, real);
            node.get(L"addr" + n, addr);
            node.get(L"enabled" + n, items[i].enabled);
            items[i].real = float(real);
            items[i].addr = int(addr);
        }
    }
    void do_validate(unit::validator& v) const override
    {
        app_device::do_validate(v);
        // The message counts from one, so an empty name at index 1 reports "Элемент 2". The final
        // 1 is the cause that record_field maps to the name field.
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].check(v, !items[i].name_.empty(), L"Элемент " + std::to_wstring(i + 1) + L": нет названия", 1);
    }
};

class items_page : public kit::list_editor {
public:
    // The page keeps a reference to the device, which must outlive it. Both fields are looked up
    // under root, so root has to be the element that contains them.
    items_page(items_device& dev, const hl::element& root)
        : list_editor(root, ".expl", ".view"),
          dev_(dev),
          unit_(root),
          real_(root.find_first("[name='real']")),
          addr_(root.find_first("[name='addr']"))
    {
        kit::attach_input_behavior(real_);
    }
    bool is_modified() override { return false; }
    bool can_copy() override { return false; }
    std::unique_ptr<unit> copy() override { return nullptr; }
    bool can_paste(const unit&) override { return false; }
    void paste(const unit&) override {}

protected:
    void show_report() override { view_.set_html("<table class=\"bord\"><tr><td>Элементы</td></tr></table>"); }
    void fill_list() override
    {
        // Without clearing, a second fill would append the same three options again.
        nav_.clear();
        for (std::size_t i = 0; i < dev_.items.size(); ++i)
            kit::append_option(nav_, dev_.items[i].name_, int(i), dev_.items[i].enabled, false);
    }
    bool has_item(const hl::value& key) override
    {
        // Valid keys are the integers 0 to 2. The sign is tested before the cast to an unsigned
        // index.
        return key.is_int() && key.get(0) >= 0 && std::size_t(key.get(0)) < dev_.items.size();
    }
    bool apply_item(const hl::value& key) override
    {
        // With no item behind the key there is nothing to store, and that counts as success.
        if (!has_item(key))
            return true;
        // This test comes before the first assignment, so a refused number leaves the whole item
        // unchanged, its name included.
        if (real_.has_attribute("invalid")) {
            show_error(platform::win::window_of(nav_), L"Значение вне допустимого диапазона");
            return false;
        }
        item& it = dev_.items[std::size_t(key.get(0))];
        it.name_ = pos_.text();
        it.real = kit::read_real(real_);
        // The present address is passed as the default for a field value that is not an integer.
        it.addr = kit::hexnumber::get(addr_).get(it.addr);
        it.enabled = unit_.is_enabled();
        return true;
    }
    bool show_item(const hl::value& key) override
    {
        if (!has_item(key)) {
            // Only the unit is dropped here; the text in the fields stays as it was.
            unit_.set_unit(nullptr);
            return true;
        }
        const item& it = dev_.items[std::size_t(key.get(0))];
        pos_.set_text(it.name_);
        kit::show_real(real_, it.real);
        kit::set_control_value(addr_, hl::value(it.addr));
        unit_.set_unit(&it);
        unit_.set_enabled(it.enabled, false);
        return true;
    }
    void update_item_option(const hl::value& key) override
    {
        // has_item is needed although apply_item checks too: apply_item returns true for a key
        // without an item, and the index below would then run past the array. Applying first puts
        // the newly typed name into the option.
        if (has_item(key) && apply_item(key))
            nav_.find_first("option[value='" + std::to_string(key.get(0)) + "']")
                .set_text(dev_.items[std::size_t(key.get(0))].name_);
    }
    hl::value record_key(const record& r) override
    {
        // The source is matched by address, so items with equal names stay distinct, but records
        // made from a clone of the device match nothing.
        for (std::size_t i = 0; i < dev_.items.size(); ++i)
            if (r.source() == &dev_.items[i])
                return hl::value(int(i));
        return {};
    }
    hl::element record_field(const record& r) override { return r.cause() == 1 ? pos_ : hl::element(); }

private:
    items_device& dev_;
    kit::unit_editor unit_;
    hl::element real_, addr_;
};

// Defined down here because it needs the complete items_page. The lambda captures this, so the
// device must still exist whenever the editor calls it to build pages.
std::unique_ptr<editor> items_device::make_editor(void* parent)
{
    return std::make_unique<kit::device_editor>(
        static_cast<platform::win::window*>(parent), [this](const hl::element& root) {
            std::vector<std::unique_ptr<editor>> pages;
            pages.push_back(std::make_unique<items_page>(*this, root.find_first("div[name='items']")));
            pages.push_back(std::make_unique<kit::blank_page>());
            return pages;
        });
}

} // namespace

// C linkage keeps the symbol name plain, and default visibility exports it even from a build that
// hides symbols.
extern "C" __attribute__((visibility("default"))) void init()
{
    device::factory::reg(std::make_unique<items_device>());
}
