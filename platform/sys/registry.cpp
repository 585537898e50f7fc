#include "platform/sys/registry.hpp"

#include "platform/sys/serial_port.hpp"
#include "platform/sys/unique_file.hpp"
#include "platform/sys/utf8.hpp"

#include <expat.h>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <utility>

namespace platform::sys {

namespace {

const char* const store_name = "registry.xml";
constexpr int store_version = 1;
constexpr std::size_t max_depth = 512; // levels of keys below a root, as Windows allows

struct key_node {
    std::wstring name;
    std::vector<reg_value> values;
    std::vector<key_node> keys;
};

// The roots kept in the file, in the order they are written.
constexpr std::array stored_roots{reg_root::current_user, reg_root::classes_root, reg_root::users};

struct store {
    std::array<key_node, 3> roots;

    key_node& root(reg_root r)
    {
        return roots[std::find(stored_roots.begin(), stored_roots.end(), r) - stored_roots.begin()];
    }
};

const wchar_t* root_name(reg_root root)
{
    switch (root) {
    case reg_root::classes_root: return L"HKEY_CLASSES_ROOT";
    case reg_root::current_user: return L"HKEY_CURRENT_USER";
    case reg_root::local_machine: return L"HKEY_LOCAL_MACHINE";
    case reg_root::users: return L"HKEY_USERS";
    }
    return L"";
}

// Case folding as the registry compares names: Latin, Latin-1 and Cyrillic letters.
wchar_t fold(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

bool same_name(std::wstring_view a, std::wstring_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return fold(x) == fold(y); });
}

template <class Range>
auto find_named(Range& range, std::wstring_view name)
{
    return std::find_if(range.begin(), range.end(), [&](const auto& item) { return same_name(item.name, name); });
}

std::wstring quoted(const std::filesystem::path& path)
{
    return L"«" + utf8_to_wide(path.string()) + L"»";
}

std::wstring key_text(reg_root root, const std::vector<std::wstring>& path)
{
    std::wstring text = root_name(root);
    for (const auto& part : path)
        text += L"\\" + part;
    return text;
}

[[noreturn]] void fail_not_found(reg_root root, const std::vector<std::wstring>& path)
{
    throw registry_error(ENOENT, L"Раздел реестра «" + key_text(root, path) + L"» не найден.");
}

[[noreturn]] void fail_read_only(reg_root root, const std::vector<std::wstring>& path)
{
    throw registry_error(EACCES, L"Раздел реестра «" + key_text(root, path) + L"» доступен только для чтения.");
}

// Problems of the store file the user is told of, each kind once in a run for each file.
enum class problem { damaged, unreadable, unwritable };

struct problem_notices {
    std::set<std::pair<problem, std::string>> told;
    std::vector<std::wstring> pending;
};

problem_notices& notices()
{
    static problem_notices n;
    return n;
}

void note(problem kind, const std::wstring& text)
{
    auto& n = notices();
    if (n.told.emplace(kind, registry_file().string()).second)
        n.pending.push_back(text);
}

[[noreturn]] void fail_unreadable(int code)
{
    const std::wstring text =
        L"Не удалось прочитать файл настроек " + quoted(registry_file()) + L": " + error_text(code);
    note(problem::unreadable, text + L" Сохранённые настройки не применены.");
    throw registry_error(code, text);
}

std::vector<std::wstring> split_path(std::wstring_view path)
{
    std::vector<std::wstring> parts;
    if (path.empty())
        return parts;
    if (path.back() == L'\\')
        path.remove_suffix(1);
    for (;;) {
        const auto cut = path.find(L'\\');
        auto part = path.substr(0, cut);
        if (part.empty())
            throw registry_error(EINVAL, L"Неверное имя раздела реестра «" + std::wstring(path) + L"».");
        parts.emplace_back(part);
        if (parts.size() > max_depth)
            throw registry_error(EINVAL, L"Слишком глубокая вложенность разделов реестра.");
        if (cut == std::wstring_view::npos)
            break;
        path.remove_prefix(cut + 1);
    }
    return parts;
}

key_node* find_key(key_node& node, const std::vector<std::wstring>& path, std::size_t depth = std::wstring::npos)
{
    key_node* at = &node;
    depth = std::min(depth, path.size());
    for (std::size_t i = 0; i < depth; ++i) {
        auto it = find_named(at->keys, path[i]);
        if (it == at->keys.end())
            return nullptr;
        at = &*it;
    }
    return at;
}

// HKEY_LOCAL_MACHINE as the program sees it: only the list of serial ports.
key_node machine_root()
{
    key_node root;
    auto ports = serial_port_names();
    if (ports.empty())
        return root;
    key_node serialcomm{L"SERIALCOMM", {}, {}};
    const auto folder = utf8_to_wide(device_folder().string()) + L"/";
    for (auto& port : ports)
        serialcomm.values.push_back({folder + port, port});
    key_node devicemap{L"DEVICEMAP", {}, {std::move(serialcomm)}};
    root.keys.push_back({L"HARDWARE", {}, {std::move(devicemap)}});
    return root;
}

// ---- the file form ----------------------------------------------------------------------------

bool xml_char(wchar_t c)
{
    const auto u = static_cast<std::uint32_t>(c);
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)
           || (u >= 0x10000 && u <= 0x10FFFF);
}

