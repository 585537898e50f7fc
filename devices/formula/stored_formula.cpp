#include "formula/stored_formula.hpp"

#include "common/unit.hpp"

namespace kit {

void stored_formula::set_text(const std::wstring& text)
{
    text_ = unit::korstr(text);
}

void stored_formula::save(s11n::storage& node) const
{
    node.set_value(text_);
}

void stored_formula::load(const s11n::storage& node)
{
    std::wstring text = node.value();
    if (text.empty())
        node.get(L"raw_text", text);
    set_text(text);
}

} // namespace kit
