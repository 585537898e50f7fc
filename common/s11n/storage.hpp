#pragma once
// A named tree of texts: the in-memory form of configuration files, INI files and registry keys.

#include "common/exception.hpp"

#include <atomic>
#include <bitset>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

template <class X, class Traits>
class tagged_enum;

bool tag_equal(std::wstring_view a, const wchar_t* b);

namespace s11n {

namespace xml {
class tree_builder;
class writer;
} // namespace xml

namespace detail {

template <class T>
concept number =
    std::is_arithmetic_v<T> && !std::is_same_v<
        T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

} // namespace detail

class storage {
    // Memory handed out in large pieces for the blocks and texts of a tree read from a file, so
    // that reading makes few allocations and dropping the tree frees few. It lasts while any
    // block or text taken from it does, wherever the nodes went since (see storage.cpp).
    class arena;

    // Children live in a chain of blocks that are never moved or resized, so a child keeps its
    // address until clear(); a new block holds as many children as there were before it
    // (from 4 to 256).
    struct block {
        block* next;
        block* last; // kept by the first block only
        arena* pool; // where the block was taken from; nullptr for the heap
        std::uint32_t count;
        std::uint32_t capacity;
        // The first block's: the name bits of every child (see name_bit), so that a search for a
        // name no child has mostly ends at once; the number of children; where the last search by
        // name stopped; whether each child's "first of its name" mark is right (as the reader sets
        // them, and appending keeps them while a new name's bit is clear, until a child is renamed).
        // With right marks a search may start anywhere, and it starts after the last one found,
        // so that reading a unit's fields in their saved order finds each one at once.
        std::uint64_t names;
        std::uint32_t total;
        std::atomic<std::uint16_t> hint;
        bool marked;

        storage* items() { return reinterpret_cast<storage*>(this + 1); }
    };

    // An immutable text shared by the nodes that carry it: a document repeats few names and
    // values. Counted without atomics: a tree and its copies belong to one thread. Lasting texts
    // (names and small numbers, made once for the program) are not counted and so are shared
    // by all threads. A text holds its characters beside its counter (in the arena for a tree
    // read from a file) and makes its string form only when one is asked for (conversions and
    // the writer read the characters).
    class shared_text {
    public:
        shared_text() = default;
        // A text of its own: one allocation holds the counter and the characters.
        explicit shared_text(std::wstring_view text) : rep_(text.empty() ? nullptr : make(1, text)) {}
        // A text of size characters of its own; the caller fills chars before sharing it.
        shared_text(std::size_t size, wchar_t*& chars);
        // A text of size characters kept in the arena; the caller fills chars before sharing it.
        shared_text(arena& pool, std::size_t size, wchar_t*& chars);
        shared_text(const shared_text& other) noexcept : rep_(other.rep_)
        {
            if (rep_ != nullptr && rep_->refs != lasting)
                ++rep_->refs;
        }
        shared_text(shared_text&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
        shared_text& operator=(shared_text other) noexcept
        {
            std::swap(rep_, other.rep_);
            return *this;
        }
        ~shared_text()
        {
            if (rep_ != nullptr && rep_->refs != lasting && --rep_->refs == 0)
                release(rep_);
        }

        const std::wstring& get() const
        {
            if (rep_ == nullptr)
                return none;
            if (const std::wstring* whole = rep_->whole.load(std::memory_order_acquire))
                return *whole;
            return make_whole(*rep_);
        }
        std::wstring_view view() const
        {
            return rep_ != nullptr ? std::wstring_view(rep_->chars(), rep_->size) : std::wstring_view();
        }
        // Whether both carry the same text object (then their texts are equal).
        bool same(const shared_text& other) const { return rep_ == other.rep_; }

        // The lasting text equal to text (nullptr for an empty one); callers keep it forever.
        static shared_text make_lasting(std::wstring_view text)
        {
            shared_text t;
            if (!text.empty())
                t.rep_ = make(lasting, text);
            return t;
        }
        // A text of its own of the ASCII characters [begin, end); in the arena where given.
        static shared_text from_ascii(const char* begin, const char* end, arena* pool = nullptr);

    private:
        // The reader keeps texts it made in a cache that does not count as a holder.
        friend class xml::tree_builder;

        static inline const std::wstring none{};
        static constexpr std::size_t lasting = ~std::size_t(0);

        // The characters follow the record in the same allocation (or arena piece).
        struct rep {
            std::size_t refs;
            arena* pool; // nullptr for the heap
            std::size_t size;
            // The string form, made on the first call of get().
            std::atomic<const std::wstring*> whole{nullptr};

            const wchar_t* chars() const { return reinterpret_cast<const wchar_t*>(this + 1); }
        };
        static rep* make(std::size_t refs, std::size_t size, wchar_t*& chars);
        static rep* make(std::size_t refs, std::wstring_view text);
        static const std::wstring& make_whole(const rep& r);
        static void release(rep* r) noexcept;
        rep* rep_ = nullptr;
    };

public:
    // Forward iterator over the children in order; stays valid while children are added.
    template <bool Const>
    class basic_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = storage;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const storage*, storage*>;
        using reference = std::conditional_t<Const, const storage&, storage&>;

