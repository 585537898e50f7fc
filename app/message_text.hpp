#pragma once
// The program's own texts by number: questions, captions, error formats, file-dialog filters.

#include <string>

// The text of id 0..49; "unknown string" for any other id. File-dialog filters (3-8) are
// description/pattern pieces, each followed by a NUL.
const std::wstring& message_text(unsigned id);
