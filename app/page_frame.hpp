#pragma once
// A report laid out for printing in the page frame of the program's resource "templ": on every
// page the document name above and the page number below, the content with the wider margin on
// the binding side (the first page counts as even: number on the right, wide margin on the left),
// the printable area 3 mm inside the sheet.

#include <string>

std::string page_frame(const std::wstring& document_name, const std::string& report_html);

// A text as HTML character data: "<", ">" and "&" escaped.
std::string html_text(const std::wstring& text);