        basic_iterator() = default;
        basic_iterator(const basic_iterator&) = default;
        basic_iterator& operator=(const basic_iterator&) = default;
        template <bool Other>
        basic_iterator(const basic_iterator<Other>& other) requires(Const && !Other)
            : block_(other.block_), item_(other.item_)
        {}

        reference operator*() const { return *item_; }
        pointer operator->() const { return item_; }

        basic_iterator& operator++()
        {
            if (++item_ == block_->items() + block_->count) {
                block_ = block_->next;
                item_ = block_ != nullptr ? block_->items() : nullptr;
            }
            return *this;
        }
        basic_iterator operator++(int)
        {
            basic_iterator old = *this;
            ++*this;
            return old;
        }

        friend bool operator==(const basic_iterator& a, const basic_iterator& b) { return a.item_ == b.item_; }

    private:
        friend class storage;
        friend class basic_iterator<true>;

        explicit basic_iterator(block* b) : block_(b), item_(b != nullptr ? b->items() : nullptr) {}

        block* block_ = nullptr;
        pointer item_ = nullptr;
    };

    using iterator = basic_iterator<false>;
    using const_iterator = basic_iterator<true>;
    using bytes = std::vector<std::uint8_t>;

    static const wchar_t PATH_DELIM;

    // A required child is missing; child_name is its full name.
    class no_child : public exception {
    public:
        no_child(const storage& node, const std::wstring& name);
        std::wstring child_name;
    };

    // A value text that does not convert to the type asked for.
    class cast_error : public exception {
    public:
        cast_error(const storage& node, const std::wstring& kind);
        // The same failure with `lead` (what the user knows the value by) before its text.
        cast_error(const std::wstring& lead, const cast_error& e);
    };

    storage() = default;
    storage(storage* parent, std::wstring name, std::wstring value = {});
    // A copy or a moved node stands alone at the top (its source's parent may not outlive it);
    // the links inside the copied tree name their new holders.
    storage(const storage& other);
    storage(storage&& other) noexcept;
    // Assignment keeps this node's own place (parent link) in its tree.
    storage& operator=(const storage& other);
    storage& operator=(storage&& other) noexcept;
    ~storage()
    {
        if (first_ != nullptr)
            free_blocks(nullptr);
    }

    const std::wstring& name() const { return name_.get(); }
    void set_name(std::wstring name);
    const std::wstring& value() const { return value_.get(); }
    // The same texts without making a string of them (a tree read from a file keeps its values
    // as characters until one is asked for as a string).
    std::wstring_view name_view() const { return name_.view(); }
    std::wstring_view value_view() const { return value_.view(); }
    void set_value(std::wstring value) { value_ = shared_text(value); }
    bool is_binary() const { return (link_ & 1) != 0; }
    // Marks the value as raw bytes (one per character), as the byte-vector put does.
    void set_binary(bool binary) { link_ = (link_ & ~std::uintptr_t(1)) | std::uintptr_t(binary); }
    storage* parent() const { return reinterpret_cast<storage*>(link_ & ~marks); }

    // A first block reserved and not filled yet holds no child.
    iterator begin() { return iterator(first_ != nullptr && first_->count != 0 ? first_ : nullptr); }
    iterator end() { return {}; }
    const_iterator begin() const { return const_iterator(first_ != nullptr && first_->count != 0 ? first_ : nullptr); }
    const_iterator end() const { return {}; }
    std::size_t size() const { return first_ != nullptr ? first_->total : 0; }
    bool empty() const { return size() == 0; }
    // Removes all children; name, value and the binary mark stay.
    void clear() noexcept;

    // Appends a child (names may repeat); the reference stays valid while more are added.
    storage& put_child(std::wstring_view name);
    // Room for the first n children in one piece, when there are none yet.
    void reserve_children(std::size_t n) { reserve(n, building_pool()); }
    // The children appended from here on, and theirs, are kept in memory handed out in large
    // pieces and freed with the tree: for a tree built whole and dropped whole, as a document
    // saved. Only while the node has no children.
    void build_in_pieces();

