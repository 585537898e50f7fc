#pragma once
// Storage trees as UTF-8 XML documents.

#include "common/exception.hpp"
#include "common/s11n/storage.hpp"

#include <istream>
#include <ostream>

namespace s11n::xml {

class write_error : public exception {
public:
    write_error();
    explicit write_error(const std::wstring& text);
};

class read_error : public exception {
public:
    explicit read_error(const std::wstring& text);
};

// Writes the tree as a document: leaves with unique names become attributes, the rest elements,
// binary values base64 in CDATA. A root without a name, a name XML cannot carry, a character
// XML cannot carry or a failing stream throw write_error.
void write(std::ostream& out, const storage& root);

// Replaces the children of root with the document's content; attributes and elements both
// become children. A malformed document throws read_error ("... at line N").
void read(std::istream& in, storage& root);

} // namespace s11n::xml
