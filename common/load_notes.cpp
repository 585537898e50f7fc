#include "common/load_notes.hpp"

#include <algorithm>

namespace {

thread_local load_notes* innermost = nullptr;

} // namespace

load_notes::load_notes() : outer_(innermost)
{
    innermost = this;
}

load_notes::~load_notes()
{
    innermost = outer_;
}

void load_notes::add(std::wstring text)
{
    load_notes* on = innermost;
    if (on && std::find(on->texts_.begin(), on->texts_.end(), text) == on->texts_.end())
        on->texts_.push_back(std::move(text));
}

bool load_notes::gathering()
{
    return innermost != nullptr;
}

std::wstring load_notes_text(const std::vector<std::wstring>& notes)
{
    std::wstring text = L"Файл открыт, но хранит не всё так, как контроллер:";
    for (const std::wstring& line : notes)
        text += L"\n" + line;
    return text;
}
