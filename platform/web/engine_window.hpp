#pragma once
// A window whose content is a page-engine view, mirrored to the browser.

#include "platform/dom/mirror.hpp"
#include "platform/dom/view.hpp"
#include "platform/web/link.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace platform::web {

// Shows an engine view in a window of the page: the document goes out as markup with node ids,
// states, control values and marks the client acts on (data-keys: the program edits this field;
// data-mouse: mouse presses, moves and releases go to the program; data-measure: the page reports
// the element's box). The view's change batches become the link's changes, and the page's input
// becomes the view's input.
class engine_window : public view_source, private htmlayout::mirror {
public:
    engine_window(client_link& link, htmlayout::view& view, const window_desc& desc);
    ~engine_window() override;
    engine_window(const engine_window&) = delete;
    engine_window& operator=(const engine_window&) = delete;

    window_id id() const { return id_; }
    htmlayout::view& view() { return view_; }
    // Called when the user closes the window in the page; the window stays until it is destroyed.
    void on_close(std::function<void()> handler) { close_ = std::move(handler); }

protected:
    std::string do_html() const override;
    void do_input(const input_event& event) override;
    std::optional<std::string> do_resource(const std::string& name) const override;
    void do_take(htmlayout::view& v, const std::vector<htmlayout::change>& batch) override;

private:
    void send_value(htmlayout::element e, const htmlayout::change* c);
    // OWN_TEXT: the field's text and caret are the engine's, not those the page sent.
    void key(htmlayout::element field, const input_event& e, bool own_text = false);
    // The caret and selection the page showed in FIELD after a click in it.
    void take_selection(htmlayout::element field, const input_event& e);
    void value(htmlayout::element el, const input_event& e);
    // The marks the page holds (style sets, disabled elements, tree options), kept so that a later
    // change reaches it.
    void note_marks(const htmlayout::node* n) const;
    void update_sets(const htmlayout::node* n);
    void update_off(const htmlayout::node* n);

    client_link& link_;
    htmlayout::view& view_;
    window_id id_;
    std::function<void()> close_;
    // The element the page moved its focus to on the last Tab; its keys go where the engine's
    // focus is when the engine took Tab elsewhere.
    std::uint64_t tab_guess_ = 0;
    mutable std::unordered_map<std::uint64_t, std::string> sets_; // node id: set name, "\1" ahead for master
    mutable std::unordered_set<std::uint64_t> off_;               // disabled elements
    mutable std::unordered_set<std::uint64_t> trees_;             // options shown as tree options
};

// The mirror markup of an engine node (outer or only its children), as the client takes it;
// "res:" URLs become URLs under RESOURCES (dropped when it is empty).
std::string mirror_markup(const htmlayout::node* n, bool outer, std::string_view resources = {});
// Names of the engine's state bits, space-separated ("current expanded").
std::string state_names(unsigned state);

} // namespace platform::web
