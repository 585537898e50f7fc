#pragma once
// Document forms and equality of a unit's field entries: how a member appears as a child of its
// unit's node, and when and how two members compare.

#include "model/bytes.hpp"
#include "model/storage.hpp"
#include "model/text.hpp"
#include "common/s11n/storage.hpp"

#include <string>
#include <type_traits>

namespace kit::fields {

// Document forms: how a member appears as a child of its unit's node ----------------------------------

// Numbers, flags and enumeration tags as the storage writes them; texts always, even empty.
struct plain {
    template <class M>
    void save(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        if constexpr (std::is_same_v<M, std::wstring>)
            node.put(key, v, true);
        else
            node.put(key, v);
    }
    template <class M>
    void load(s11n::storage const& node, wchar_t const* key, M& v, bool required) const
    {
        node.get(key, v, required);
    }
};

// A real in its rounded "%g" form; read back as a float.
struct as_real {
    template <class M>
    void save(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        put_real(node, key, float(v));
    }
    template <class M>
    void load(s11n::storage const& node, wchar_t const* key, M& v, bool required) const
    {
        float f = v;
        if (node.get(key, f, required))
            v = f;
    }
};

// Another form, used only where the module's keep() holds: otherwise the key is neither written
// nor read.
template <class Form, class Keep>
struct kept_form {
    Form inner;
    Keep keep;
    template <class M>
    void save(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        if (keep())
            inner.save(node, key, v);
    }
    template <class M>
    void load(s11n::storage const& node, wchar_t const* key, M& v, bool required) const
    {
        if (keep())
            inner.load(node, key, v, required);
    }
};

// A value saved by a function of its own: save_fn(node, key, value).
template <class Save>
struct save_form {
    Save save_fn;
    template <class M>
    void save(s11n::storage& node, wchar_t const* key, M const& v) const
    {
        save_fn(node, key, v);
    }
};

// A form of its own: save(node, key, value) and load(node, key, value); a required key is its own
// affair.
template <class Save, class Load>
struct form : save_form<Save> {
    Load load_fn;
    template <class M>
    void load(s11n::storage const& node, wchar_t const* key, M& v, bool) const
    {
        load_fn(node, key, v);
    }
};

// Equality ----------------------------------------------------------------------------------------------

// What equality is given besides the two units, for instance the device a record is verified on.
struct no_context {};

struct same {
    template <class M>
    bool operator()(M const& a, M const& b) const
    {
        return a == b;
    }
};

struct always {
    template <class U>
    bool operator()(U const&) const
    {
        return true;
    }
};

// Texts equal as a record field of `width` bytes keeps them.
inline auto text_eq(unsigned width)
{
    return [width](std::wstring const& a, std::wstring const& b) { return same_text(a, b, width); };
}

// Seconds equal as the record keeps them, in tenths up to `max`.
inline auto tenths_eq(unsigned max)
{
    return [max](float a, float b) { return tenths(a, max) == tenths(b, max); };
}

// Whether a field counts in the equality of `a`: gates take the unit and, where they need it, the context.
template <class Gate, class U, class Ctx>
bool counts(Gate const& g, U const& a, Ctx const& ctx)
{
    if constexpr (std::is_invocable_v<Gate const&, U const&, Ctx const&>)
        return g(a, ctx);
    else
        return g(a);
}

} // namespace kit::fields
