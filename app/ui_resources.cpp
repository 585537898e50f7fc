/*
 * Turns the program's menu, accelerator and toolbar resources into plain structures. Menus go
 * through expat, whose callbacks in menu_reader build the tree as elements open and close;
 * toolbars are read into a storage tree by load, and accelerators line by line. A missing resource
 * raises an exception in all three loaders. menu_ids works on a menu already loaded and flattens
 * it into its command ids.
 */
#include "app/ui_resources.hpp"

#include "common/exception.hpp"
#include "common/resource.hpp"
#include "common/s11n/xml.hpp"

#include "platform/sys/utf8.hpp"

#include <expat.h>

#include <cstdlib>
#include <sstream>

namespace {

s11n::storage load(unsigned id, const wchar_t* type)
{
    const std::wstring name = std::to_wstring(id);
    const res_buffer data = res_data(name.c_str(), type);
    if (!data.data)
        throw exception(std::wstring(L"Нет ресурса ") + type + L" " + name);
    // The size is passed along, so the data needs no terminating zero.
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

// Builds the menu from its HTML: <menu> of <li> items (command ids in "command"), popups as an
// <li> holding a nested <menu>, <hr> as separators.
struct menu_reader {
    std::vector<menu_item> top;
    // Both stacks hold pointers into vectors, valid only while those vectors do not grow. That
    // holds when an item is closed before its sibling starts: until then new items go into the
    // open item's children, not into the list that holds it.
    std::vector<std::vector<menu_item>*> lists; // the open <menu> elements
    std::vector<menu_item*> items;              // the open <li> elements
    std::wstring error;

    static void XMLCALL start(void* data, const XML_Char* name, const XML_Char** atts)
    {
        auto& r = *static_cast<menu_reader*>(data);
        const std::string tag = name;
        if (tag == "menu") {
            // With no item open this is the menu bar itself; otherwise the menu belongs to the
            // innermost open item and makes it a popup.
            if (r.items.empty())
                r.lists.push_back(&r.top);
            else {
                r.items.back()->kind = menu_item::popup;
                r.lists.push_back(&r.items.back()->children);
            }
        } else if ((tag == "li" || tag == "hr") && !r.lists.empty()) {
            auto& list = *r.lists.back();
            list.emplace_back();
            menu_item& m = list.back();
            if (tag == "hr")
                m.kind = menu_item::separator;
            // Expat passes names and values in turn and ends the array with a null pointer, hence
            // the step of two. The presence of "disabled" is enough, whatever its value.
            for (int i = 0; atts[i]; i += 2) {
                const std::string key = atts[i];
                if (key == "command")
                    m.id = static_cast<unsigned>(std::strtoul(atts[i + 1], nullptr, 10));
                else if (key == "disabled")
                    m.disabled = true;
            }
            // Separators are pushed too, since expat reports an end for them as well, which pops
            // one entry.
            r.items.push_back(&m);
        }
    }
    static void XMLCALL end(void* data, const XML_Char* name)
    {
        auto& r = *static_cast<menu_reader*>(data);
        const std::string tag = name;
        if (tag == "menu" && !r.lists.empty())
            r.lists.pop_back();
        else if ((tag == "li" || tag == "hr") && !r.items.empty()) {
            auto& text = r.items.back()->text;
            // Removes the line break and indentation between the item's text and its closing tag.
            while (!text.empty() && (text.back() == L' ' || text.back() == L'\n'))
                text.pop_back();
            r.items.pop_back();
        }
    }
    static void XMLCALL chars(void* data, const XML_Char* s, int len)
    {
        auto& r = *static_cast<menu_reader*>(data);
        // The item's own text: what comes before its popup.
        if (r.items.empty() || r.items.back()->kind == menu_item::popup)
            return;
        auto& text = r.items.back()->text;
        // Expat may deliver one text in several pieces, so they are appended. Blank text is
        // cleared until something visible arrives: a line break before "Open" is dropped, while
        // one after it stays until end trims it.
        text += platform::sys::utf8_to_wide(std::string_view(s, static_cast<std::size_t>(len)));
        if (text.find_first_not_of(L" \n") == std::wstring::npos)
            text.clear();
    }
};

void collect(const std::vector<menu_item>& items, std::vector<unsigned>& ids)
{
    for (const auto& m : items) {
        // Separators and popups add no id of their own; a popup's children follow at its place in
        // the order. An item without a command adds 0.
        if (m.kind == menu_item::item)
            ids.push_back(m.id);
        collect(m.children, ids);
    }
}

} // namespace

std::vector<menu_item> load_menu(unsigned id)
{
    const std::wstring name = std::to_wstring(id);
    const res_buffer data = res_data(name.c_str(), L"MENU");
    if (!data.data)
        throw exception(L"Нет ресурса MENU " + name);
    menu_reader r;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &r);
    XML_SetElementHandler(parser, menu_reader::start, menu_reader::end);
    XML_SetCharacterDataHandler(parser, menu_reader::chars);
    // The whole resource goes in as one final piece, so an element left open counts as an error
    // too.
    const bool ok = XML_Parse(parser, static_cast<const char*>(data.data), static_cast<int>(data.size), XML_TRUE)
                    != XML_STATUS_ERROR;
    // Freed before the result is checked, so the exception below does not leak the parser.
    XML_ParserFree(parser);
    if (!ok)
        throw exception(L"Ошибка в ресурсе MENU " + name);
    return r.top;
}

std::vector<accelerator> load_accelerators(unsigned id)
{
    const std::wstring name = std::to_wstring(id);
    const res_buffer data = res_data(name.c_str(), L"ACCEL");
    if (!data.data)
        throw exception(L"Нет ресурса ACCEL " + name);
    std::vector<accelerator> out;
    std::istringstream in(std::string(static_cast<const char*>(data.data), data.size));
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        // "F8", a tab and "120" give the keys "F8" and the id 120. The number ends at the first
        // character that is not a digit, so a trailing carriage return does no harm.
        out.push_back({platform::sys::utf8_to_wide(line.substr(0, tab)),
                       static_cast<unsigned>(std::strtoul(line.c_str() + tab + 1, nullptr, 10))});
    }
    return out;
}

toolbar_template load_toolbar(unsigned id)
{
    const auto root = load(id, L"TOOLBAR");
    toolbar_template t;
    t.width = number(root, L"width");
    t.height = number(root, L"height");
    // Only direct children of the root are looked at, and their order is kept; elements with other
    // names are skipped.
    for (const auto& b : root) {
        if (b.name() == L"button")
            t.buttons.push_back(number(b, L"command"));
        else if (b.name() == L"span")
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
