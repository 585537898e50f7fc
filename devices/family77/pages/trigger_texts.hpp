#pragma once
// The trigger texts an outputs page reads: algorithms of a geometry's blocks and formulas of one
// kind, in one master mode. A text that does not parse throws the language's error.

#include "family77/signal_triggers.hpp"
#include "model/control_enums.hpp"

#include <string>

namespace kit::family77 {

template <class Formula>
class trigger_texts {
public:
    trigger_texts(trigger_geometry const& g, bool master) : g_(&g), master_(master) {}

    signal_algo algo(std::wstring const& text = {}) const
    {
        signal_algo a(*g_);
        a.set_master_mode(master_);
        a.set_str(text);
        return a;
    }
    // A type outside the kind's table is its first.
    Formula formula(std::wstring const& text, int type) const
    {
        Formula f(*g_);
        f.set_master_mode(master_);
        f.set_type(enum_of<typename Formula::type_t::definition>(unsigned(type)));
        f.set_str(text);
        return f;
    }
    void check(bool is_algo, int type, std::wstring const& text) const
    {
        if (is_algo)
            algo(text);
        else
            formula(text, type);
    }
    // The formula's text in another type.
    std::wstring retype(int from, int to, std::wstring const& text) const
    {
        Formula f = formula(text, from);
        f.set_type(enum_of<typename Formula::type_t::definition>(unsigned(to)));
        return f.str();
    }

private:
    trigger_geometry const* g_;
    bool master_;
};

} // namespace kit::family77
