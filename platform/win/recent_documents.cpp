#include "platform/win/recent_documents.hpp"

#include <algorithm>

namespace platform::win {

namespace {
const wchar_t* subkey = L"Recent Document List";
}

void recent_document_list::set_size_limit(unsigned n)
{
    limit_ = std::clamp(n, 2u, max_size);
    if (entries_.size() > limit_)
        entries_.resize(limit_);
}

bool recent_document_list::add(const std::wstring& path)
{
    if (path.empty() || path.size() > max_text)
        return false;
    std::erase(entries_, path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > limit_)
        entries_.resize(limit_);
    return true;
}

std::wstring recent_document_list::path(unsigned id) const
{
    return id >= first_id && id - first_id < entries_.size() ? entries_[id - first_id] : std::wstring();
}

bool recent_document_list::remove(unsigned id)
{
    if (id < first_id || id - first_id >= entries_.size())
        return false;
    entries_.erase(entries_.begin() + (id - first_id));
    return true;
}

void recent_document_list::move_to_top(unsigned id)
{
    if (id < first_id || id - first_id >= entries_.size())
        return;
    std::rotate(entries_.begin(), entries_.begin() + (id - first_id), entries_.begin() + (id - first_id) + 1);
}

void recent_document_list::read(const platform::sys::reg_key& key)
{
    entries_.clear();
    auto list = key.open_subkey(subkey);
    if (!list)
        return;
    if (auto count = list->get_dword(L"DocumentCount"))
        set_size_limit(*count);
    for (unsigned i = 1; i <= limit_; ++i)
        if (auto p = list->get_string(L"Document" + std::to_wstring(i)); p && !p->empty() && p->size() <= max_text)
            entries_.push_back(*p);
}

void recent_document_list::write(const platform::sys::reg_key& key) const
{
    auto list = key.create_subkey(subkey);
    std::vector<platform::sys::reg_value> values{{L"DocumentCount", static_cast<std::uint32_t>(limit_)}};
    for (std::size_t i = 0; i < entries_.size(); ++i)
        values.push_back({L"Document" + std::to_wstring(i + 1), entries_[i]});
    list.set_values(values);
    for (unsigned i = static_cast<unsigned>(entries_.size()) + 1; i <= max_size; ++i)
        list.remove_value(L"Document" + std::to_wstring(i));
}

void recent_document_list::update_menu(htmlayout::element popup, bool enabled)
{
    if (!popup)
        return;
    if (placeholder_.empty()) {
        htmlayout::element first = popup.find_first("[command='" + std::to_string(first_id) + "']");
        placeholder_ = first && !first.text().empty() ? first.text() : L"пусто";
    }
    for (htmlayout::element e : popup.find_all("[command]")) {
        const int id = e.get_attribute_int("command");
        if (id >= static_cast<int>(first_id) && id <= static_cast<int>(last_id))
            e.destroy();
    }
    auto item = [&](unsigned id, const std::wstring& text, bool on) {
        htmlayout::element li = htmlayout::element::create("li", text);
        popup.append(li);
        li.set_attribute("command", std::to_wstring(id));
        if (!on)
            li.set_state(htmlayout::STATE_DISABLED);
    };
    if (entries_.empty()) {
        item(first_id, placeholder_, false);
        return;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i)
        item(first_id + static_cast<unsigned>(i), std::to_wstring(i + 1) + L" " + entries_[i], enabled);
}

} // namespace platform::win