    // Appends a text child unless the text is empty and force is false.
    void put(std::wstring_view name, std::wstring_view value, bool force = false);
    // Appends a binary child, one character per byte, unless empty and force is false.
    void put(std::wstring_view name, const bytes& value, bool force = false);
    // Appends the text form of a number: decimal integers, bool "1"/"0",
    // float "%.9g", double "%.17g"; a NaN other than the quiet one as "nan(0x<its fraction bits>)".
    template <detail::number T>
    void put(std::wstring_view name, T value)
    {
        storage& child = put_child(name);
        arena* const pool = building_pool();
        if constexpr (std::is_same_v<T, bool>)
            child.value_ = number_text(value ? 1LL : 0LL);
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            child.value_ = number_text(static_cast<long long>(value), pool);
        else if constexpr (std::is_integral_v<T>)
            child.value_ = number_text(static_cast<unsigned long long>(value), pool);
        else
            child.value_ = number_text(static_cast<double>(value), std::is_same_v<T, float> ? 9 : 17, pool);
    }

    // Appends the tag of a tagged enumeration; std::out_of_range (nothing appended) for a
    // value missing from its table.
    template <class X, class Traits>
    void put(std::wstring_view name, const tagged_enum<X, Traits>& value)
    {
        shared_text tag = lasting_text(value.record().tag);
        put_child(name).value_ = std::move(tag);
    }

    iterator find(std::wstring_view name);
    const_iterator find(std::wstring_view name) const;
    // The first child of that name in out; false when there is none (no_child when required).
    bool find(std::wstring_view name, bool required, const_iterator& out) const;
    storage& get_child(std::wstring_view name);
    const storage& get_child(std::wstring_view name) const;

    // Names from the root down to this node, joined by PATH_DELIM.
    std::wstring full_name() const;

    // Reads the first child of that name into out. False (out unchanged) when it is missing,
    // no_child when it is required; cast_error when its text does not convert.
    template <class T>
    bool get(std::wstring_view name, T& out, bool required = false) const
    {
        const_iterator it;
        if (!find(name, required, it))
            return false;
        get(it, out);
        return true;
    }

    // Converts the value of one child.
    static void get(const_iterator child, std::wstring& out) { out.assign(child->value_view()); }
    static void get(const_iterator child, bytes& out);
    // The row whose tag equals the text ignoring ASCII case; cast_error listing the tags when
    // none does.
    template <class X, class Traits>
    static void get(const_iterator child, tagged_enum<X, Traits>& out)
    {
        using value = tagged_enum<X, Traits>;
        for (auto p = value::table().first; p != value::table().second; ++p)
            if (tag_equal(child->value_view(), p->record.tag)) {
                out = value(p->value);
                return;
            }
        std::vector<const wchar_t*> tags;
        for (auto p = value::table().first; p != value::table().second; ++p)
            tags.push_back(p->record.tag);
        tag_error(*child, tags);
    }
    // Bits as std::bitset writes them, the last character bit 0; a text longer than N is read
    // from its first N characters. cast_error for a character other than 0 and 1.
    template <std::size_t N>
    static void get(const_iterator child, std::bitset<N>& out)
    {
        static_assert(N <= 64);
        out = std::bitset<N>(bits_cast(*child, N));
    }
    template <detail::number T>
    static void get(const_iterator child, T& out)
    {
        if constexpr (std::is_same_v<T, bool>)
            out = bool_cast(*child);
        else if constexpr (std::is_floating_point_v<T>)
            out = static_cast<T>(float_cast(*child));
        else if constexpr (std::is_signed_v<T>)
            out = static_cast<T>(int_cast(*child));
        else
            out = static_cast<T>(uint_cast(*child));
    }

    // cast_error for a text that is none of the tags, naming them all.
    [[noreturn]] static void tag_error(const storage& node, const std::vector<const wchar_t*>& tags);

    // Text forms of the typed values.
    static std::wstring to_text(bool value);
    static std::wstring to_text(long long value);
    static std::wstring to_text(unsigned long long value);
    static std::wstring to_text(double value, int precision);
    template <detail::number T>
    static std::wstring to_text(T value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return to_text(static_cast<bool>(value));
        else if constexpr (std::is_same_v<T, float>)
            return to_text(static_cast<double>(value), 9);
        else if constexpr (std::is_floating_point_v<T>)
            return to_text(static_cast<double>(value), 17);
        else if constexpr (std::is_signed_v<T>)
            return to_text(static_cast<long long>(value));
        else
            return to_text(static_cast<unsigned long long>(value));
    }

private:
    friend class xml::tree_builder;
    friend class xml::writer;