// attr="text"; a text that XML cannot carry goes as attr-codes="hex hex ...".
void put_attribute(std::string& out, std::string_view attr, std::wstring_view text)
{
    out += ' ';
    out += attr;
    if (!std::all_of(text.begin(), text.end(), xml_char)) {
        out += "-codes=\"";
        char buffer[16];
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::snprintf(buffer, sizeof buffer, i ? " %x" : "%x", static_cast<unsigned>(text[i]));
            out += buffer;
        }
        out += '"';
        return;
    }
    out += "=\"";
    for (char c : wide_to_utf8(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    out += '"';
}

void put_plain_attribute(std::string& out, std::string_view attr, std::string_view text)
{
    out += ' ';
    out += attr;
    out += "=\"";
    out += text;
    out += '"';
}

void write_key(std::string& out, const key_node& key, int depth)
{
    const std::string indent(2 * depth, ' ');
    out += indent + "<key";
    put_attribute(out, "name", key.name);
    if (key.values.empty() && key.keys.empty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (const auto& value : key.values) {
        out += indent + "  <value";
        put_attribute(out, "name", value.name);
        switch (type_of(value.data)) {
        case reg_type::sz:
            put_plain_attribute(out, "type", "sz");
            put_attribute(out, "data", std::get<std::wstring>(value.data));
            break;
        case reg_type::dword:
            put_plain_attribute(out, "type", "dword");
            put_plain_attribute(out, "data", std::to_string(std::get<std::uint32_t>(value.data)));
            break;
        case reg_type::qword:
            put_plain_attribute(out, "type", "qword");
            put_plain_attribute(out, "data", std::to_string(std::get<std::uint64_t>(value.data)));
            break;
        case reg_type::binary: {
            put_plain_attribute(out, "type", "binary");
            std::string hex;
            char buffer[4];
            for (auto byte : std::get<std::vector<std::uint8_t>>(value.data)) {
                std::snprintf(buffer, sizeof buffer, "%02x", byte);
                hex += buffer;
            }
            put_plain_attribute(out, "data", hex);
            break;
        }
        }
        out += "/>\n";
    }
    for (const auto& sub : key.keys)
        write_key(out, sub, depth + 1);
    out += indent + "</key>\n";
}

std::string write_store(store& data)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out += "<registry version=\"" + std::to_string(store_version) + "\">\n";
    for (auto root : stored_roots) {
        auto& node = data.root(root);
        if (node.values.empty() && node.keys.empty())
            continue;
        node.name = root_name(root);
        write_key(out, node, 1);
    }
    out += "</registry>\n";
    return out;
}

// Reads the store file with Expat; any departure from the form above is an error.
class store_reader {
public:
    explicit store_reader(store& data) : data_(data) {}

    // Empty when the file was read; otherwise what is wrong with it.
    std::string read(int fd)
    {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        if (!parser)
            throw registry_error(ENOMEM, error_text(ENOMEM));
        parser_ = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &store_reader::on_start, &store_reader::on_end);
        XML_SetStartDoctypeDeclHandler(parser, &store_reader::on_doctype);
        std::string problem;
        for (;;) {
            char buffer[65536];
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                const int code = errno;
                XML_ParserFree(parser);
                fail_unreadable(code);
            }
            if (XML_Parse(parser, buffer, static_cast<int>(got), got == 0) == XML_STATUS_ERROR) {
                problem = !error_.empty() ? error_ : XML_ErrorString(XML_GetErrorCode(parser));
                problem += ", строка " + std::to_string(XML_GetCurrentLineNumber(parser));
                break;
            }
            if (got == 0)
                break;
        }
        XML_ParserFree(parser);
        return problem;
    }

