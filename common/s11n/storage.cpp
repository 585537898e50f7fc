#include "common/s11n/storage.hpp"

#include "common/message_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace s11n {

const wchar_t storage::PATH_DELIM = L'.';

namespace {

// Children per block at most: a block of a long list stays a small allocation.
constexpr std::size_t max_block = 256;
// Children added by code keep the marks of their names while there are this many at most.
constexpr std::size_t max_marked_search = 64;

// The value as ASCII, or false when it holds anything else.
bool ascii(std::wstring_view text, char* out)
{
    for (wchar_t c : text) {
        if (c <= 0 || c >= 0x80)
            return false;
        *out++ = static_cast<char>(c);
    }
    return true;
}

// The fraction bits of a double and those of the quiet NaN every operation gives.
constexpr std::uint64_t fraction_bits = (std::uint64_t(1) << 52) - 1;
constexpr std::uint64_t quiet_nan_fraction = std::uint64_t(1) << 51;

// A number as "%.*g" writes it; a NaN other than the quiet one keeps its fraction bits,
// "nan(0x...)", which reads back as that NaN.
char* number_chars(char* buf, char* end, double value, int precision)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if (!std::isnan(value) || (bits & fraction_bits) == quiet_nan_fraction)
        return std::to_chars(buf, end, value, std::chars_format::general, precision).ptr;
    char* p = buf;
    if (bits >> 63)
        *p++ = '-';
    p = std::copy_n("nan(0x", 6, p);
    p = std::to_chars(p, end - 1, bits & fraction_bits, 16).ptr;
    *p++ = ')';
    return p;
}

// "nan(0x...)" after an optional sign: the NaN with those fraction bits.
bool nan_with_bits(const char* begin, const char* end, double& out)
{
    bool negative = false;
    if (begin != end && (*begin == '-' || *begin == '+'))
        negative = *begin++ == '-';
    constexpr std::string_view head = "nan(0x";
    if (std::size_t(end - begin) <= head.size() + 1 || std::string_view(begin, head.size()) != head || end[-1] != ')')
        return false;
    std::uint64_t fraction = 0;
    auto const r = std::from_chars(begin + head.size(), end - 1, fraction, 16);
    if (r.ec != std::errc() || r.ptr != end - 1 || fraction == 0 || fraction > fraction_bits)
        return false;
    std::uint64_t const bits = (negative ? std::uint64_t(1) << 63 : 0) | (std::uint64_t(0x7ff) << 52) | fraction;
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

// Optional sign and decimal digits; the magnitude within 64 bits.
bool parse_integer(std::wstring_view text, bool& negative, std::uint64_t& magnitude)
{
    std::size_t i = 0;
    negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    if (i == text.size())
        return false;
    magnitude = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return false;
        const auto digit = static_cast<std::uint64_t>(c - L'0');
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

std::wstring widen(const char* begin, const char* end)
{
    return std::wstring(begin, end);
}

bool same_name(std::wstring_view a, std::wstring_view b)
{
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    // Two characters at a time.
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y)
            return false;
    }
    return i == n || a[i] == b[i];
}

// Names this long at most are made lasting, and this many of them.
constexpr std::size_t max_lasting_name = 48;
constexpr std::size_t max_lasting_names = 1 << 14;
// Integers from -128 up to 1023 have lasting texts.
constexpr long long lasting_low = -128;
constexpr long long lasting_high = 1024;

// Chunks of an arena are this large, unless one piece needs more: below the size the allocator
// maps pages for, so a freed chunk stays in the process.
constexpr std::size_t chunk_bytes = std::size_t(64) << 10;
// Freed chunks each thread keeps for its next arenas at most (16 MB), so that reading document
// after document does not take fresh pages from the system each time.
constexpr std::size_t max_spare_chunks = 256;

// Linked through their first word. Without a destructor, so that it stays usable to the end of
// the thread; the reaper frees the chunks when the thread ends and closes the list.
struct spare_list {
    void* head = nullptr;
    std::size_t count = 0;
    bool closed = false;
};
thread_local spare_list spare;

struct spare_reaper {
    ~spare_reaper()
    {
        while (spare.head != nullptr) {
            void* next = *static_cast<void**>(spare.head);
            ::operator delete(spare.head);
            spare.head = next;
        }
        spare.count = 0;
        spare.closed = true;
    }
};
thread_local spare_reaper reaper;

} // namespace