    storage(storage* parent, shared_text name, shared_text value);

    // The lasting text of a child name or an enumeration's tag, or a text of its own for a long
    // or rare one.
    static shared_text lasting_text(std::wstring_view name);
    // The text form of an integer; lasting for the small ones.
    // In the arena where given, unless lasting.
    static shared_text number_text(long long value, arena* pool = nullptr);
    static shared_text number_text(unsigned long long value, arena* pool = nullptr);
    static shared_text number_text(double value, int precision, arena* pool = nullptr);
    // A text of this node's own: in the arena of a tree built in pieces.
    shared_text own_text(std::wstring_view text) const;

    static bool bool_cast(const storage& node);
    static std::int64_t int_cast(const storage& node);
    static std::uint64_t uint_cast(const storage& node);
    static double float_cast(const storage& node);
    static std::uint64_t bits_cast(const storage& node, std::size_t count);

    template <class... Args>
    storage& append(Args&&... args);
    block* new_block(std::size_t capacity, arena* pool = nullptr);
    // One block for the first n children, when there are none yet.
    void reserve(std::size_t n, arena* pool = nullptr);
    // The arena the blocks of a tree built in pieces come from: the node's own blocks', else
    // its parent's; nullptr for the heap.
    arena* building_pool() const;
    // A block with room for one more child, taken from the pool when a new one is needed.
    block* room(arena* pool)
    {
        block* b = first_ != nullptr ? first_->last : nullptr;
        return b != nullptr && b->count < b->capacity ? b : add_block(pool);
    }
    // A new last block, as large as the children so far (within bounds).
    block* add_block(arena* pool);
    void adopt_children();
    // Drops the children and their blocks, all but kept (emptied, nullptr for none).
    void free_blocks(block* kept) noexcept;
    void take_children(storage& other) noexcept;
    // One of 64 bits chosen by the name's length and a few of its characters.
    static std::uint64_t name_bit(std::wstring_view name)
    {
        const std::size_t n = name.size();
        std::uint64_t key = n;
        if (n != 0)
            key ^= std::uint64_t(std::uint32_t(name[0])) << 8 ^ std::uint64_t(std::uint32_t(name[n / 2])) << 29
                   ^ std::uint64_t(std::uint32_t(name[n - 1])) << 42;
        return std::uint64_t(1) << ((key * 0x9E3779B97F4A7C15ull) >> 58);
    }
    // The parent learns that this child's name changed.
    void renamed();
    template <class Self>
    static auto find_in(Self& self, std::wstring_view name) -> decltype(self.begin());

    void link(storage* parent) { link_ = reinterpret_cast<std::uintptr_t>(parent) | (link_ & marks); }
    // Whether no earlier sibling has this node's name.
    bool first_of_name() const { return (link_ & first_mark) != 0; }
    bool names_marked() const { return first_ != nullptr && first_->marked; }
    void set_names_marked(bool marked)
    {
        if (first_ != nullptr)
            first_->marked = marked;
    }

    static constexpr std::uintptr_t first_mark = 2;
    static constexpr std::uintptr_t marks = 3;
    // The parent's address, the binary mark in bit 0 and the "first of its name" mark in bit 1
    // (nodes are aligned to 8).
    std::uintptr_t link_ = 0;
    shared_text name_;
    shared_text value_;
    block* first_ = nullptr;
};

// Pieces are taken one after another and never given back one by one: each block and text taken
// holds the arena, and the last one dropped frees it whole.
class storage::arena {
public:
    arena(const arena&) = delete;
    arena& operator=(const arena&) = delete;

    // A new arena, held once by its maker; one that builds gives the blocks of children
    // appended later too.
    static arena* make(bool builds = false)
    {
        arena* a = new arena;
        a->builds_ = builds;
        return a;
    }
    bool builds() const { return builds_; }
    // Room for bytes (a multiple of 8), holding the arena once more.
    void* take(std::size_t bytes)
    {
        if (bytes > left_)
            grow(bytes);
        void* p = next_;
        next_ += bytes;
        left_ -= bytes;
        ++holds_;
        return p;
    }
    void drop() noexcept
    {
        if (--holds_ == 0)
            delete this;
    }

private:
    struct chunk {
        chunk* next;
        std::size_t size;
    };

    arena() = default;
    ~arena();
    void grow(std::size_t bytes);

    chunk* chunks_ = nullptr;
    char* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t holds_ = 1;
    bool builds_ = false;
};

} // namespace s11n
