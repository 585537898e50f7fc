/*
 * Keeps a two-way link between nodes and handlers: each link is an entry in the node's handlers
 * and one in the handler's nodes_, which lets the destructor find the nodes it must leave.
 */
#include "platform/dom/event_handler.hpp"

#include "platform/dom/node.hpp"

#include <algorithm>

namespace htmlayout {

event_handler::~event_handler()
{
    for (node* n : nodes_)
        std::erase_if(n->handlers, [&](auto& e) { return e.handler == this; });
}

void link_handler(node* n, event_handler* h, unsigned groups, bool from_style)
{
    n->handlers.push_back({h, groups, from_style});
    h->nodes_.push_back(n);
}

bool unlink_handler(node* n, event_handler* h)
{
    auto& hs = n->handlers;
    auto it = std::find_if(hs.begin(), hs.end(), [&](auto& e) { return e.handler == h; });
    if (it == hs.end())
        return false;
    hs.erase(it);
    auto jt = std::find(h->nodes_.begin(), h->nodes_.end(), n);
    if (jt != h->nodes_.end())
        h->nodes_.erase(jt);
    return true;
}

bool event_handler::handle_method_call(element he, method_params& p)
{
    // The record's dynamic type, not method_id, picks the script path; its result returns through
    // retval.
    if (auto* x = dynamic_cast<xcall_params*>(&p))
        return on_script_call(he, x->name, x->argv, x->retval);
    return on_method_call(he, p.method_id, p);
}

} // namespace htmlayout
