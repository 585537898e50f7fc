#pragma once
// Pictures to the 256-colour PNG data that controllers show, and the file-dialog
// filters of pictures.

#include <string>
#include <vector>

namespace converter {

// Converts the picture file `path` to an 8-bit palette PNG of exactly width x height
// pixels (aspect ratio not kept) and stores the PNG file's bytes in `out`. Throws
// `exception`; `out` is then left as it was.
void to_indexed_png(const std::wstring& path, unsigned width, unsigned height, std::vector<unsigned char>& out);

// File-dialog filters: pairs of NUL-terminated description and pattern, ended by
// the string's own NUL. Built on the first call, valid while the library is loaded.
const wchar_t* png_format_filter();
const wchar_t* supported_formats_filter();

} // namespace converter
