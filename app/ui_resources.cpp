#include "app/ui_resources.hpp"

#include "exception.hpp"
#include "resource.hpp"
#include "s11n/xml.hpp"

#include <sstream>

namespace {

s11n::storage load(unsigned id, const wchar_t* type)
{
    const std::wstring name = std::to_wstring(id);
    const res_buffer data = res_data(name.c_str(), type);
    if (!data.data)
        throw exception(std::wstring(L"Нет ресурса ") + type + L" " + name);
    std::istringstream in(std::string(static_cast<const char*>(data.data), data.size));
    s11n::storage root;
    s11n::xml::read(in, root);
    return root;
}

unsigned number(const s11n::storage& node, const wchar_t* name)
{
    unsigned long long v = 0;
    node.get(name, v);
    return static_cast<unsigned>(v);
}

std::wstring text(const s11n::storage& node)
{
    auto it = node.find(L"text");
    return it == node.end() ? std::wstring() : it->value();
}

std::vector<menu_item> items_of(const s11n::storage& node)
{
    std::vector<menu_item> out;
    for (const auto& child : node) {
        menu_item m;
        if (child.name() == L"separator") {
            m.kind = menu_item::separator;
        } else if (child.name() == L"item") {
            m.id = number(child, L"id");
            m.text = text(child);
            m.disabled = number(child, L"disabled") != 0;
        } else if (child.name() == L"popup") {
            m.kind = menu_item::popup;
            m.text = text(child);
            m.children = items_of(child);
        } else {
            continue;
        }
        out.push_back(std::move(m));
    }
    return out;
}

void collect(const std::vector<menu_item>& items, std::vector<unsigned>& ids)
{
    for (const auto& m : items) {
        if (m.kind == menu_item::item)
            ids.push_back(m.id);
        collect(m.children, ids);
    }
}

} // namespace

std::vector<menu_item> load_menu(unsigned id)
{
    return items_of(load(id, L"MENU"));
}

std::vector<accelerator> load_accelerators(unsigned id)
{
    std::vector<accelerator> out;
    for (const auto& key : load(id, L"ACCELERATORS"))
        if (key.name() == L"key")
            out.push_back({key.get_child(L"keys").value(), number(key, L"id")});
    return out;
}

toolbar_template load_toolbar(unsigned id)
{
    const auto root = load(id, L"TOOLBAR");
    toolbar_template t;
    t.width = number(root, L"width");
    t.height = number(root, L"height");
    for (const auto& b : root) {
        if (b.name() == L"button")
            t.buttons.push_back(number(b, L"id"));
        else if (b.name() == L"separator")
            t.buttons.push_back(0);
    }
    return t;
}

std::vector<unsigned> menu_ids(const std::vector<menu_item>& menu)
{
    std::vector<unsigned> ids;
    collect(menu, ids);
    return ids;
}
