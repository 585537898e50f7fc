#include "s11n/xml.hpp"

#include <expat.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace s11n::xml {

namespace {

constexpr std::size_t block_size = 65536;
constexpr std::size_t flush_size = 65536;
// Configuration documents are shallow; a deeper file is refused rather than built.
constexpr std::size_t max_depth = 256;

constexpr char base64_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Characters XML 1.0 can carry.
bool is_xml_char(char32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c < 0xD800)
        return true;
    if (c < 0xE000)
        return false;
    if (c < 0x10000)
        return c != 0xFFFE && c != 0xFFFF;
    return c <= 0x10FFFF;
}

bool is_name_start(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool is_name_char(char32_t c)
{
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Well-formed UTF-8 from Expat to a wide text, decoded in place.
std::wstring widen(const char* s, std::size_t n)
{
    std::wstring out;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const auto* end = p + n;
    // Each character takes at least one byte: n is enough, the surplus is cut at the end.
    out.resize(n);
    wchar_t* d = out.data();
    while (p < end) {
        const unsigned char b = *p++;
        if (b < 0x80) {
            *d++ = static_cast<wchar_t>(b);
            continue;
        }
        char32_t c;
        int extra;
        if (b < 0xE0) {
            c = b & 0x1F;
            extra = 1;
        } else if (b < 0xF0) {
            c = b & 0x0F;
            extra = 2;
        } else {
            c = b & 0x07;
            extra = 3;
        }
        for (; extra > 0 && p < end; --extra)
            c = (c << 6) | (*p++ & 0x3F);
        *d++ = static_cast<wchar_t>(c);
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
    return out;
}

std::wstring widen(const char* s)
{
    return widen(s, std::char_traits<char>::length(s));
}

class writer {
public:
    explicit writer(std::ostream& out) : out_(out) { buf_.reserve(flush_size * 2); }

    void document(const storage& root)
    {
        buf_ += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        flush();
        if (root.name().empty())
            throw write_error();
        element(root, 0);
        flush();
        if (!out_)
            throw write_error();
    }

private:
    enum class place { name, attribute, text };

    void flush()
    {
        out_.write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        buf_.clear();
    }

    [[noreturn]] static void refuse_char(const storage& node, char32_t c)
    {
        throw write_error((boost::wformat(L"Символ с кодом 0x%04X нельзя записать в XML: %s") % static_cast<unsigned>(c)
                           % node.full_name())
                              .str());
    }

    void name(const storage& node, const std::wstring& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<char32_t>(text[i]);
            if (!is_xml_char(c) || !(i == 0 ? is_name_start(c) : is_name_char(c)))
                throw write_error((boost::wformat(L"Имя \"%s\" нельзя записать в XML: %s") % text % node.full_name()).str());
            append_utf8(buf_, c);
        }
    }

    void escaped(const storage& node, const std::wstring& text, bool attribute)
    {
        for (wchar_t w : text) {
            const auto c = static_cast<char32_t>(w);
            switch (c) {
            case '"': buf_ += "&quot;"; continue;
            case '&': buf_ += "&amp;"; continue;
            case '\'': buf_ += "&apos;"; continue;
            case '<': buf_ += "&lt;"; continue;
            case '>': buf_ += "&gt;"; continue;
            // Kept from the reader's line-end and attribute normalisation.
            case '\r': buf_ += "&#13;"; continue;
            case '\t':
                if (attribute) {
                    buf_ += "&#9;";
                    continue;
                }
                break;
            case '\n':
                if (attribute) {
                    buf_ += "&#10;";
                    continue;
                }
                break;
            default: break;
            }
            if (!is_xml_char(c))
                refuse_char(node, c);
            append_utf8(buf_, c);
        }
    }

    void base64(const std::wstring& value)
    {
        std::size_t line = 0;
        const std::size_t n = value.size();
        for (std::size_t i = 0; i < n; i += 3) {
            const unsigned b0 = static_cast<unsigned>(value[i]) & 0xFF;
            const unsigned b1 = i + 1 < n ? static_cast<unsigned>(value[i + 1]) & 0xFF : 0;
            const unsigned b2 = i + 2 < n ? static_cast<unsigned>(value[i + 2]) & 0xFF : 0;
            buf_.push_back(base64_alphabet[b0 >> 2]);
            buf_.push_back(base64_alphabet[((b0 & 3) << 4) | (b1 >> 4)]);
            buf_.push_back(i + 1 < n ? base64_alphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=');
            buf_.push_back(i + 2 < n ? base64_alphabet[b2 & 63] : '=');
            if (++line == 19) {
                buf_.push_back('\n');
                line = 0;
            }
        }
        if (line != 0)
            buf_.push_back('\n');
    }

    void value(const storage& node)
    {
        if (node.is_binary()) {
            buf_ += "<![CDATA[";
            base64(node.value());
            buf_ += "]]>";
        } else {
            escaped(node, node.value(), false);
        }
    }

    // Which children are written as attributes: unique names, no children, not binary.
    void choose_attributes(const storage& node, std::vector<bool>& attr)
    {
        attr.assign(node.size(), false);
        auto leaf = [](const storage& c) { return !c.name().empty() && c.empty() && !c.is_binary(); };
        if (node.size() <= 16) {
            std::size_t i = 0;
            for (auto it = node.begin(); it != node.end(); ++it, ++i) {
                if (!leaf(*it))
                    continue;
                std::size_t same = 0;
                for (const storage& other : node)
                    if (other.name() == it->name())
                        ++same;
                attr[i] = same == 1;
            }
            return;
        }
        std::unordered_map<std::wstring_view, std::size_t> counts;
        counts.reserve(node.size());
        for (const storage& c : node)
            ++counts[c.name()];
        std::size_t i = 0;
        for (auto it = node.begin(); it != node.end(); ++it, ++i)
            attr[i] = leaf(*it) && counts[it->name()] == 1;
    }

    void element(const storage& node, std::size_t depth)
    {
        if (node.name().empty())
            return;
        if (!out_)
            throw write_error();
        std::vector<bool> attr;
        choose_attributes(node, attr);
        buf_.append(depth * 2, ' ');
        buf_.push_back('<');
        name(node, node.name());
        bool has_elements = false;
        std::size_t i = 0;
        for (auto it = node.begin(); it != node.end(); ++it, ++i) {
            if (!attr[i]) {
                has_elements = true;
                continue;
            }
            buf_.push_back(' ');
            name(*it, it->name());
            buf_ += "=\"";
            escaped(*it, it->value(), true);
            buf_.push_back('"');
        }
        const bool has_value = !node.value().empty();
        if (!has_elements && !has_value) {
            buf_ += "/>\n";
        } else if (!has_elements) {
            buf_.push_back('>');
            value(node);
            close(node);
        } else {
            buf_.push_back('>');
            if (has_value) {
                buf_.append((depth + 1) * 2, ' ');
                value(node);
                buf_ += "\n\n";
            } else {
                buf_.push_back('\n');
            }
            i = 0;
            for (auto it = node.begin(); it != node.end(); ++it, ++i)
                if (!attr[i])
                    element(*it, depth + 1);
            buf_.append(depth * 2, ' ');
            close(node);
        }
        if (buf_.size() >= flush_size)
            flush();
    }

    void close(const storage& node)
    {
        buf_ += "</";
        name(node, node.name());
        buf_ += ">\n";
    }

    std::ostream& out_;
    std::string buf_;
};

// One base64 digit, or -1 for a character to skip.
int base64_digit(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::wstring base64_decode(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size() * 3 / 4);
    unsigned group = 0;
    int count = 0;
    for (unsigned char c : text) {
        const int d = base64_digit(c);
        if (d < 0)
            continue;
        group = (group << 6) | static_cast<unsigned>(d);
        if (++count == 4) {
            out.push_back(static_cast<wchar_t>((group >> 16) & 0xFF));
            out.push_back(static_cast<wchar_t>((group >> 8) & 0xFF));
            out.push_back(static_cast<wchar_t>(group & 0xFF));
            group = 0;
            count = 0;
        }
    }
    if (count == 2) {
        out.push_back(static_cast<wchar_t>((group >> 4) & 0xFF));
    } else if (count == 3) {
        out.push_back(static_cast<wchar_t>((group >> 10) & 0xFF));
        out.push_back(static_cast<wchar_t>((group >> 2) & 0xFF));
    }
    return out;
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

struct reader {
    XML_Parser parser;
    storage& root;
    std::vector<storage*> open;
    std::string text;
    std::string cdata;
    bool in_cdata = false;
    std::wstring error;  // our own reason to stop, instead of Expat's

    void stop(const std::wstring& why)
    {
        if (error.empty())
            error = why;
        XML_StopParser(parser, XML_FALSE);
    }

    static void XMLCALL start(void* data, const XML_Char* name, const XML_Char** atts)
    {
        auto& r = *static_cast<reader*>(data);
        storage* node;
        if (r.open.empty()) {
            r.root.set_name(widen(name));
            node = &r.root;
        } else {
            if (r.open.size() >= max_depth) {
                r.stop((boost::wformat(L"Слишком глубокая вложенность элементов XML в строке %d")
                        % XML_GetCurrentLineNumber(r.parser))
                           .str());
                return;
            }
            node = &r.open.back()->put_child(widen(name));
        }
        r.open.push_back(node);
        for (const XML_Char** a = atts; *a; a += 2)
            node->put_child(widen(a[0])).set_value(widen(a[1]));
    }

    static void XMLCALL end(void* data, const XML_Char*)
    {
        auto& r = *static_cast<reader*>(data);
        if (r.open.empty()) {
            XML_StopParser(r.parser, XML_FALSE);
            return;
        }
        storage* node = r.open.back();
        r.open.pop_back();
        if (!r.cdata.empty()) {
            // Marked again, so that a tree read from a file writes back the same.
            node->set_value(base64_decode(r.cdata));
            node->set_binary(true);
        } else {
            std::size_t b = 0, e = r.text.size();
            while (b < e && is_space(r.text[b]))
                ++b;
            while (e > b && is_space(r.text[e - 1]))
                --e;
            node->set_value(widen(r.text.data() + b, e - b));
        }
        r.text.clear();
        r.cdata.clear();
    }

    static void XMLCALL characters(void* data, const XML_Char* s, int len)
    {
        auto& r = *static_cast<reader*>(data);
        (r.in_cdata ? r.cdata : r.text).append(s, static_cast<std::size_t>(len));
    }

    static void XMLCALL cdata_start(void* data) { static_cast<reader*>(data)->in_cdata = true; }
    static void XMLCALL cdata_end(void* data) { static_cast<reader*>(data)->in_cdata = false; }
};

struct parser_deleter {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

} // namespace

write_error::write_error()
    : exception(std::wstring(L"xml write error"))
{
}

write_error::write_error(const std::wstring& text)
    : exception(text)
{
}

read_error::read_error(const std::wstring& text)
    : exception(text)
{
}

void write(std::ostream& out, const storage& root)
{
    writer(out).document(root);
}

void read(std::istream& in, storage& root)
{
    root.clear();
    std::unique_ptr<XML_ParserStruct, parser_deleter> parser(XML_ParserCreate(nullptr));
    if (!parser)
        throw std::bad_alloc();
    reader r{parser.get(), root, {}, {}, {}, false, {}};
    XML_SetUserData(parser.get(), &r);
    XML_SetElementHandler(parser.get(), &reader::start, &reader::end);
    XML_SetCharacterDataHandler(parser.get(), &reader::characters);
    XML_SetCdataSectionHandler(parser.get(), &reader::cdata_start, &reader::cdata_end);

    std::wstring failure;
    for (;;) {
        void* buf = XML_GetBuffer(parser.get(), static_cast<int>(block_size));
        if (buf == nullptr) {
            failure = (boost::wformat(L"%s at line %d") % widen(XML_ErrorString(XML_GetErrorCode(parser.get())))
                       % XML_GetCurrentLineNumber(parser.get()))
                          .str();
            break;
        }
        in.read(static_cast<char*>(buf), static_cast<std::streamsize>(block_size));
        const auto n = static_cast<std::size_t>(in.gcount());
        const bool last = n < block_size;
        if (XML_ParseBuffer(parser.get(), static_cast<int>(n), last) == XML_STATUS_ERROR) {
            failure = !r.error.empty()
                ? r.error
                : (boost::wformat(L"%s at line %d") % widen(XML_ErrorString(XML_GetErrorCode(parser.get())))
                   % XML_GetCurrentLineNumber(parser.get()))
                      .str();
            break;
        }
        if (last)
            break;
    }
    if (!failure.empty())
        throw read_error(failure);
}

} // namespace s11n::xml