private:
    static void on_doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        static_cast<store_reader*>(self)->stop("объявление DOCTYPE недопустимо");
    }

    static void on_start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<store_reader*>(self)->start(name, attributes);
    }

    static void on_end(void* self, const XML_Char*)
    {
        auto* reader = static_cast<store_reader*>(self);
        if (--reader->depth_ > 0 && !reader->open_.empty())
            reader->open_.pop_back();
    }

    void stop(std::string why)
    {
        if (error_.empty())
            error_ = std::move(why);
        XML_StopParser(parser_, XML_FALSE);
    }

    static const char* attribute(const XML_Char** attributes, std::string_view name)
    {
        for (auto a = attributes; *a; a += 2)
            if (name == a[0])
                return a[1];
        return nullptr;
    }

    // A text attribute, plain or as codes; nullopt when absent or malformed.
    static std::optional<std::wstring> text_attribute(const XML_Char** attributes, const std::string& name)
    {
        if (const char* plain = attribute(attributes, name))
            return utf8_to_wide(plain);
        const char* codes = attribute(attributes, name + "-codes");
        if (!codes)
            return std::nullopt;
        std::wstring text;
        for (const char* p = codes; *p;) {
            char* end = nullptr;
            errno = 0;
            const unsigned long code = std::strtoul(p, &end, 16);
            if (end == p || errno || code > 0xFFFFFFFFul)
                return std::nullopt;
            text += static_cast<wchar_t>(code);
            p = end;
            if (*p == ' ')
                ++p;
            else if (*p)
                return std::nullopt;
        }
        return text;
    }

    static std::optional<std::uint64_t> number(const char* text, std::uint64_t max)
    {
        if (!text || !*text || std::strspn(text, "0123456789") != std::strlen(text))
            return std::nullopt;
        errno = 0;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text, &end, 10);
        if (errno || value > max)
            return std::nullopt;
        return value;
    }

    static std::optional<std::vector<std::uint8_t>> hex_bytes(const char* text)
    {
        if (!text)
            return std::nullopt;
        const std::string_view hex(text);
        if (hex.size() % 2)
            return std::nullopt;
        std::vector<std::uint8_t> bytes;
        bytes.reserve(hex.size() / 2);
        const auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = digit(hex[i]);
            const int low = digit(hex[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        }
        return bytes;
    }

    void start(std::string_view element, const XML_Char** attributes)
    {
        const int depth = depth_++;
        if (depth == 0) {
            const char* version = attribute(attributes, "version");
            if (element != "registry" || !version)
                return stop("это не файл настроек ordik");
            if (version != std::to_string(store_version))
                return stop("неизвестная версия файла настроек");
            return;
        }
        if (depth == 1) {
            const auto name = text_attribute(attributes, "name");
            const auto root = name ? std::find_if(stored_roots.begin(), stored_roots.end(),
                                                  [&](reg_root r) { return *name == root_name(r); })
                                   : stored_roots.end();
            if (element != "key" || root == stored_roots.end())
                return stop("неизвестный корневой раздел");
            if (std::find(seen_roots_.begin(), seen_roots_.end(), *root) != seen_roots_.end())
                return stop("корневой раздел повторяется");
            seen_roots_.push_back(*root);
            open_.push_back(&data_.root(*root));
            return;
        }
        if (!open_.back())
            return stop("значение не может содержать вложенных элементов");
        if (open_.size() > max_depth)
            return stop("слишком глубокая вложенность");
        key_node& parent = *open_.back();
        const auto name = text_attribute(attributes, "name");
        if (!name)
            return stop("нет имени");
        if (element == "key") {
            if (name->empty() || name->find(L'\\') != std::wstring::npos)
                return stop("неверное имя раздела");
            if (find_named(parent.keys, *name) != parent.keys.end())
                return stop("раздел повторяется");
            parent.keys.push_back({*name, {}, {}});
            open_.push_back(&parent.keys.back());
            return;
        }
        if (element != "value")
            return stop("неизвестный элемент");
        if (find_named(parent.values, *name) != parent.values.end())
            return stop("значение повторяется");
        const char* type = attribute(attributes, "type");
        const std::string_view kind = type ? type : "";
        const char* data = attribute(attributes, "data");
        std::optional<reg_data> value;
        if (kind == "sz") {
            if (auto text = text_attribute(attributes, "data"))
                value = std::move(*text);
        } else if (kind == "dword") {
            if (auto n = number(data, 0xFFFFFFFFu))
                value = static_cast<std::uint32_t>(*n);
        } else if (kind == "qword") {
            if (auto n = number(data, ~std::uint64_t{0}))
                value = *n;
        } else if (kind == "binary") {
            if (auto bytes = hex_bytes(data))
                value = std::move(*bytes);
        } else {
            return stop("неизвестный тип значения");
        }
        if (!value)
            return stop("неверные данные значения");
        parent.values.push_back({*name, std::move(*value)});
        open_.push_back(nullptr);
    }

    store& data_;
    XML_Parser parser_ = nullptr;
    int depth_ = 0;
    std::vector<key_node*> open_; // one per element below the root element; null for a value
    std::vector<reg_root> seen_roots_;
    std::string error_;
};

