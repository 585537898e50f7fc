// The change journal: what changed in the document since the last flush, as a mirror takes it.

#include "platform/dom/view_parts.hpp"
#include "platform/dom/graphics.hpp"
#include "platform/dom/html.hpp"

#include <algorithm>

namespace htmlayout {

using platform::sys::wide_to_utf8;

// Notes that something changed, not the new value: take_changes reads that when the batch is made.
// Three changes of one attribute therefore give one entry with the last value. journaled_ holds
// plain node pointers, which the references in journal_ accompany, so the two must be cleared
// together.
void view::journal(change_kind k, node* n, const std::string& name)
{
    if (!mirror_ || !n)
        return;
    // The whole document is about to be sent, and take_changes adds states, control values and
    // focus itself.
    if (document_changed_ && k != change_kind::canvas && k != change_kind::popup)
        return;
    if (n->id == 0 || n->get_view() != this)
        return;
    if (journaled_.insert({static_cast<int>(k), n, name}).second)
        journal_.push_back({k, node_ref(n), name});
}

std::vector<change> view::take_changes()
{
    std::vector<change> batch;
    // The flag must fall before the nested call below, which then takes the path for single
    // changes.
    if (document_changed_) {
        // The markup, then what it does not carry: states, control values, focus, popups, pictures.
        document_changed_ = false;
        if (!root_) {
            journal_.clear();
            journaled_.clear();
            return batch;
        }
        change c;
        c.kind = change_kind::document;
        c.node = root_->id;
        c.data = mirror_html();
        batch.push_back(std::move(c));
        auto pending = std::move(journal_);
        journal_.clear();
        journaled_.clear();
        for_each_node(root_.get(), [&](node* n) {
            if (!n->is_element())
                return;
            if (n->state)
                journal_.push_back({change_kind::state, node_ref(n), {}});
            if (n->ctl)
                journal_.push_back({change_kind::value, node_ref(n), {}});
        });
        if (focus_)
            journal_.push_back({change_kind::focus, root_, {}});
        // Entries noted earlier follow the states, values and focus, so the mirror meets them
        // after the document they refer to.
        for (auto& e : pending)
            journal_.push_back(std::move(e));
        auto rest = take_changes();
        batch.insert(batch.end(), rest.begin(), rest.end());
        return batch;
    }
    // These nodes send their whole content, so changes below them are left out. The search for a
    // covering node starts at the parent, so a node's own entry is not dropped by itself.
    std::set<const node*> replaced;
    for (auto& e : journal_)
        if (e.kind == change_kind::children || e.kind == change_kind::text)
            replaced.insert(e.n.get());
    auto covered = [&](const node* n) {
        for (const node* a = n->parent; a; a = a->parent)
            if (replaced.count(a))
                return true;
        return false;
    };
    for (auto& e : journal_) {
        node* n = e.n.get();
        bool in_doc = n->get_view() == this && n->id != 0;
        // Popup and focus entries pass even when their node has left the document, because the
        // mirror must still hear that a popup is gone or the focus has moved.
        if (e.kind != change_kind::popup && e.kind != change_kind::focus && (!in_doc || covered(n)))
            continue;
        change c;
        c.kind = e.kind;
        c.node = n->id;
        c.name = e.name;
        switch (e.kind) {
        case change_kind::document: break;
        case change_kind::attribute:
            if (const std::wstring* v = n->find_attribute(e.name))
                c.data = wide_to_utf8(*v);
            else
                c.removed = true;
            break;
        case change_kind::text: c.data = wide_to_utf8(element(n).text()); break;
        case change_kind::children: c.data = serialize(n, false, true); break;
        case change_kind::state: c.state = n->state; break;
        case change_kind::value:
            c.data = get_value(element(n)).to_json();
            c.text = wide_to_utf8(element(n).text());
            break;
        // The entry's own node does not matter here; the focus of this moment is sent, or 0 for
        // none.
        case change_kind::focus: c.node = focus_ ? focus_->id : 0; break;
        case change_kind::popup: {
            auto it = std::find_if(popups_.begin(), popups_.end(), [&](auto& p) { return p.popup.get() == n; });
            // A popup shown and hidden again within one batch goes out as removed.
            if (it == popups_.end() || !in_doc)
                c.removed = true;
            else {
                c.anchor = it->anchor ? it->anchor->id : 0;
                c.pos = it->pos;
            }
            break;
        }
        case change_kind::scroll: c.state = e.name == "top" ? 1 : 0; break;
        case change_kind::canvas:
            // A canvas entry whose surface no longer exists is dropped.
            if (!surfaces_.count(n->id))
                continue;
            break;
        }
        batch.push_back(std::move(c));
    }
    journal_.clear();
    journaled_.clear();
    return batch;
}

void view::flush_changes()
{
    if (!mirror_)
        return;
    auto batch = take_changes();
    if (!batch.empty())
        mirror_->take(*this, batch);
}

std::string view::mirror_html() const
{
    return serialize(root_.get(), true, true);
}

} // namespace htmlayout
