/*
 * Stands in for a controller with a file that holds a header and then the controller's memory,
 * address 0 lying right after the header. Each constructor ends in open(), which checks the header
 * and maps the file. Reads copy from the mapping, while writes go through the descriptor and then
 * enlarge the mapping if the file has grown. Reads past the end give zeros and set a flag that
 * check_whole() turns into an error, so it belongs after the reads. Operations that make sense on
 * a live device alone do nothing or throw.
 */
#include "common/comm/datfile.hpp"

#include "common/message_text.hpp"
#include "platform/sys/error_text.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/filesystem/operations.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace comm {

namespace {

namespace io = boost::iostreams;

constexpr char tag[4] = {'e', 'e', 'p', 'r'};

std::string serial_text(unsigned short serial)
{
    // Pads with zeros: 7 becomes "0007". The header has room for exactly four digits.
    return (boost::format("%04u") % serial).str();
}

void check_serial(unsigned short serial)
{
    // The type is unsigned, so the upper bound is the one check needed.
    if (serial > datfile::max_serial)
        throw exception(boost::wformat(L"Неверный серийный номер контроллера: %1% (допустимы номера от 0 до %2%)")
                        % serial % datfile::max_serial);
}

std::uint32_t le32(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // The bytes are taken as unsigned so that values from 0x80 up are not sign-extended. The top
    // one is widened before its shift, since 0x80 << 24 does not fit an int.
    return b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24;
}

void put_le32(char* p, std::uint32_t v)
{
    // Lowest byte first: 0x1234 is stored as 34 12 00 00.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>(v >> 8 * i);
}

// Writes all `len` bytes at `offset`; 0 or the system's error code.
int write_at(int fd, const void* data, std::uint64_t len, std::uint64_t offset)
{
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::pwrite(fd, p, len, static_cast<off_t>(offset));
        if (n < 0) {
            // A signal interrupted the call before anything was written: try again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        len -= static_cast<std::uint64_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return 0;
}

} // namespace

datfile::invalid_format::invalid_format() : exception(common::message_text(common::msg::unknown_file_format))
{}
datfile::read_error::read_error() : exception(common::message_text(common::msg::read_error))
{}
datfile::read_error::read_error(const boost::filesystem::path& file)
    : exception(boost::wformat(L"%1%: файл \"%2%\" короче заголовка FLASH-образа")
                % common::message_text(common::msg::read_error) % platform::sys::utf8_to_wide(file.string()))
{}
datfile::unsupported_operation::unsupported_operation() : exception(common::message_text(common::msg::not_supported))
{}
datfile::write_error::write_error(const boost::filesystem::path& file, int code)
    : exception(boost::wformat(L"%1%: файл \"%2%\": %3%") % common::message_text(common::msg::write_error)
                % platform::sys::utf8_to_wide(file.string()) % platform::sys::error_text(code))
{}
datfile::short_image::short_image(const boost::filesystem::path& file)
    : exception(boost::wformat(L"%1%: файл \"%2%\" короче конфигурации, которую он хранит")
                % common::message_text(common::msg::read_error) % platform::sys::utf8_to_wide(file.string()))
{}

datfile::descriptor::~descriptor()
{
    // As a member of datfile this also closes the file when a constructor throws after opening it.
    if (fd >= 0)
        ::close(fd);
}

boost::filesystem::path datfile::filename(const boost::filesystem::path& dir, unsigned short serial)
{
    // Serial 42 gives eepr0042.dat.
    return dir / (boost::format("%s%04u.dat") % "eepr" % serial).str();
}

datfile::datfile(const boost::filesystem::path& dir, unsigned short serial)
{
    check_serial(serial);
    open(filename(dir, serial));
    // The number in the header must match the one in the name, so a file renamed to another serial
    // is refused.
    if (serial_ != serial)
        throw invalid_format();
}

datfile::datfile(const boost::filesystem::path& file)
{
    open(file);
}

void datfile::open(const boost::filesystem::path& path)
{
    const std::wstring name = platform::sys::utf8_to_wide(path.string());
    // The mapping library's own words about a file it cannot open are English: the system's
    // reason is given instead. A file on a read-only stick or of mode 0444 is still read.
    fd_.fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    writable_ = fd_.fd >= 0;
    if (!writable_)
        fd_.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_.fd < 0)
        throw exception(boost::wformat(L"Не удалось открыть файл \"%1%\": %2%") % name
                        % platform::sys::error_text(errno));
    struct stat st {};
    // A directory can be opened for reading, so a successful open does not yet prove this is a
    // file.
    if (::fstat(fd_.fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw exception(boost::wformat(L"Не удалось открыть файл \"%1%\": это не файл") % name);
    // The header is read from the mapping below without further length checks.
    if (static_cast<std::uint64_t>(st.st_size) < header_size)
        throw read_error(path);
    path_ = path;
    io::mapped_file_params params(path.string());
    params.flags = writable_ ? io::mapped_file::readwrite : io::mapped_file::readonly;
    try {
        file_.open(params);
    } catch (const std::exception&) {
        // The file may open for writing and still refuse a writable mapping; it is then mapped for
        // reading, and write_mem() will refuse to write.
        params.flags = io::mapped_file::readonly;
        try {
            file_.open(params);
        } catch (const std::exception&) {
            throw exception(boost::wformat(L"Не удалось открыть файл \"%1%\"") % name);
        }
        writable_ = false;
    }
    const char* h = file_.const_data();
    const std::uint32_t version = le32(h + 4);
    // Header layout: tag at 0, version at 4, header size at 8, serial as four digits at 12.
    if (std::memcmp(h, tag, 4) != 0 || (version != 1 && version != 2) || le32(h + 8) != header_size
        || !std::all_of(h + 12, h + 16, [](char c) { return c >= '0' && c <= '9'; }))
        throw invalid_format();
    // The digits were checked above, so the conversion cannot fail and gives at most 9999.
    serial_ = static_cast<unsigned short>(std::stoul(std::string(h + 12, 4)));
}

datfile::datfile(const boost::filesystem::path& dir, unsigned short serial, const std::vector<unsigned char>& mod)
    : serial_(serial)
{
    // Both checks come before the file is touched, because O_TRUNC below empties an existing one.
    check_serial(serial);
    if (mod.size() > max_mod_size)
        throw exception(boost::wformat(L"Запись модификации контроллера слишком длинная: %1% байт (не более %2%)")
                        % mod.size() % max_mod_size);
    // Zeroed first, so bytes 16 to 19 and the rest after the modification record are zero in the
    // file.
    char h[header_size] = {};
    std::memcpy(h, tag, 4);
    put_le32(h + 4, 1);
    put_le32(h + 8, header_size);
    std::memcpy(h + 12, serial_text(serial).data(), 4);
    // The record's length takes one byte, and the record itself follows at 21.
    h[20] = static_cast<char>(mod.size());
    std::copy(mod.begin(), mod.end(), h + 21);
    const boost::filesystem::path file = filename(dir, serial);
    {
        // The block closes this descriptor before open() makes its own.
        descriptor created;
        created.fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (created.fd < 0)
            throw write_error(file, errno);
        // A file with a partly written header is removed, not left for a later open to reject.
        if (const int code = write_at(created.fd, h, header_size, 0)) {
            ::unlink(file.c_str());
            throw write_error(file, code);
        }
    }
    // The new file passes the same checks as an existing one, and this sets the path, the mapping
    // and the writable flag.
    open(file);
}

datfile::~datfile() = default;

void datfile::read_mem(unsigned addr, void* buf, unsigned len)
{
    check_term();
    // Reading changes no file: past its end it gives zeros and remembers that.
    const std::uint64_t from = std::uint64_t(header_size) + addr, end = from + len;
    const std::uint64_t size = file_.size();
    // With 100 bytes of memory in the file, reading 20 at address 90 gets 10 from the file and 10
    // zeros. The sums are 64-bit, so a large address does not wrap round.
    const std::uint64_t held = end <= size ? len : from < size ? size - from : 0;
    if (held)
        std::memcpy(buf, file_.const_data() + from, held);
    if (held < len) {
        std::memset(static_cast<char*>(buf) + held, 0, len - held);
        read_past_end_ = true;
    }
}

void datfile::check_whole() const
{
    // Nothing here clears the flag, so one short read makes every later check fail.
    if (read_past_end_)
        throw short_image(path_);
}

void datfile::write_mem(unsigned addr, const void* data, unsigned len)
{
    check_term();
    if (len == 0)
        return;
    if (!writable_)
        throw exception(boost::wformat(L"%1%: файл \"%2%\" открыт только для чтения")
                        % common::message_text(common::msg::write_error) % platform::sys::utf8_to_wide(path_.string()));
    // Written into the mapping, a page the disk has no room for would end the program.
    const std::uint64_t from = std::uint64_t(header_size) + addr, end = from + len;
    if (const int code = write_at(fd_.fd, data, len, from))
        throw write_error(path_, code);
    // The write has already lengthened the file, but the mapping still has its old size.
    if (file_.size() < end) {
        struct stat st {};
        // Resizing sets the file's length as well, so the real size is asked for: a smaller one
        // would cut off the tail.
        const std::uint64_t size = ::fstat(fd_.fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : end;
        file_.resize(static_cast<io::stream_offset>(std::max(size, end)));
    }
}

std::vector<unsigned char> datfile::read_mod()
{
    if (file_.size() < header_size)
        throw read_error();
    const auto* h = reinterpret_cast<const unsigned char*>(file_.const_data());
    // The length byte is read as unsigned, so 200 does not turn negative.
    return {h + 21, h + 21 + h[20]};
}

// The empty methods from here on accept the command and change nothing in the file.
void datfile::set_prog_mode(bool, bool)
{}
void datfile::save_mod()
{}
void datfile::set_korbus()
{}
void datfile::reinit_trends(const void*, unsigned)
{}
void datfile::reinit_cyclo()
{}
void datfile::clear_arch()
{}
void datfile::clear_stat(unsigned)
{}

std::vector<float> datfile::read_analogs(bool)
{
    // An empty list: the file has no measurements to give.
    return {};
}

void datfile::write_time(const timestamp&)
{
    // Unlike the empty methods above, the clock calls throw, so a caller cannot take a missing
    // time for a real one.
    throw unsupported_operation();
}

timestamp datfile::read_time()
{
    throw unsupported_operation();
}

} // namespace comm