// ---- the file on disk ---------------------------------------------------------------------------

// The settings folder, opened and locked against other writers while it lives.
class locked_dir {
public:
    locked_dir()
    {
        const auto dir = config_dir();
        std::error_code ignored;
        std::filesystem::create_directories(dir.parent_path(), ignored);
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            fail(errno);
        fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            fail(errno);
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~locked_dir() { ::close(fd_); }
    locked_dir(const locked_dir&) = delete;
    locked_dir& operator=(const locked_dir&) = delete;

    int fd() const { return fd_; }

    [[noreturn]] static void fail(int code)
    {
        const std::wstring text =
            L"Не удалось записать файл настроек " + quoted(registry_file()) + L": " + error_text(code);
        note(problem::unwritable, text + L" Изменения настроек не сохраняются.");
        throw registry_error(code, text);
    }

private:
    int fd_ = -1;
};

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Renames a damaged store aside (unless another process already did) and reports it.
[[noreturn]] void set_aside(const std::string& problem, const struct stat& seen, const locked_dir* held)
{
    std::optional<locked_dir> own;
    if (!held)
        held = &own.emplace();
    const auto file = registry_file();
    const std::wstring head = L"Файл настроек " + quoted(file) + L" повреждён (" + utf8_to_wide(problem) + L")";
    struct stat now {};
    if (::stat(file.c_str(), &now) != 0 || now.st_dev != seen.st_dev || now.st_ino != seen.st_ino) {
        const std::wstring text = head + L"; его уже отложил другой процесс, настройки начаты заново.";
        note(problem::damaged, text);
        throw registry_error(EBADMSG, text);
    }
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        std::string suffix = ".damaged-" + timestamp();
        if (n > 1) {
            suffix += '-';
            suffix += std::to_string(n);
        }
        aside = file;
        aside += suffix;
        struct stat other {};
        if (::lstat(aside.c_str(), &other) != 0)
            break;
    }
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        const int code = errno;
        const std::wstring text = head + L"; отложить его не удалось: " + error_text(code);
        note(problem::damaged, text);
        throw registry_error(code, text);
    }
    ::fsync(held->fd());
    const std::wstring text = head + L"; он переименован в " + quoted(aside.filename()) + L", настройки начаты заново.";
    note(problem::damaged, text);
    throw registry_error(EBADMSG, text);
}

