#include "common/s11n/xml.hpp"

#include "platform/sys/utf8.hpp"
#include "platform/sys/text.hpp"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <functional>
#include <vector>

namespace s11n::xml {

namespace {

using platform::sys::append_utf8;

constexpr std::size_t block_size = 1 << 20;
// Expat takes at most INT_MAX bytes in one call.
constexpr std::size_t max_piece = 1u << 30;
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

constexpr bool is_name_start(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'
           || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

constexpr bool is_name_char(char32_t c)
{
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

// ASCII characters by what they may be: a name's first character, a name's later one, text that
// needs no escape (in attributes and in element text alike).
enum : unsigned char { name_start = 1, name_char = 2, plain_text = 4 };

constexpr std::array<unsigned char, 128> ascii_classes = [] {
    std::array<unsigned char, 128> t{};
    for (char32_t c = 0; c < 128; ++c) {
        if (is_name_start(c))
            t[c] |= name_start;
        if (is_name_char(c))
            t[c] |= name_char;
        if (c >= 0x20 && c != '"' && c != '&' && c != '\'' && c != '<' && c != '>')
            t[c] |= plain_text;
    }
    return t;
}();

bool is_ascii(wchar_t c, unsigned char cls)
{
    const auto u = static_cast<std::uint32_t>(c);
    return u < 128 && (ascii_classes[u] & cls) != 0;
}

// The number of characters of well-formed UTF-8 (from Expat): one lead byte each.
std::size_t wide_length(const char* s, std::size_t n)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const auto* const end = p + n;
    std::size_t tail = 0;
    for (; p < end; ++p)
        tail += (*p & 0xC0) == 0x80;
    return n - tail;
}

// The character of well-formed UTF-8 that starts with the byte b (0x80 or above) at p[-1];
// p moves past it.
char32_t decode_rest(unsigned char b, const unsigned char*& p, const unsigned char* end)
{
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
    return c;
}

// Well-formed UTF-8 decoded into out, which has room for its wide_length.
void widen_into(const char* s, std::size_t n, wchar_t* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const auto* const end = p + n;
    while (p < end) {
        const unsigned char b = *p++;
        *out++ = static_cast<wchar_t>(b < 0x80 ? b : decode_rest(b, p, end));
    }
}

// Whether well-formed UTF-8 spells the size characters at w.
bool spells(const char* s, std::size_t n, const wchar_t* w, std::size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    const auto* const end = p + n;
    const wchar_t* const w_end = w + size;
    while (p < end) {
        if (w == w_end)
            return false;
        const unsigned char b = *p++;
        if (*w++ != static_cast<wchar_t>(b < 0x80 ? b : decode_rest(b, p, end)))
            return false;
    }
    return w == w_end;
}

std::wstring widen(const char* s, std::size_t n)
{
    std::wstring out(wide_length(s, n), L'\0');
    widen_into(s, n, out.data());
    return out;
}

std::wstring widen(const char* s)
{
    return widen(s, std::char_traits<char>::length(s));
}

bool is_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

class writer {
public:
    explicit writer(std::ostream& out) : out_(out), buf_(flush_size * 2, '\0') {}

    void document(const storage& root)
    {
        put("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
        flush();
        if (root.name().empty())
            throw write_error();
        element(root, 0);
        flush();
        if (!out_)
            throw write_error();
    }

private:
    // The text not yet written is the first size_ characters of buf_; the rest is room.
    char* room(std::size_t n)
    {
        if (buf_.size() - size_ < n)
            buf_.resize(std::max(buf_.size() * 2, size_ + n));
        return buf_.data() + size_;
    }
    void put(char c)
    {
        *room(1) = c;
        ++size_;
    }
    void put(std::string_view text)
    {
        std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    void put_spaces(std::size_t n)
    {
        std::memset(room(n), ' ', n);
        size_ += n;
    }
    // A character XML can carry, in UTF-8.
    void put_utf8(char32_t c)
    {
        utf8_.clear();
        append_utf8(utf8_, c);
        put(utf8_);
    }

    void flush()
    {
        out_.write(buf_.data(), static_cast<std::streamsize>(size_));
        size_ = 0;
    }

    [[noreturn]] static void refuse_char(const storage& node, char32_t c)
    {
        throw write_error((boost::wformat(L"Символ с кодом 0x%04X нельзя записать в XML: %s") % static_cast<unsigned>(c)
                           % node.full_name())
                              .str());
    }

    // Appends the characters of [p, end) that are plain ASCII of class cls; returns where they end.
    const wchar_t* ascii_run(const wchar_t* p, const wchar_t* end, unsigned char cls)
    {
        const wchar_t* q = p;
        while (q != end && is_ascii(*q, cls))
            ++q;
        if (q != p) {
            char* out = room(static_cast<std::size_t>(q - p));
            size_ += static_cast<std::size_t>(q - p);
            for (; p != q; ++p)
                *out++ = static_cast<char>(*p);
        }
        return q;
    }

    void name(const storage& node, std::wstring_view text)
    {
        written_name& known = names_[(reinterpret_cast<std::uintptr_t>(text.data()) >> 3) & (written_names - 1)];
        if (known.data == text.data() && known.size == text.size() && !text.empty()) {
            put(known.utf8);
            return;
        }
        const std::size_t at = size_;
        encode_name(node, text);
        known.data = text.data();
        known.size = text.size();
        known.utf8.assign(buf_.data() + at, size_ - at);
    }

    void encode_name(const storage& node, std::wstring_view text)
    {
        const std::size_t at = size_;
        const wchar_t* const begin = text.data();
        const wchar_t* const end = begin + text.size();
        if (begin != end && is_ascii(*begin, name_start) && ascii_run(begin, end, name_char) == end)
            return;
        size_ = at;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<char32_t>(text[i]);
            const bool allowed = i == 0 ? is_name_start(c) : is_name_char(c);
            if (allowed && c < 0x80)
                put(static_cast<char>(c));
            else if (!allowed || !is_xml_char(c))
                throw write_error(
                    (boost::wformat(L"Имя \"%s\" нельзя записать в XML: %s") % std::wstring(text) % node.full_name())
                        .str());
            else
                put_utf8(c);
        }
    }

    void escaped(const storage& node, std::wstring_view text, bool attribute)
    {
        const wchar_t* p = text.data();
        const wchar_t* const end = p + text.size();
        while ((p = ascii_run(p, end, plain_text)) != end) {
            const auto c = static_cast<char32_t>(*p++);
            switch (c) {
            case '"': put("&quot;"); continue;
            case '&': put("&amp;"); continue;
            case '\'': put("&apos;"); continue;
            case '<': put("&lt;"); continue;
            case '>': put("&gt;"); continue;
            // Kept from the reader's line-end and attribute normalisation.
            case '\r': put("&#13;"); continue;
            case '\t':
                if (attribute) {
                    put("&#9;");
                    continue;
                }
                break;
            case '\n':
                if (attribute) {
                    put("&#10;");
                    continue;
                }
                break;
            default: break;
            }
            if (c >= 0x20 && c < 0x80)
                put(static_cast<char>(c));
            else if (!is_xml_char(c))
                refuse_char(node, c);
            else
                put_utf8(c);
        }
    }

    void base64(std::wstring_view value)
    {
        const std::size_t n = value.size();
        // Four characters for every three bytes, and a line end after every 19 groups.
        const std::size_t groups = (n + 2) / 3;
        char* out = room(groups * 4 + groups / 19 + 1);
        char* const start = out;
        std::size_t line = 0;
        for (std::size_t i = 0; i < n; i += 3) {
            const unsigned b0 = static_cast<unsigned>(value[i]) & 0xFF;
            const unsigned b1 = i + 1 < n ? static_cast<unsigned>(value[i + 1]) & 0xFF : 0;
            const unsigned b2 = i + 2 < n ? static_cast<unsigned>(value[i + 2]) & 0xFF : 0;
            *out++ = base64_alphabet[b0 >> 2];
            *out++ = base64_alphabet[((b0 & 3) << 4) | (b1 >> 4)];
            *out++ = i + 1 < n ? base64_alphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
            *out++ = i + 2 < n ? base64_alphabet[b2 & 63] : '=';
            if (++line == 19) {
                *out++ = '\n';
                line = 0;
            }
        }
        if (line != 0)
            *out++ = '\n';
        size_ += static_cast<std::size_t>(out - start);
    }

    void value(const storage& node)
    {
        if (node.is_binary()) {
            put("<![CDATA[");
            base64(node.value_view());
            put("]]>");
        } else {
            escaped(node, node.value_view(), false);
        }
    }

    // Which children are written as attributes: unique names, no children, not binary. The
    // marks go on the end of attr_, one per child.
    void choose_attributes(const storage& node)
    {
        const std::size_t base = attr_.size();
        attr_.resize(base + node.size(), 0);
        auto leaf = [](const storage& c) { return !c.name_view().empty() && c.empty() && !c.is_binary(); };
        auto same = [](std::wstring_view a, std::wstring_view b) { return a.data() == b.data() || a == b; };
        // Children known to be each the first of its name all have names of their own.
        if (node.names_marked()
            && std::all_of(node.begin(), node.end(), [](const storage& c) { return c.first_of_name(); })) {
            std::size_t i = base;
            for (auto it = node.begin(); it != node.end(); ++it, ++i)
                attr_[i] = leaf(*it);
            return;
        }
        if (node.size() <= 16) {
            std::size_t i = base;
            for (auto it = node.begin(); it != node.end(); ++it, ++i) {
                if (!leaf(*it))
                    continue;
                std::size_t count = 0;
                for (const storage& other : node)
                    if (same(other.name_view(), it->name_view()))
                        ++count;
                attr_[i] = count == 1;
            }
            return;
        }
        // Names counted in an open-addressing table, at most half full.
        std::size_t size = 64;
        while (size < 2 * node.size())
            size *= 2;
        counts_.assign(size, {});
        const std::size_t mask = size - 1;
        auto slot_of = [&](std::wstring_view name) -> name_count& {
            std::size_t i = std::hash<std::wstring_view>{}(name)&mask;
            while (counts_[i].count != 0 && !same(counts_[i].name, name))
                i = (i + 1) & mask;
            return counts_[i];
        };
        for (const storage& c : node) {
            name_count& slot = slot_of(c.name_view());
            slot.name = c.name_view();
            ++slot.count;
        }
        std::size_t i = base;
        for (auto it = node.begin(); it != node.end(); ++it, ++i)
            attr_[i] = leaf(*it) && slot_of(it->name_view()).count == 1;
    }

    void element(const storage& node, std::size_t depth)
    {
        if (node.name_view().empty())
            return;
        if (!out_)
            throw write_error();
        const std::size_t base = attr_.size();
        choose_attributes(node);
        put_spaces(depth * 2);
        put('<');
        name(node, node.name_view());
        bool has_elements = false;
        std::size_t i = base;
        for (auto it = node.begin(); it != node.end(); ++it, ++i) {
            if (!attr_[i]) {
                has_elements = true;
                continue;
            }
            put(' ');
            name(*it, it->name_view());
            put("=\"");
            escaped(*it, it->value_view(), true);
            put('"');
        }
        const bool has_value = !node.value_view().empty();
        if (!has_elements && !has_value) {
            put("/>\n");
        } else if (!has_elements) {
            put('>');
            value(node);
            close(node);
        } else {
            put('>');
            if (has_value) {
                put_spaces((depth + 1) * 2);
                value(node);
                put("\n\n");
            } else {
                put('\n');
            }
            i = base;
            for (auto it = node.begin(); it != node.end(); ++it, ++i)
                if (!attr_[i])
                    element(*it, depth + 1);
            put_spaces(depth * 2);
            close(node);
        }
        attr_.resize(base);
        if (size_ >= flush_size)
            flush();
    }

    void close(const storage& node)
    {
        put("</");
        name(node, node.name_view());
        put(">\n");
    }

    struct name_count {
        std::wstring_view name;
        std::size_t count = 0;
    };

    // The UTF-8 form of a name written lately, by the address of its characters: a tree repeats
    // few names, and the characters of each stay in place while the tree is written.
    struct written_name {
        const wchar_t* data = nullptr;
        std::size_t size = 0;
        std::string utf8;
    };
    static constexpr std::size_t written_names = 256;

    std::ostream& out_;
    std::string buf_;
    std::size_t size_ = 0;
    std::string utf8_;
    std::vector<char> attr_;
    std::vector<name_count> counts_;
    std::vector<written_name> names_ = std::vector<written_name>(written_names);
};

// Builds the tree from Expat's callbacks. Names and short values repeat all over a document:
// each distinct name is widened once, a short value once while it stays among the recent ones,
// and the nodes that carry them share the text. Blocks and texts come from one arena.
class tree_builder {
public:
    tree_builder(XML_Parser parser, storage& root)
        : parser_(parser), root_(root), pool_{storage::arena::make()}, slots_(64)
    {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &guarded<&tree_builder::start, const XML_Char*, const XML_Char**>,
                              &guarded<&tree_builder::end, const XML_Char*>);
        XML_SetCharacterDataHandler(parser, &guarded<&tree_builder::characters, const XML_Char*, int>);
        XML_SetCdataSectionHandler(parser, &guarded<&tree_builder::cdata_start>, &guarded<&tree_builder::cdata_end>);
    }

    // How many callbacks came so far.
    std::size_t events() const { return events_; }
    // Our own reason to stop, instead of Expat's.
    const std::wstring& error() const { return error_; }
    // An exception a handler threw (no exception may pass through Expat's frames).
    void rethrow() const
    {
        if (thrown_)
            std::rethrow_exception(thrown_);
    }

private:
    // Longer values are seldom repeated and get a text of their own.
    static constexpr std::size_t max_shared = 48;
    // Values are shared through a cache of recent ones: many are unique, and kept all in a
    // table they would push the names out of the processor's cache.
    static constexpr std::size_t recent_values = 2048;

    // A value made lately. The cache does not hold its text: every text the reader makes goes
    // into a node of the tree being read, which keeps it until the reading ends, so the cache
    // neither counts a text it takes nor touches one it forgets.
    using text_rep = storage::shared_text::rep;
    struct recent {
        std::size_t hash = 0;
        text_rep* text = nullptr;
    };

    // A distinct name of the document: its bytes and text, its storage::name_bit, and the
    // number of the last element that took a child of that name (see first_of_name).
    struct name_entry {
        std::string key;
        storage::shared_text text;
        std::uint64_t bit = 0;
        std::size_t last_holder = 0;
    };

    // The names by hash, in an open-addressing table at most half full; a slot holds the
    // name's place in names_ plus one, 0 when free.
    struct slot {
        std::size_t hash = 0;
        std::size_t id = 0;
    };

    // Expat hands every attribute of one name the same pointer (its own copy of the name), and
    // the name of an element mostly at the same place as the last one's, so names are looked up
    // by pointer first, checked against the bytes. The low bits of the pointer pick the entry:
    // Expat keeps its names one after another, so those near each other never share one.
    static constexpr std::size_t known_names = 1024;
    struct known {
        const char* pointer = nullptr;
        std::size_t id = 0;
    };

    // An element open in the document: its node, its number, and where its text and its
    // CDATA begin in text_ and cdata_ (the text around its children is its own).
    struct open_element {
        storage* node;
        std::size_t holder;
        std::size_t text_mark;
        std::size_t cdata_mark;
    };

    // The builder's own hold on the arena; each block and text taken holds it too.
    struct pool_hold {
        storage::arena* pool;
        ~pool_hold() { pool->drop(); }
    };

    static std::uint64_t load(const char* s, std::size_t n)
    {
        std::uint64_t w = 0;
        std::memcpy(&w, s, n);
        return w;
    }

    // Eight bytes at a time; short texts in two overlapping loads.
    static std::size_t hash_of(const char* s, std::size_t n)
    {
        constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = n * k;
        auto mix = [&](std::uint64_t w) {
            h = (h ^ w) * k;
            h ^= h >> 29;
        };
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8)
            mix(load(s + i, 8));
        const std::size_t rest = n - i;
        if (rest >= 4)
            mix(load(s + i, 4) | load(s + n - 4, 4) << 32);
        else if (rest > 0)
            mix(static_cast<unsigned char>(s[i]) | static_cast<unsigned char>(s[i + rest / 2]) << 8
                | static_cast<std::uint64_t>(static_cast<unsigned char>(s[n - 1])) << 16);
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    // The entry of a name's UTF-8 bytes, made on its first use.
    name_entry& name_of(const char* s)
    {
        known& k = known_[reinterpret_cast<std::uintptr_t>(s) & (known_names - 1)];
        if (k.pointer != s || std::strcmp(s, names_[k.id].key.c_str()) != 0) {
            k.id = lookup(s, std::strlen(s));
            k.pointer = s;
        }
        return names_[k.id];
    }

    std::size_t lookup(const char* s, std::size_t n)
    {
        const std::size_t h = hash_of(s, n);
        const std::string_view key(s, n);
        std::size_t mask = slots_.size() - 1;
        std::size_t i = h & mask;
        for (; slots_[i].id != 0; i = (i + 1) & mask)
            if (slots_[i].hash == h && names_[slots_[i].id - 1].key == key)
                return slots_[i].id - 1;
        if (2 * (names_.size() + 1) > slots_.size()) {
            grow();
            mask = slots_.size() - 1;
            for (i = h & mask; slots_[i].id != 0; i = (i + 1) & mask) {}
        }
        name_entry& fresh = names_.emplace_back();
        fresh.text = storage::lasting_text(widen(s, n));
        fresh.bit = storage::name_bit(fresh.text.view());
        fresh.key.assign(s, n);
        slots_[i] = {h, names_.size()};
        return names_.size() - 1;
    }

    void grow()
    {
        std::vector<slot> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const slot& e : old) {
            if (e.id == 0)
                continue;
            std::size_t i = e.hash & mask;
            while (slots_[i].id != 0)
                i = (i + 1) & mask;
            slots_[i] = e;
        }
    }

    // A text of the arena holding the UTF-8 bytes widened.
    storage::shared_text arena_text(const char* s, std::size_t n)
    {
        wchar_t* chars;
        storage::shared_text text(*pool_.pool, wide_length(s, n), chars);
        widen_into(s, n, chars);
        return text;
    }

    // A text the reader made, or a lasting one, shared once more.
    static storage::shared_text share(text_rep* r)
    {
        storage::shared_text t;
        t.rep_ = r;
        if (r != nullptr && r->refs != storage::shared_text::lasting)
            ++r->refs;
        return t;
    }

    // The lasting text of a number below 1000, kept here once taken, so that it is handed out
    // without a call or a look at its counter.
    storage::shared_text number(std::size_t v)
    {
        text_rep*& known = numbers_[v];
        if (known == nullptr) {
            storage::shared_text made = storage::number_text(static_cast<long long>(v));
            if (made.rep_->refs != storage::shared_text::lasting)
                return made;
            known = made.rep_;
        }
        storage::shared_text t;
        t.rep_ = known;
        return t;
    }

    storage::shared_text value_of(const char* s, std::size_t n)
    {
        if (n == 0)
            return {};
        if (n > max_shared)
            return arena_text(s, n);
        // Small integers take the texts made once for the program, which are not counted.
        if (n <= 3 && (s[0] != '0' || n == 1)) {
            long long v = 0;
            std::size_t i = 0;
            for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
                v = v * 10 + (s[i] - '0');
            if (i == n)
                return number(static_cast<std::size_t>(v));
        }
        const std::size_t h = hash_of(s, n);
        recent& r = values_[h & (recent_values - 1)];
        if (r.text != nullptr && r.hash == h && spells(s, n, r.text->chars(), r.text->size))
            return share(r.text);
        storage::shared_text made = arena_text(s, n);
        r.hash = h;
        r.text = made.rep_;
        return made;
    }

    void stop(const std::wstring& why)
    {
        if (error_.empty())
            error_ = why;
        XML_StopParser(parser_, XML_FALSE);
    }

    template <auto handler, class... Args>
    static void XMLCALL guarded(void* data, Args... args) noexcept
    {
        auto& b = *static_cast<tree_builder*>(data);
        try {
            (b.*handler)(args...);
        } catch (...) {
            if (!b.thrown_)
                b.thrown_ = std::current_exception();
            XML_StopParser(b.parser_, XML_FALSE);
        }
    }

    // Appends a child to the parent's last block, or to a new one from the arena.
    storage& add(storage& parent, const storage::shared_text& name, std::uint64_t bit, bool first,
                 storage::shared_text value)
    {
        storage::block* b = parent.room(pool_.pool);
        storage* child = new (b->items() + b->count) storage();
        child->link_ = reinterpret_cast<std::uintptr_t>(&parent) | (first ? storage::first_mark : 0);
        child->name_ = name;
        child->value_ = std::move(value);
        ++b->count;
        ++parent.first_->total;
        parent.first_->names |= bit;
        return *child;
    }

    // Whether a child named by that slot is the first of its name in the open element. Each
    // name remembers the last element that took a child of it; elements are numbered as they
    // open, and those opened after the holder are inside it. So a number below the holder's
    // tells a new name and the holder's own a repeated one; only a number of an element inside
    // (a name used at two depths) needs a look at the holder's children.
    bool first_of_name(const storage& parent, std::size_t holder, name_entry& name)
    {
        bool first = name.last_holder < holder;
        if (name.last_holder > holder) {
            first = true;
            for (auto it = parent.begin(); first && it != parent.end(); ++it)
                first = !it->name_.same(name.text);
        }
        name.last_holder = holder;
        return first;
    }

    void start(const XML_Char* name, const XML_Char** atts)
    {
        ++events_;
        storage* node;
        if (open_.empty()) {
            root_.set_name(widen(name));
            node = &root_;
        } else {
            if (open_.size() >= max_depth) {
                stop((boost::wformat(L"Слишком глубокая вложенность элементов XML в строке %d")
                      % XML_GetCurrentLineNumber(parser_))
                         .str());
                return;
            }
            name_entry& n = name_of(name);
            const open_element& parent = open_.back();
            node = &add(*parent.node, n.text, n.bit, first_of_name(*parent.node, parent.holder, n),
                        storage::shared_text());
        }
        const std::size_t holder = ++opened_;
        open_.push_back({node, holder, text_.size(), cdata_.size()});
        std::size_t count = 0;
        while (atts[count] != nullptr)
            count += 2;
        // The attributes go into one block made for them (storage keeps blocks no larger).
        // Expat refuses an element whose attributes repeat a name, so each is the first.
        node->reserve(count / 2, pool_.pool);
        for (const XML_Char** a = atts; *a; a += 2) {
            name_entry& k = name_of(a[0]);
            k.last_holder = holder;
            add(*node, k.text, k.bit, true, value_of(a[1], std::strlen(a[1])));
        }
    }

    void end(const XML_Char*)
    {
        ++events_;
        if (open_.empty()) {
            XML_StopParser(parser_, XML_FALSE);
            return;
        }
        const open_element e = open_.back();
        open_.pop_back();
        storage* node = e.node;
        node->set_names_marked(true);
        if (cdata_.size() > e.cdata_mark) {
            // Marked again, so that a tree read from a file writes back the same.
            const std::vector<unsigned char> bytes =
                platform::sys::base64_decode(std::string_view(cdata_).substr(e.cdata_mark));
            wchar_t* chars;
            node->value_ = storage::shared_text(*pool_.pool, bytes.size(), chars);
            std::copy(bytes.begin(), bytes.end(), chars);
            node->set_binary(true);
        } else {
            std::size_t first = e.text_mark, last = text_.size();
            while (first < last && is_space(text_[first]))
                ++first;
            while (last > first && is_space(text_[last - 1]))
                --last;
            node->value_ = value_of(text_.data() + first, last - first);
        }
        text_.resize(e.text_mark);
        cdata_.resize(e.cdata_mark);
    }

    void characters(const XML_Char* s, int len)
    {
        ++events_;
        const auto n = static_cast<std::size_t>(len);
        if (in_cdata_) {
            cdata_.append(s, n);
            return;
        }
        // Leading spaces are trimmed in the end: the indentation between elements is not kept.
        if (text_.size() == open_.back().text_mark && std::all_of(s, s + n, is_space))
            return;
        text_.append(s, n);
    }
    void cdata_start() { in_cdata_ = true; }
    void cdata_end() { in_cdata_ = false; }

    XML_Parser parser_;
    storage& root_;
    pool_hold pool_;
    std::vector<open_element> open_;
    std::size_t opened_ = 0;
    // The texts and CDATA of the open elements, one after another.
    std::string text_;
    std::string cdata_;
    bool in_cdata_ = false;
    std::wstring error_;
    std::exception_ptr thrown_;
    std::vector<name_entry> names_;
    std::vector<slot> slots_;
    std::size_t events_ = 0;
    std::vector<recent> values_ = std::vector<recent>(recent_values);
    std::array<text_rep*, 1000> numbers_{};
    std::vector<known> known_ = std::vector<known>(known_names);
};

namespace {

struct parser_deleter {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};
using parser_ptr = std::unique_ptr<XML_ParserStruct, parser_deleter>;

// The thread's last parser, kept for its next document: a parser reset keeps its buffer and
// tables. A read inside a read makes a parser of its own.
thread_local parser_ptr spare_parser;

parser_ptr take_parser()
{
    if (parser_ptr p = std::move(spare_parser); p && XML_ParserReset(p.get(), nullptr) == XML_TRUE)
        return p;
    parser_ptr p(XML_ParserCreate(nullptr));
    if (!p)
        throw std::bad_alloc();
    return p;
}

// Back to the thread for its next document once the read is over, whatever its end; not one
// that took pieces larger than the first, whose buffer stays as large.
struct parser_hold {
    parser_ptr parser = take_parser();
    bool keep = true;
    ~parser_hold()
    {
        if (keep)
            spare_parser = std::move(parser);
    }
};

} // namespace

write_error::write_error() : exception(std::wstring(L"xml write error"))
{}

write_error::write_error(const std::wstring& text) : exception(text)
{}

read_error::read_error(const std::wstring& text) : exception(text)
{}

void write(std::ostream& out, const storage& root)
{
    writer(out).document(root);
}

void read(std::istream& in, storage& root)
{
    root.clear();
    parser_hold hold;
    const parser_ptr& parser = hold.parser;
    tree_builder builder(parser.get(), root);

    // The stream goes to Expat in blocks of a megabyte read straight into its buffer (smaller
    // blocks cost Expat more work). A block that ends no token at all doubles the next one: Expat
    // scans an unfinished token again with every block, so a long value fed in fixed blocks would
    // take time growing with its square.
    std::wstring failure;
    std::size_t want = block_size;
    for (;;) {
        void* buf = XML_GetBuffer(parser.get(), static_cast<int>(want));
        if (buf == nullptr)
            throw std::bad_alloc();
        in.read(static_cast<char*>(buf), static_cast<std::streamsize>(want));
        const auto n = static_cast<std::size_t>(in.gcount());
        const bool last = n < want;
        const std::size_t events = builder.events();
        if (XML_ParseBuffer(parser.get(), static_cast<int>(n), last) == XML_STATUS_ERROR) {
            builder.rethrow();
            failure = !builder.error().empty()
                          ? builder.error()
                          : (boost::wformat(L"%s at line %d") % widen(XML_ErrorString(XML_GetErrorCode(parser.get())))
                             % XML_GetCurrentLineNumber(parser.get()))
                                .str();
            break;
        }
        if (last)
            break;
        want = builder.events() == events ? std::min(want * 2, max_piece) : block_size;
        hold.keep = hold.keep && want == block_size;
    }
    if (!failure.empty())
        throw read_error(failure);
}

} // namespace s11n::xml
