/*
 * Reads configurations from files into devices and writes devices back. read_document() picks a
 * reader by the extension alone: the edition's XML, a FLASH image, or otherwise the importers in
 * turn; the XML way alone returns a path, so the other results are not tied to the file they came
 * from. Output is built completely under a temporary name beside the target, flushed to disk and
 * then renamed over it, so a failure on the way leaves the old file in place. Reading and writing
 * report failures by exceptions, which callers are expected to show.
 */
#include "app/document_file.hpp"

#include "app/editions.hpp"
#include "app/message_text.hpp"

#include "common/read_check.hpp"
#include "common/comm/datfile.hpp"
#include "common/importer.hpp"
#include "common/load_notes.hpp"
#include "common/s11n/xml.hpp"

#include "platform/sys/error_text.hpp"
#include "platform/sys/unique_file.hpp"
#include "platform/sys/utf8.hpp"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/regex.hpp>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

// File names are UTF-8 on the file system side and wide strings elsewhere. wide_path() is the way
// back; using the pair keeps names with Cyrillic letters intact.
std::filesystem::path fs_path(const std::wstring& path)
{
    return fs::path(platform::sys::wide_to_utf8(path));
}

std::wstring wide_path(const std::filesystem::path& path)
{
    return platform::sys::utf8_to_wide(path.string());
}

bool strip_quotes(std::wstring& path)
{
    // The length test keeps a single quote mark from being taken as both the opening and the
    // closing one. A quoted a.dat of seven characters becomes five; two quotes alone become an
    // empty path.
    if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') {
        path = path.substr(1, path.size() - 2);
        return true;
    }
    return false;
}

// Looks at the name and not at the content, so the file need not exist. Case is ignored: "A.DAT"
// is a FLASH image. A name with another extension, or with none, goes to the importers.
file_kind kind_of(const std::wstring& path)
{
    const std::wstring ext = wide_path(fs_path(path).extension());
    if (boost::algorithm::iequals(ext, edition_extension()))
        return file_kind::xml;
    if (boost::algorithm::iequals(ext, L".dat"))
        return file_kind::flash_image;
    return file_kind::imported;
}