storage::arena::~arena()
{
    for (chunk* c = chunks_; c != nullptr;) {
        chunk* next = c->next;
        if (c->size == chunk_bytes && spare.count < max_spare_chunks && !spare.closed) {
            static_cast<void>(&reaper); // made, so that it frees the list when the thread ends
            c->next = static_cast<chunk*>(spare.head);
            spare.head = c;
            ++spare.count;
        } else {
            ::operator delete(c);
        }
        c = next;
    }
}

void storage::arena::grow(std::size_t bytes)
{
    const std::size_t size = std::max(chunk_bytes, bytes + sizeof(chunk));
    chunk* c;
    if (size == chunk_bytes && spare.head != nullptr) {
        c = static_cast<chunk*>(spare.head);
        spare.head = c->next;
        --spare.count;
    } else {
        c = static_cast<chunk*>(::operator new(size));
    }
    c->next = chunks_;
    c->size = size;
    chunks_ = c;
    next_ = reinterpret_cast<char*>(c + 1);
    left_ = size - sizeof(chunk);
}

storage::shared_text::shared_text(arena& pool, std::size_t size, wchar_t*& chars)
{
    chars = nullptr;
    if (size == 0)
        return;
    static_assert(sizeof(rep) % 8 == 0 && alignof(rep) <= 8);
    const std::size_t bytes = (sizeof(rep) + size * sizeof(wchar_t) + 7) & ~std::size_t(7);
    void* raw = pool.take(bytes);
    chars = reinterpret_cast<wchar_t*>(static_cast<char*>(raw) + sizeof(rep));
    rep_ = new (raw) rep{1, &pool, size};
}

storage::shared_text::rep* storage::shared_text::make(std::size_t refs, std::size_t size, wchar_t*& chars)
{
    void* raw = ::operator new(sizeof(rep) + size * sizeof(wchar_t));
    chars = reinterpret_cast<wchar_t*>(static_cast<char*>(raw) + sizeof(rep));
    return new (raw) rep{refs, nullptr, size};
}

storage::shared_text::rep* storage::shared_text::make(std::size_t refs, std::wstring_view text)
{
    wchar_t* chars;
    rep* r = make(refs, text.size(), chars);
    std::copy(text.begin(), text.end(), chars);
    return r;
}

storage::shared_text::shared_text(std::size_t size, wchar_t*& chars)
{
    chars = nullptr;
    if (size != 0)
        rep_ = make(1, size, chars);
}

storage::shared_text storage::shared_text::from_ascii(const char* begin, const char* end, arena* pool)
{
    wchar_t* chars;
    const auto size = static_cast<std::size_t>(end - begin);
    shared_text t = pool != nullptr ? shared_text(*pool, size, chars) : shared_text(size, chars);
    std::copy(begin, end, chars);
    return t;
}

