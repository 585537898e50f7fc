#pragma once
// The trigger texts an outputs page reads: algorithms of a geometry's blocks and formulas of one
// kind, in one master mode, with network operands or without. A text that does not parse throws
// the language's error.

#include "family77/signal_triggers.hpp"
#include "model/control_enums.hpp"

#include <algorithm>
#include <string>
#include <string_view>

namespace kit::family77 {

template <class Formula>
class trigger_texts {
public:
    // Without network, a text naming a network operand is refused from its first one on: a unit
    // standing alone has none and reads none back.
    trigger_texts(trigger_geometry const& g, bool master, bool network = true)
        : g_(&g), master_(master), network_(network)
    {}

    signal_algo algo(std::wstring const& text = {}) const
    {
        signal_algo a(*g_);
        a.set_master_mode(master_);
        a.set_str(text);
        if (!network_)
            for (unsigned i = 0; i < a.size(); ++i)
                for (auto const& arg : a[i].args)
                    if (arg.kind.value() == algo_arg_definition::net || arg.kind.value() == algo_arg_definition::ext)
                        throw signal_algo::error(refusal(L"Синтаксическая ошибка в алгоритме: ", text));
        return a;
    }
    // A type outside the kind's table is its first.
    Formula formula(std::wstring const& text, int type) const
    {
        Formula f(*g_);
        f.set_master_mode(master_);
        f.set_type(enum_of<typename Formula::type_t::definition>(unsigned(type)));
        f.set_str(text);
        if (!network_)
            for (unsigned b = 0; b < g_->brackets; ++b)
                for (unsigned n = 0; n < g_->nets; ++n)
                    if (f.net(b, n).first != 0)
                        throw formula_core::error(refusal(L"Синтаксическая ошибка в формуле: ", text));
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
    // The text from its first network word on, as a parse error quotes what it leaves unread.
    static std::wstring refusal(std::wstring_view head, std::wstring const& text)
    {
        std::wstring lowered = text;
        for (wchar_t& c : lowered)
            if ((c >= L'А' && c <= L'Я') || (c >= L'A' && c <= L'Z'))
                c = wchar_t(c + 0x20);
        std::size_t at = std::min(lowered.find(L"сеть"), lowered.find(L"внеш"));
        if (at == std::wstring::npos)
            at = 0;
        return std::wstring(head) + L"\"" + text.substr(at, 100) + L"\"";
    }

    trigger_geometry const* g_;
    bool master_, network_;
};

} // namespace kit::family77