store load_store(const locked_dir* held = nullptr)
{
    store data;
    const auto file = registry_file();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) // no store yet; a write tells what is wrong
            return data;
        fail_unreadable(errno);
    }
    struct stat seen {};
    ::fstat(fd, &seen);
    std::string problem;
    try {
        problem = store_reader(data).read(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    if (!problem.empty())
        set_aside(problem, seen, held);
    return data;
}

void write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            throw errno ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

// Removes what writes killed half-way left behind; the lock keeps every other writer out.
void remove_stale_temps(const locked_dir& dir)
{
    const int fd = ::dup(dir.fd());
    if (fd < 0)
        return;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return;
    }
    ::rewinddir(listing);
    const std::string_view prefix = store_name, suffix = ".tmp";
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + 1 + 6 + suffix.size() && name.starts_with(prefix)
            && name[prefix.size()] == '.' && name.ends_with(suffix))
            stale.emplace_back(name);
    }
    ::closedir(listing);
    for (const auto& name : stale)
        ::unlinkat(dir.fd(), name.c_str(), 0);
}

// Writes the whole store to a new file of a name of its own and renames it over the old one.
void save_store(const locked_dir& dir, store& data)
{
    const std::string text = write_store(data);
    remove_stale_temps(dir);
    std::string temp;
    const int fd = create_unique(dir.fd(), std::string(store_name) + ".", ".tmp", 0600, temp);
    if (fd < 0)
        locked_dir::fail(errno);
    int code = 0;
    try {
        write_all(fd, text);
        if (::fsync(fd) != 0)
            code = errno;
    } catch (int error) {
        code = error;
    }
    if (::close(fd) != 0 && !code)
        code = errno;
    if (!code && ::renameat(dir.fd(), temp.c_str(), dir.fd(), store_name) != 0)
        code = errno;
    if (code) {
        ::unlinkat(dir.fd(), temp.c_str(), 0);
        locked_dir::fail(code);
    }
    ::fsync(dir.fd());
}

// Applies a change to the stored roots under the lock; writes when change returns true.
template <class Change>
auto modify(Change change)
{
    locked_dir dir;
    store data = load_store(&dir);
    auto result = change(data);
    if (result)
        save_store(dir, data);
    return result;
}

template <class Read>
auto inspect(reg_root root, Read read)
{
    if (root == reg_root::local_machine) {
        key_node machine = machine_root();
        return read(machine);
    }
    store data = load_store();
    return read(data.root(root));
}

std::vector<std::wstring> joined(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b)
{
    std::vector<std::wstring> all = a;
    all.insert(all.end(), b.begin(), b.end());
    if (all.size() > max_depth)
        throw registry_error(EINVAL, L"Слишком глубокая вложенность разделов реестра.");
    return all;
}

} // namespace

reg_type type_of(const reg_data& data)
{
    switch (data.index()) {
    case 0: return reg_type::sz;
    case 1: return reg_type::dword;
    case 2: return reg_type::qword;
    default: return reg_type::binary;
    }
}