const std::wstring& storage::shared_text::make_whole(const rep& r)
{
    // Texts of a tree belong to one thread, but a const tree may be read from several (and a
    // lasting text by every thread): the first string made is kept, the others dropped.
    auto* made = new std::wstring(r.chars(), r.size);
    const std::wstring* expected = nullptr;
    auto& whole = const_cast<rep&>(r).whole;
    if (whole.compare_exchange_strong(expected, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return *made;
    delete made;
    return *expected;
}

void storage::shared_text::release(rep* r) noexcept
{
    delete r->whole.load(std::memory_order_relaxed);
    arena* pool = r->pool;
    r->~rep();
    if (pool != nullptr)
        pool->drop();
    else
        ::operator delete(r);
}

storage::no_child::no_child(const storage& node, const std::wstring& name)
    : exception(boost::wformat(common::message_text(common::msg::value_not_found))
                % (node.full_name() + PATH_DELIM + name)),
      child_name(node.full_name() + PATH_DELIM + name)
{}

storage::cast_error::cast_error(const storage& node, const std::wstring& kind)
    : exception(boost::wformat(common::message_text(common::msg::value_must_be)) % node.full_name() % node.value()
                % kind)
{}

storage::cast_error::cast_error(const std::wstring& lead, const cast_error& e) : exception(lead + e.message())
{}

storage::storage(storage* parent, std::wstring name, std::wstring value)
    : link_(reinterpret_cast<std::uintptr_t>(parent)), name_(std::move(name)), value_(std::move(value))
{}

storage::storage(storage* parent, shared_text name, shared_text value)
    : link_(reinterpret_cast<std::uintptr_t>(parent)), name_(std::move(name)), value_(std::move(value))
{}

storage::storage(const storage& other) : link_(other.link_ & 1), name_(other.name_), value_(other.value_)
{
    if (!other.empty()) {
        reserve(other.size());
        set_names_marked(false); // the marks are taken from other's children
        try {
            for (const storage& child : other) {
                storage& copy = append(child);
                copy.link_ = reinterpret_cast<std::uintptr_t>(this) | (child.link_ & marks);
            }
        } catch (...) {
            free_blocks(nullptr);
            throw;
        }
    }
    set_names_marked(other.names_marked());
}

storage::storage(storage&& other) noexcept
    : link_(other.link_ & 1), name_(std::move(other.name_)), value_(std::move(other.value_))
{
    take_children(other);
}

storage& storage::operator=(const storage& other)
{
    if (this != &other) {
        // Copy first: other may live inside this subtree.
        storage copy(other);
        name_ = std::move(copy.name_);
        value_ = std::move(copy.value_);
        set_binary(copy.is_binary());
        free_blocks(nullptr);
        take_children(copy);
        renamed();
    }
    return *this;
}

storage& storage::operator=(storage&& other) noexcept
{
    if (this != &other) {
        // Take other's children before dropping ours: other may be one of them.
        storage taken;
        taken.take_children(other);
        name_ = std::move(other.name_);
        value_ = std::move(other.value_);
        set_binary(other.is_binary());
        free_blocks(nullptr);
        take_children(taken);
        renamed();
    }
    return *this;
}

void storage::take_children(storage& other) noexcept
{
    // The block keeps the count and the marks of the names, which stay true of the same children.
    first_ = std::exchange(other.first_, nullptr);
    adopt_children();
}

void storage::adopt_children()
{
    for (storage& child : *this)
        child.link(this);
}

void storage::clear() noexcept
{
    // A tree built in pieces keeps its first block, and with it the arena the rest comes from.
    free_blocks(first_ != nullptr && first_->pool != nullptr && first_->pool->builds() ? first_ : nullptr);
}

void storage::free_blocks(block* kept) noexcept
{
    for (block* b = first_; b != nullptr;) {
        block* next = b->next;
        storage* items = b->items();
        for (std::uint32_t i = 0; i < b->count; ++i)
            items[i].~storage();
        if (b != kept) {
            if (b->pool != nullptr)
                b->pool->drop();
            else
                ::operator delete(b);
        }
        b = next;
    }
    first_ = kept;
    if (kept != nullptr) {
        kept->next = nullptr;
        kept->last = kept;
        kept->count = 0;
        kept->total = 0;
        kept->names = 0;
        kept->hint.store(0, std::memory_order_relaxed);
        kept->marked = true;
    }
}

storage::block* storage::new_block(std::size_t capacity, arena* pool)
{
    static_assert(sizeof(block) % alignof(storage) == 0 && sizeof(block) % 8 == 0 && sizeof(storage) % 8 == 0);
    static_assert(alignof(storage) > marks, "the low bits of a parent's address hold the marks");
    const std::size_t bytes = sizeof(block) + capacity * sizeof(storage);
    void* raw = pool != nullptr ? pool->take(bytes) : ::operator new(bytes);
    // No children yet: the marks of none are right.
    block* b = new (raw) block{nullptr, nullptr, pool, 0, static_cast<std::uint32_t>(capacity), 0, 0, {0}, true};
    if (first_ != nullptr)
        first_->last->next = b;
    else
        first_ = b;
    first_->last = b;
    return b;
}

storage::block* storage::add_block(arena* pool)
{
    return new_block(std::clamp<std::size_t>(size(), 4, max_block), pool);
}

template <class... Args>
storage& storage::append(Args&&... args)
{
    block* b = room(building_pool());
    storage* item = new (b->items() + b->count) storage(std::forward<Args>(args)...);
    ++b->count;
    ++first_->total;
    // A name whose bit is clear is new among the children; a few children are searched for it.
    const std::uint64_t bit = name_bit(item->name_view());
    if (first_->marked) {
        bool first = (first_->names & bit) == 0;
        if (!first && first_->total <= max_marked_search) {
            first = true;
            for (auto it = begin(); first && &*it != item; ++it)
                first = !it->name_.same(item->name_) && !same_name(it->name_view(), item->name_view());
        } else if (!first) {
            first_->marked = false;
        }
        if (first)
            item->link_ |= first_mark;
    }
    first_->names |= bit;
    return *item;
}

storage::arena* storage::building_pool() const
{
    const block* b = first_ != nullptr ? first_ : parent() != nullptr ? parent()->first_ : nullptr;
    return b != nullptr && b->pool != nullptr && b->pool->builds() ? b->pool : nullptr;
}

void storage::build_in_pieces()
{
    if (first_ != nullptr)
        return;
    arena* pool = arena::make(true);
    new_block(4, pool);
    pool->drop(); // the block holds it
}

void storage::reserve(std::size_t n, arena* pool)
{
    if (first_ == nullptr && n != 0)
        new_block(std::min(n, max_block), pool);
}

storage::shared_text storage::lasting_text(std::wstring_view name)
{
    if (name.empty())
        return {};
    if (name.size() > max_lasting_name)
        return shared_text(name);
    // A few recent names are looked at first, the table behind them after. Lasting texts are
    // shared by all threads and never freed: the caches hold bare pointers to them, and a
    // pointer a thread finds is checked against the name before it is taken.
    static std::array<std::atomic<const shared_text*>, 512> recents{};
    // Names mostly come as the same literals: a text found at the same address is checked
    // without hashing.
    static std::array<std::atomic<const shared_text*>, 256> by_address{};
    std::atomic<const shared_text*>& known = by_address[(reinterpret_cast<std::uintptr_t>(name.data()) >> 2) & 255];
    if (const shared_text* k = known.load(std::memory_order_acquire); k != nullptr && same_name(k->view(), name))
        return *k;
    std::uint64_t hash = name.size();
    for (wchar_t c : name)
        hash = (hash ^ static_cast<std::uint32_t>(c)) * 0x100000001B3ull;
    hash ^= hash >> 29;
    std::atomic<const shared_text*>& r = recents[hash % recents.size()];
    if (const shared_text* t = r.load(std::memory_order_acquire); t != nullptr && same_name(t->view(), name)) {
        known.store(t, std::memory_order_release);
        return *t;
    }
    // Never destroyed: other threads may still look names up while the program ends.
    static auto* const lock = new std::mutex;
    static auto* const table = new std::unordered_map<std::wstring_view, shared_text>;
    std::lock_guard<std::mutex> guard(*lock);
    auto it = table->find(name);
    if (it == table->end()) {
        if (table->size() >= max_lasting_names)
            return shared_text(name);
        shared_text text = shared_text::make_lasting(name);
        const std::wstring_view key = text.view();
        it = table->emplace(key, std::move(text)).first;
    }
    r.store(&it->second, std::memory_order_release);
    known.store(&it->second, std::memory_order_release);
    return it->second;
}

storage::shared_text storage::number_text(long long value, arena* pool)
{
    if (value < lasting_low || value >= lasting_high) {
        char buf[32];
        return shared_text::from_ascii(buf, std::to_chars(buf, buf + sizeof buf, value).ptr, pool);
    }
    static const auto* const texts = [] {
        auto* t = new std::vector<shared_text>;
        for (long long v = lasting_low; v < lasting_high; ++v)
            t->push_back(shared_text::make_lasting(to_text(v)));
        return t;
    }();
    return (*texts)[static_cast<std::size_t>(value - lasting_low)];
}

storage::shared_text storage::number_text(unsigned long long value, arena* pool)
{
    if (value >= static_cast<unsigned long long>(lasting_high)) {
        char buf[32];
        return shared_text::from_ascii(buf, std::to_chars(buf, buf + sizeof buf, value).ptr, pool);
    }
    return number_text(static_cast<long long>(value));
}

storage::shared_text storage::number_text(double value, int precision, arena* pool)
{
    // std::to_chars with a precision writes exactly what printf "%.*g" writes in the C locale.
    char buf[64];
    return shared_text::from_ascii(buf, number_chars(buf, buf + sizeof buf, value, precision), pool);
}

storage::shared_text storage::own_text(std::wstring_view text) const
{
    arena* const pool = building_pool();
    if (pool == nullptr || text.empty())
        return shared_text(text);
    wchar_t* chars;
    shared_text t(*pool, text.size(), chars);
    std::copy(text.begin(), text.end(), chars);
    return t;
}

storage& storage::put_child(std::wstring_view name)
{
    return append(this, lasting_text(name), shared_text());
}

void storage::put(std::wstring_view name, std::wstring_view value, bool force)
{
    if (value.empty() && !force)
        return;
    // A text that is the form of a small integer takes the lasting text of that form.
    if (!value.empty() && value.size() <= 4 && (value[0] != L'0' || value.size() == 1)) {
        long long v = 0;
        bool digits = true;
        for (wchar_t c : value) {
            digits = digits && c >= L'0' && c <= L'9';
            v = v * 10 + (c - L'0');
        }
        if (digits && v < lasting_high) {
            append(this, lasting_text(name), number_text(v));
            return;
        }
    }
    append(this, lasting_text(name), own_text(value));
}

void storage::put(std::wstring_view name, const bytes& value, bool force)
{
    if (value.empty() && !force)
        return;
    storage& child = put_child(name);
    wchar_t* chars;
    child.value_ = shared_text(value.size(), chars);
    std::copy(value.begin(), value.end(), chars);
    child.set_binary(true);
}

void storage::set_name(std::wstring name)
{
    name_ = shared_text(name);
    renamed();
}

void storage::renamed()
{
    storage* holder = parent();
    if (holder == nullptr || holder->first_ == nullptr)
        return;
    holder->first_->marked = false;
    holder->first_->names |= name_bit(name_view());
}

template <class Self>
auto storage::find_in(Self& self, std::wstring_view name) -> decltype(self.begin())
{
    using iter = decltype(self.begin());
    if (self.first_ == nullptr)
        return self.end();
    // With right marks only the first child of each name is a match, so the search may start
    // anywhere: at the one after the last found, as fields are read in the order they were saved.
    block* const first = self.first_;
    const std::uint32_t total = first->total;
    const bool marked = first->marked;
    std::uint32_t start = first->hint.load(std::memory_order_relaxed);
    auto match = [&](const storage& item) { return item.first_of_name() && same_name(item.name_view(), name); };
    if (marked && total >= 4 && start < first->count) {
        storage* item = first->items() + start;
        if (match(*item)) {
            first->hint.store(static_cast<std::uint16_t>(start + 1), std::memory_order_relaxed);
            iter it(first);
            it.item_ = item;
            return it;
        }
    }
    if ((first->names & name_bit(name)) == 0)
        return self.end();
    if (!marked || total < 4) {
        for (auto it = self.begin(); it != self.end(); ++it)
            if (same_name(it->name_view(), name))
                return it;
        return self.end();
    }
    if (start >= total)
        start = 0;
    block* from = first;
    std::uint32_t skip = start;
    while (skip >= from->count) {
        skip -= from->count;
        from = from->next;
    }
    auto found = [&](block* b, std::uint32_t i, std::uint32_t index) {
        first->hint.store(index + 1 <= 0xFFFF ? static_cast<std::uint16_t>(index + 1) : 0, std::memory_order_relaxed);
        iter it(b);
        it.item_ = b->items() + i;
        return it;
    };
    std::uint32_t index = start;
    for (block* b = from; b != nullptr; b = b->next, skip = 0)
        for (std::uint32_t i = skip; i < b->count; ++i, ++index)
            if (match(b->items()[i]))
                return found(b, i, index);
    index = 0;
    for (block* b = first; index < start; b = b->next)
        for (std::uint32_t i = 0; i < b->count && index < start; ++i, ++index)
            if (match(b->items()[i]))
                return found(b, i, index);
    return self.end();
}

storage::iterator storage::find(std::wstring_view name)
{
    return find_in(*this, name);
}

storage::const_iterator storage::find(std::wstring_view name) const
{
    return find_in(*this, name);
}

bool storage::find(std::wstring_view name, bool required, const_iterator& out) const
{
    out = find(name);
    if (out != end())
        return true;
    if (required)
        throw no_child(*this, std::wstring(name));
    return false;
}

storage& storage::get_child(std::wstring_view name)
{
    auto it = find(name);
    if (it == end())
        throw no_child(*this, std::wstring(name));
    return *it;
}

const storage& storage::get_child(std::wstring_view name) const
{
    auto it = find(name);
    if (it == end())
        throw no_child(*this, std::wstring(name));
    return *it;
}

std::wstring storage::full_name() const
{
    std::vector<const storage*> chain;
    for (const storage* node = this; node != nullptr; node = node->parent())
        chain.push_back(node);
    std::wstring out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin())
            out.push_back(PATH_DELIM);
        out += (*it)->name();
    }
    return out;
}

