/*
 * Drives one view and acts as its host: input calls look up an element by selector and pass it to
 * the view, while the view calls back for resources, behaviours and change batches. Requests and
 * batches pile up in order for later reading and are not cleared between loads.
 */
#include "platform/dom/driver.hpp"
#include "platform/sys/text.hpp"

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace htmlayout {

namespace {
using platform::sys::ascii_lower;
std::optional<std::string> read_file(const std::filesystem::path& p)
{
    // Binary mode keeps the bytes unchanged; a file that can't be opened gives no value, whereas
    // an empty one gives an empty string.
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

driver::driver() : view_(this)
{}

driver::~driver()
{
    // view_ is the first member and so is destroyed last, after batches_. Taking the mirror away
    // first keeps its teardown from reporting changes into a driver already half gone.
    view_.set_mirror(nullptr);
}

void driver::add_resource(const std::string& name, std::string data)
{
    // Names are stored in lower case to match the lookup; adding a name again replaces its data.
    resources_[ascii_lower(name)] = std::move(data);
}

bool driver::load(std::string_view html)
{
    return view_.load_html(html);
}

bool driver::load_file(const std::filesystem::path& file)
{
    auto data = read_file(file);
    if (!data)
        return false;
    // Only the first file sets the folder, and only if none was given; later files keep using it.
    if (folder_.empty())
        folder_ = file.parent_path();
    return load(*data);
}

void driver::click(std::string_view selector)
{
    view_.click(get(selector));
}
void driver::double_click(std::string_view selector)
{
    view_.double_click(get(selector));
}
void driver::focus(std::string_view selector)
{
    view_.set_focus(get(selector));
}

void driver::type(std::string_view selector, const std::wstring& text)
{
    view_.set_focus(get(selector));
    view_.type_text(text);
}

void driver::set_value(std::string_view selector, const value& v)
{
    get(selector).set_value(v);
    view_.pump();
}

bool driver::drag(std::string_view source, std::string_view target, point pos, bool copy)
{
    return view_.drag(get(source), get(target), pos, copy);
}

std::optional<std::string> driver::do_load_data(view&, const std::string& url)
{
    // Recorded before any check, so refused and unanswered requests are listed too.
    requests_.push_back(url);
    if (url.size() < 4 || ascii_lower(url.substr(0, 4)) != "res:")
        return std::nullopt;
    std::string name = url.substr(4);
    if (auto it = resources_.find(ascii_lower(name)); it != resources_.end())
        return it->second;
    // Data in memory goes first. On disk the name keeps its case, and two dots anywhere refuse it,
    // even in "a..b.png".
    if (!folder_.empty() && name.find("..") == std::string::npos)
        return read_file(folder_ / name);
    return std::nullopt;
}

bool driver::do_attach_behavior(view&, attach_request& r)
{
    // The first behaviour registered under a name wins. If its create gives null the search still
    // ends and the request fails.
    for (behavior* b : behaviors_)
        if (r.name == b->name()) {
            r.handler = b->create(r.he);
            r.groups = r.handler ? r.handler->subscription() : 0;
            return r.handler != nullptr;
        }
    return false;
}

void driver::do_take(view&, const std::vector<change>& batch)
{
    batches_.push_back(batch);
}

} // namespace htmlayout