std::filesystem::path config_dir()
{
    if (const char* dir = std::getenv("ORDIK_CONFIG_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "ordik";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* user = ::getpwuid(::getuid()))
            home = user->pw_dir;
    }
    return std::filesystem::path(home ? home : "/tmp") / ".config" / "ordik";
}

std::filesystem::path registry_file()
{
    return config_dir() / store_name;
}

std::vector<std::wstring> take_settings_problems()
{
    return std::exchange(notices().pending, {});
}

std::optional<reg_key> reg_key::open(reg_root root, std::wstring_view path)
{
    return reg_key(root).open_subkey(path);
}

reg_key reg_key::create(reg_root root, std::wstring_view path)
{
    return reg_key(root).create_subkey(path);
}

bool reg_key::exists(reg_root root, std::wstring_view path)
{
    return open(root, path).has_value();
}

bool reg_key::remove(reg_root root, std::wstring_view path)
{
    return reg_key(root).remove_subkey(path);
}

std::wstring reg_key::path() const
{
    std::wstring text;
    for (const auto& part : path_)
        text += (text.empty() ? L"" : L"\\") + part;
    return text;
}

std::optional<reg_key> reg_key::open_subkey(std::wstring_view path) const
{
    auto full = joined(path_, split_path(path));
    if (!inspect(root_, [&](key_node& root) { return find_key(root, full) != nullptr; }))
        return std::nullopt;
    return reg_key(root_, std::move(full));
}

reg_key reg_key::create_subkey(std::wstring_view path) const
{
    auto full = joined(path_, split_path(path));
    if (root_ == reg_root::local_machine) {
        if (auto key = open_subkey(path))
            return *key;
        fail_read_only(root_, full);
    }
    modify([&](store& data) {
        key_node* at = &data.root(root_);
        bool created = false;
        for (const auto& part : full) {
            auto it = find_named(at->keys, part);
            if (it == at->keys.end()) {
                at->keys.push_back({part, {}, {}});
                at = &at->keys.back();
                created = true;
            } else {
                at = &*it;
            }
        }
        return created;
    });
    return reg_key(root_, std::move(full));
}

bool reg_key::remove_subkey(std::wstring_view path) const
{
    auto full = joined(path_, split_path(path));
    if (full.empty())
        throw registry_error(EINVAL,
                             L"Корневой раздел реестра " + std::wstring(root_name(root_)) + L" удалить нельзя.");
    if (root_ == reg_root::local_machine) {
        if (!open_subkey(path))
            return false;
        fail_read_only(root_, full);
    }
    return modify([&](store& data) {
        key_node* parent = find_key(data.root(root_), full, full.size() - 1);
        if (!parent)
            return false;
        auto it = find_named(parent->keys, full.back());
        if (it == parent->keys.end())
            return false;
        parent->keys.erase(it);
        return true;
    });
}

std::vector<reg_value> reg_key::values() const
{
    return inspect(root_, [&](key_node& root) {
        const key_node* key = find_key(root, path_);
        if (!key)
            fail_not_found(root_, path_);
        return key->values;
    });
}

std::vector<std::wstring> reg_key::subkey_names() const
{
    return inspect(root_, [&](key_node& root) {
        const key_node* key = find_key(root, path_);
        if (!key)
            fail_not_found(root_, path_);
        std::vector<std::wstring> names;
        for (const auto& sub : key->keys)
            names.push_back(sub.name);
        return names;
    });
}

std::optional<reg_data> reg_key::value(std::wstring_view name) const
{
    return inspect(root_, [&](key_node& root) -> std::optional<reg_data> {
        key_node* key = find_key(root, path_);
        if (!key)
            fail_not_found(root_, path_);
        auto it = find_named(key->values, name);
        if (it == key->values.end())
            return std::nullopt;
        return it->data;
    });
}

namespace {

template <class T>
std::optional<T> typed(std::optional<reg_data> data)
{
    if (!data || !std::holds_alternative<T>(*data))
        return std::nullopt;
    return std::get<T>(std::move(*data));
}

} // namespace

std::optional<std::uint32_t> reg_key::get_dword(std::wstring_view name) const
{
    return typed<std::uint32_t>(value(name));
}

std::optional<std::uint64_t> reg_key::get_qword(std::wstring_view name) const
{
    return typed<std::uint64_t>(value(name));
}

std::optional<std::wstring> reg_key::get_string(std::wstring_view name) const
{
    return typed<std::wstring>(value(name));
}

std::optional<std::vector<std::uint8_t>> reg_key::get_binary(std::wstring_view name) const
{
    return typed<std::vector<std::uint8_t>>(value(name));
}

void reg_key::set_value(std::wstring_view name, reg_data data) const
{
    const reg_value value{std::wstring(name), std::move(data)};
    set_values(std::span(&value, 1));
}

void reg_key::set_values(std::span<const reg_value> values) const
{
    if (root_ == reg_root::local_machine)
        fail_read_only(root_, path_);
    modify([&](store& data) {
        key_node* key = find_key(data.root(root_), path_);
        if (!key)
            fail_not_found(root_, path_);
        for (const auto& value : values) {
            auto it = find_named(key->values, value.name);
            if (it == key->values.end())
                key->values.push_back(value);
            else
                it->data = value.data;
        }
        return !values.empty();
    });
}

bool reg_key::remove_value(std::wstring_view name) const
{
    if (root_ == reg_root::local_machine)
        fail_read_only(root_, path_);
    return modify([&](store& data) {
        key_node* key = find_key(data.root(root_), path_);
        if (!key)
            fail_not_found(root_, path_);
        auto it = find_named(key->values, name);
        if (it == key->values.end())
            return false;
        key->values.erase(it);
        return true;
    });
}

} // namespace platform::sys