void storage::get(const_iterator child, bytes& out)
{
    const std::wstring_view text = child->value_view();
    out.resize(text.size());
    const wchar_t* from = text.data();
    std::uint8_t* to = out.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        to[i] = static_cast<std::uint8_t>(from[i] & 0xFF);
}

std::wstring storage::to_text(bool value)
{
    return value ? L"1" : L"0";
}

std::wstring storage::to_text(long long value)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return widen(buf, r.ptr);
}

std::wstring storage::to_text(unsigned long long value)
{
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return widen(buf, r.ptr);
}

std::wstring storage::to_text(double value, int precision)
{
    // std::to_chars with a precision writes exactly what printf "%.*g" writes in the C locale.
    char buf[64];
    return widen(buf, number_chars(buf, buf + sizeof buf, value, precision));
}

bool storage::bool_cast(const storage& node)
{
    const std::wstring_view t = node.value_view();
    if (!t.empty() && (t.back() == L'0' || t.back() == L'1')) {
        const bool result = t.back() == L'1';
        std::size_t i = 0;
        const std::size_t n = t.size() - 1;
        if (n > 0 && (t[0] == L'+' || (t[0] == L'-' && !result)))
            i = 1;
        while (i < n && t[i] == L'0')
            ++i;
        if (i == n)
            return result;
    }
    throw cast_error(node, common::message_text(common::msg::boolean_value));
}

