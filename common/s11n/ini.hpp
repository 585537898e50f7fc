#pragma once
// INI-like text files of older configurations (Windows-1251), read into storage trees.

#include "common/exception.hpp"
#include "common/s11n/storage.hpp"

#include <istream>

namespace s11n::ini {

class read_error : public exception {
public:
    explicit read_error(const std::wstring& text);
};

// Replaces the children of root: one child per "[section]" line, holding one child per
// "key = value" line below it. Lines end with LF or CR LF; blanks are spaces and tabs. A line
// with a control character other than the tab or CR is refused.
void read(std::istream& in, storage& root);

} // namespace s11n::ini