namespace {

[[noreturn]] void cannot_open(const std::wstring& path)
{
    throw exception(boost::wformat(message_text(msg::cannot_open_file)) % path);
}

// The error code comes in as a value because building the message can itself change errno.
[[noreturn]] void system_failure(const wchar_t* what, const fs::path& path, int code)
{
    throw s11n::xml::write_error(std::wstring(what) + L" \"" + wide_path(path) + L"\": "
                                 + platform::sys::error_text(code));
}

// A file descriptor closed on every way out.
class file_descriptor {
public:
    explicit file_descriptor(int fd) : fd_(fd) {}
    ~file_descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;
    int get() const { return fd_; }
    // Gives up ownership, after which the destructor does nothing. Needed where the result of
    // close() has to be checked.
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string random_suffix()
{
    static std::mt19937 gen{std::random_device{}()};
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    // sizeof counts the terminating zero, hence 37 - 1 = 36 possible characters. The result can
    // still collide with an existing name, so the caller tries again.
    for (int i = 0; i < 8; ++i)
        s += digits[gen() % (sizeof digits - 1)];
    return s;
}

// Flushes a folder's entries (a rename in it) to the disk; failures are harmless here.
void sync_folder(const fs::path& folder)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Flushes a file that was written through another handle; fsync() works on the file's data
// whichever descriptor wrote it.
void sync_file(const fs::path& file)
{
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        system_failure(L"Ошибка записи файла", file, errno);
    file_descriptor guard(fd);
    if (::fsync(fd) != 0)
        system_failure(L"Ошибка записи файла", file, errno);
}

} // namespace

std::unique_ptr<device> read_xml_document(const std::wstring& path, std::vector<std::wstring>* notes)
{
    std::ifstream in(fs_path(path), std::ios::binary);
    if (!in)
        cannot_open(path);
    s11n::storage root;
    try {
        s11n::xml::read(in, root);
    } catch (const s11n::xml::read_error&) {
        // The parser's own words tell the user nothing: the file is named instead.
        throw exception(boost::wformat(L"Файл \"%s\" не является файлом конфигурации или повреждён") % path);
    }
    // Any well-formed XML gets this far; the root's name tells a configuration from other files.
    // document_text() writes the same name.
    if (root.name() != L"ordik")
        throw exception(boost::wformat(message_text(msg::unknown_config_format)) % root.name());
    const std::wstring type = root.get_child(L"device").value();
    auto dev = device::factory::make(type);
    if (!dev)
        throw exception(boost::wformat(message_text(msg::unknown_device_type)) % type);
    // Declared before load(), which is not told of it: the notes are gathered while this object is
    // alive.
    load_notes gathered;
    dev->load(root);
    if (notes)
        *notes = gathered.texts();
    return dev;
}

std::unique_ptr<device> read_flash_image(const std::wstring& path, process_hook& hook, std::vector<std::wstring>* notes)
{
    const fs::path file = fs_path(path);
    // Held in an optional so that the try block covers the opening alone while the image lives on
    // to the end of the function.
    std::optional<comm::datfile> opened;
    try {
        opened.emplace(boost::filesystem::path(file.string()));
    } catch (const comm::datfile::invalid_format&) {
        throw exception(boost::wformat(L"Файл \"%s\" не является FLASH-образом конфигурации или повреждён") % path);
    }
    comm::datfile& image = *opened;
    // The file chosen is read; a serial number its name holds must be the header's.
    const std::wstring name = wide_path(file.filename());
    boost::wsmatch m;
    // For eepr0042.dat the digits give 42: a header with 42 is accepted, one with 43 refused. A
    // file renamed without this pattern is read under the number in its header.
    if (boost::regex_search(name, m, boost::wregex(L"eepr(\\d{4})")) && std::stoul(m[1].str()) != image.serial())
        throw exception(boost::wformat(L"Файл \"%s\" хранит FLASH-образ контроллера с серийным номером %04u, "
                                       L"а не того, что в его имени")
                        % path % image.serial());
    const auto mod = image.read_mod();
    std::unique_ptr<device> dev;
    // The first prototype that recognises the image's module data wins. It is cloned, so the
    // shared prototype stays as it was.
    for (const auto& proto : device::factory::prototypes())
        if (proto->is_same(mod)) {
            dev = proto->clone();
            break;
        }
    if (!dev)
        throw exception(boost::wformat(message_text(msg::bad_data_source)) % path);
    // The image needs its device and hook before the read begins.
    image.set_dev(dev.get());
    image.set_hook(&hook);
    validated_read(*dev, image);
    // A cut image yields zeros past its end, so a read that went through is no proof that the file
    // is complete.
    image.check_whole();
    if (notes)
        *notes = image.read_notes();
    // Points the exchange parameters at this file, so that a later load, extract or verify in the
    // document finds the same image.
    auto params = dev->params();
    params.set_path(wide_path(file.parent_path()));
    params.set_serial(image.serial());
    // An exchange over the image uses the file opened, whatever its name.
    params.set_image_file(wide_path(file));
    dev->set_params(params);
    return dev;
}

std::unique_ptr<device> read_imported_document(const std::wstring& path, process_hook& hook)
{
    std::ifstream in(fs_path(path), std::ios::binary);
    if (!in)
        cannot_open(path);
    // Each importer reads the file from its start; one that finds the file not of its kind, by
    // giving no device or its error, passes it on. Its error is shown when no importer takes it.
    std::optional<importer::error> refused;
    for (const importer* imp : importer::find_importers(wide_path(fs_path(path).extension()))) {
        // An importer that read to the end leaves the stream in a failed state, in which seekg()
        // would do nothing; the state is therefore cleared first.
        in.clear();
        in.seekg(0);
        try {
            if (auto dev = imp->read_config(in, hook))
                return dev;
        } catch (const importer::error& e) {
            // The first refusal is kept and later ones are dropped. An exception of another type
            // ends the search at once.
            if (!refused)
                refused = e;
        }
    }
    if (refused)
        throw *refused;
    // Reached when no importer took the file and none gave a reason, also when there is no
    // importer for the extension.
    cannot_open(path);
}

// Guards the HTML export against overwriting a configuration. The name is judged first, by the
// program's own extensions and those of the importers; the content is read last, to find a
// configuration stored under an unrelated name.
bool holds_configuration(const std::wstring& path)
{
    if (kind_of(path) != file_kind::imported)
        return true;
    // An older configuration an importer reads, whether or not it exists yet.
    const std::wstring ext = wide_path(fs_path(path).extension());
    if (!ext.empty())
        for (const importer* imp : importer::find_importers({}))
            if (boost::algorithm::iequals(imp->file_ext(), ext))
                return true;
    std::error_code ec;
    // Leaves out folders and pipes; opening a pipe could block. A name that does not exist yet
    // also ends here with false.
    if (!fs::is_regular_file(fs_path(path), ec))
        return false;
    std::ifstream in(fs_path(path), std::ios::binary);
    if (!in)
        return false;
    try {
        s11n::storage root;
        s11n::xml::read(in, root);
        return root.name() == L"ordik";
    } catch (const std::exception&) {
        // Content that does not parse is no configuration, so an ordinary HTML report may be
        // replaced by a new one.
        return false;
    }
}

opened_document read_document(std::wstring path, process_hook& hook)
{
    // Quotes come off before the extension is looked at; with a closing quote after it, ".dat"
    // would not match.
    strip_quotes(path);
    switch (kind_of(path)) {
    case file_kind::xml: {
        opened_document opened;
        opened.dev = read_xml_document(path, &opened.load_notes);
        opened.path = path;
        return opened;
    }
    case file_kind::flash_image: {
        opened_document opened;
        opened.dev = read_flash_image(path, hook, &opened.notes);
        return opened;
    }
    case file_kind::imported: break;
    }
    // The path stays empty, so saving asks for a new name and does not write over the imported
    // file.
    return {read_imported_document(path, hook), {}, {}, {}};
}

namespace {

std::string text_of(const s11n::storage& root)
{
    std::ostringstream text;
    s11n::xml::write(text, root);
    return std::move(text).str();
}

} // namespace

std::string document_text(const device& dev)
{
    s11n::storage root(nullptr, L"ordik");
    root.build_in_pieces();
    dev.save(root);
    return text_of(root);
}

std::string configuration_text(const device& dev)
{
    s11n::storage root(nullptr, L"ordik");
    root.build_in_pieces();
    dev.save(root);
    // The node stays and its content goes, so two devices that differ in exchange parameters alone
    // give the same text. document::differs_from_saved() relies on this.
    if (auto it = root.find(L"params"); it != root.end())
        it->clear();
    return text_of(root);
}

void write_document(const device& dev, const std::wstring& path)
{
    // The text is complete before the file is touched, so a device that fails to save leaves the
    // old file unharmed.
    write_file_atomically(path, document_text(dev));
}

// Writes a temporary file in the target's own folder and renames it over the target. Being in the
// same folder keeps both on one file system, where rename() replaces the name in one step: a
// reader sees the old content or the new, not a mixture.
void write_file_atomically(const std::wstring& path, const std::string& bytes)
{
    // A symbolic link stays: the file it leads to is written.
    fs::path target = fs_path(path);
    for (int depth = 0;; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec)))
            break;
        // Forty links are followed; if the result is still a link, it is taken for a loop.
        if (depth == 40)
            system_failure(L"Ошибка записи файла", fs_path(path), ELOOP);
        const fs::path next = fs::read_symlink(target, ec);
        if (ec)
            system_failure(L"Ошибка записи файла", target, ec.value());
        // A relative link counts from the folder that holds it: /data/a leading to b/c gives
        // /data/b/c.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    const fs::path folder = target.parent_path();
    // An existing file keeps its permissions; a new one gets the usual ones.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    std::string temp_name;
    // The temporary file for an existing target is open to its owner alone until the old
    // permissions are put back below, so private content is not exposed meanwhile. A new file
    // starts from 0666 less the process's umask.
    const int fd = platform::sys::create_unique(AT_FDCWD, (folder / ("." + target.filename().string() + ".")).string(),
                                                ".tmp", exists ? 0600 : 0666, temp_name);
    if (fd < 0)
        system_failure(L"Ошибка записи файла", target, errno);
    const fs::path temp(temp_name);
    file_descriptor file(fd);
    try {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // write() may take less than it was given: if 60 of 100 bytes go out, the next round
            // starts at byte 60. An interruption by a signal is no failure and is tried again.
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                system_failure(L"Ошибка записи файла", target, errno);
            }
            done += static_cast<std::size_t>(n);
        }
        // The mask drops the file type bits: 0100644 becomes 0644.
        if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0)
            system_failure(L"Ошибка записи файла", target, errno);
        // The data must be on the disk before the rename; otherwise a power cut could leave the
        // final name on an incomplete file.
        if (::fsync(fd) != 0)
            system_failure(L"Ошибка записи файла", target, errno);
        // close() can report a late write error, so it is checked. The guard lets go first, or it
        // would close the same number a second time.
        if (::close(file.release()) != 0)
            system_failure(L"Ошибка записи файла", target, errno);
        if (::rename(temp.c_str(), target.c_str()) != 0)
            system_failure(L"Ошибка записи файла", target, errno);
    } catch (...) {
        // Removal uses an error code so that a failure in it cannot replace the exception being
        // passed on.
        std::error_code ec;
        fs::remove(temp, ec);
        throw;
    }
    sync_folder(folder);
}