std::uint64_t storage::bits_cast(const storage& node, std::size_t count)
{
    const std::wstring_view t = node.value_view();
    const std::size_t n = std::min(count, t.size());
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (t[i] != L'0' && t[i] != L'1')
            throw cast_error(node, L"строкой из знаков 0 и 1");
        bits = bits << 1 | (t[i] == L'1' ? 1u : 0u);
    }
    return bits;
}

void storage::tag_error(const storage& node, const std::vector<const wchar_t*>& tags)
{
    std::wstring kind = L"одним из значений:";
    for (std::size_t i = 0; i < tags.size(); ++i)
        kind += (i ? L", " : L" ") + std::wstring(tags[i]);
    throw cast_error(node, kind);
}

std::int64_t storage::int_cast(const storage& node)
{
    bool negative;
    std::uint64_t magnitude;
    if (parse_integer(node.value_view(), negative, magnitude)) {
        constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (!negative && magnitude <= limit)
            return static_cast<std::int64_t>(magnitude);
        if (negative && magnitude <= limit + 1)
            return static_cast<std::int64_t>(0 - magnitude);
    }
    throw cast_error(node, common::message_text(common::msg::integer_value));
}

std::uint64_t storage::uint_cast(const storage& node)
{
    bool negative;
    std::uint64_t magnitude;
    if (parse_integer(node.value_view(), negative, magnitude))
        return negative ? 0 - magnitude : magnitude;
    throw cast_error(node, common::message_text(common::msg::unsigned_value));
}

double storage::float_cast(const storage& node)
{
    const std::wstring_view value = node.value_view();
    char small[64];
    std::string large;
    char* buf = small;
    if (value.size() > sizeof small) {
        large.resize(value.size());
        buf = large.data();
    }
    if (!value.empty() && ascii(value, buf)) {
        char* const text_end = buf + value.size();
        if (char* comma = std::find(buf, text_end, ','); comma != text_end)
            *comma = '.';
        const char last = text_end[-1];
        if (last != '+' && last != '-' && last != 'e' && last != 'E') {
            const char* begin = buf;
            const char* end = text_end;
            bool plus = false;
            if (*begin == '+') {
                plus = true;
                ++begin;
            }
            if (begin != end && !(plus && *begin == '-')) {
                double value = 0;
                if (nan_with_bits(begin, end, value))
                    return value;
                auto r = std::from_chars(begin, end, value, std::chars_format::general);
                if (r.ec == std::errc() && r.ptr == end)
                    return value;
            }
        }
    }
    throw cast_error(node, common::message_text(common::msg::real_value));
}

} // namespace s11n
