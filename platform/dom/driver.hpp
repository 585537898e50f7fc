#pragma once
// A page in a headless view for tests: resources from strings or a folder, behaviours by
// name, input by selector, and the tree read back.

#include "platform/dom/view.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace htmlayout {

class driver : public host, private mirror {
public:
    driver();
    ~driver() override;

    // "res:name.ext" is answered with data added here, else with the file name.ext of the folder.
    void add_resource(const std::string& name, std::string data);
    void set_resource_folder(std::filesystem::path folder) { folder_ = std::move(folder); }
    // Behaviours looked up by exact name when a style sheet names them.
    void add_behavior(behavior& b) { behaviors_.push_back(&b); }

    bool load(std::string_view html);
    bool load_file(const std::filesystem::path& file);

    view& window() { return view_; }
    element root() const { return view_.root(); }
    // First match of a selector from the root; null when none.
    element get(std::string_view selector) const { return view_.root().find_first(selector); }

    void click(std::string_view selector);
    void double_click(std::string_view selector);
    void focus(std::string_view selector);
    // Focuses the field (when given) and types the text.
    void type(std::string_view selector, const std::wstring& text);
    void type(const std::wstring& text) { view_.type_text(text); }
    void press(unsigned vk, unsigned alt = 0) { view_.press(vk, alt); }
    void set_value(std::string_view selector, const value& v);
    value get_value(std::string_view selector) const { return get(selector).get_value(); }
    bool drag(std::string_view source, std::string_view target, point pos = {}, bool copy = false);

    std::wstring text(std::string_view selector) const { return get(selector).text(); }
    std::string html(std::string_view selector = "body") const { return get(selector).get_html(false); }

    // URLs asked of the host so far and the change batches a mirror would have had.
    const std::vector<std::string>& requests() const { return requests_; }
    const std::vector<std::vector<change>>& batches() const { return batches_; }
    void record_changes(bool on) { view_.set_mirror(on ? static_cast<mirror*>(this) : nullptr); }

protected:
    std::optional<std::string> do_load_data(view& v, const std::string& url) override;
    bool do_attach_behavior(view& v, attach_request& r) override;
    void do_take(view& v, const std::vector<change>& batch) override;

private:
    view view_;
    std::map<std::string, std::string> resources_;
    std::filesystem::path folder_;
    std::vector<behavior*> behaviors_;
    std::vector<std::string> requests_;
    std::vector<std::vector<change>> batches_;
};

} // namespace htmlayout
