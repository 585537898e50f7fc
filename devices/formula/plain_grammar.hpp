#pragma once
// A recognizer of calculated-channel formulas that only answers whether a text is one
// expression of the language: ordered alternatives, the first that matches is taken, no
// message. The language (references, function names, special calls) is data, so that each
// module of a family describes its own.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// A channel reference: a letter (lower case), white space allowed before its number; a dotted
// reference has a second number after a "." (white space allowed on both sides).
struct plain_reference {
    wchar_t letter;
    std::uint32_t low, high;
    bool dotted = false;
    std::uint32_t low2 = 0, high2 = 0;
};

// An argument of a special call: any expression, one of the given references (by letter), or
// an unsigned number within [low, high].
struct plain_argument {
    enum class kind { expression, reference, count };
    kind what;
    std::wstring letters; // references allowed, lower case
    std::uint32_t low = 0, high = 0;
};

// A call with its own argument forms: name "(" arguments separated by ";" ")".
struct plain_call {
    std::wstring name; // lower case
    std::vector<plain_argument> args;
};

struct plain_language {
    std::vector<plain_reference> references;  // tried in this order
    std::vector<plain_call> before_calls;     // tried right after the references ("lim")
    std::vector<std::wstring> names1, names2; // one- and two-argument functions, in order
    std::vector<plain_call> calls;            // tried after them, in order
};

// Deeper nesting of parentheses is not recognised (a formula the controller takes nests far less);
// it keeps any text from exhausting the stack.
inline constexpr int PLAIN_MAX_DEPTH = 100;

// True when the whole text, but for white space around it, is nothing or one expression.
// Letters compare without regard to case.
bool plain_parse(const std::wstring& text, const plain_language& language);

} // namespace kit