std::wstring document_title(const std::wstring& name, const std::wstring& path)
{
    std::wstring title = name;
    if (!path.empty())
        title += L" - " + path;
    // A name of 10 characters and a path of 250 make 263 with the separator, so the path is cut
    // down to its file name.
    if (title.size() > 256)
        title = name + L" - ...\\" + wide_path(fs_path(path).filename());
    return title;
}

// Builds the image in a work folder and moves it to its final name. datfile derives the file name
// from folder and serial number, so a temporary name beside the target is not possible; a separate
// folder takes its place.
void write_flash_image(device& dev, const std::wstring& folder, unsigned short serial,
                       const device::passwords& passwords, process_hook& hook)
{
    const fs::path dir = fs_path(folder);
    const fs::path target = fs::path(comm::datfile::filename(boost::filesystem::path(dir.string()), serial).string());
    // A private folder beside the target keeps the image's own name until it is complete.
    fs::path work;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path candidate = dir / (".eepr-" + random_suffix());
        std::error_code ec;
        // An existing folder gives false without an error code, and another suffix is tried. A
        // real error, such as missing rights, stops at once.
        if (fs::create_directory(candidate, ec)) {
            work = candidate;
            break;
        }
        if (ec)
            system_failure(L"Ошибка создания файла", target, ec.value());
    }
    if (work.empty())
        system_failure(L"Ошибка создания файла", target, EEXIST);
    try {
        fs::path built;
        {
            const boost::filesystem::path work_dir(work.string());
            // Lives in its own block so that the image is destroyed, and with it done writing,
            // before the file is flushed and moved.
            comm::datfile image(work_dir, serial, dev.raw_mod());
            built = fs::path(comm::datfile::filename(work_dir, serial).string());
            image.set_dev(&dev);
            image.set_hook(&hook);
            dev.write(image);
            // Passwords go in after the configuration, and are left out when none were collected.
            if (!passwords.empty())
                dev.write_passwords(image, passwords);
        }
        sync_file(built);
        // The work folder lies inside the target folder, so this is a rename within it that
        // replaces an older image in one step.
        if (::rename(built.c_str(), target.c_str()) != 0)
            system_failure(L"Ошибка создания файла", target, errno);
    } catch (...) {
        std::error_code ec;
        fs::remove_all(work, ec);
        throw;
    }
    std::error_code ec;
    // By now the finished image has moved out. A failure to remove the folder is ignored, as the
    // export itself has succeeded.
    fs::remove_all(work, ec);
    sync_folder(dir);
}
