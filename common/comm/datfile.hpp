#pragma once
// A controller memory image kept in a file "eeprNNNN.dat": a 512-byte header with the serial
// number and the modification record, then controller address a at file offset 512 + a.

#include "common/exception.hpp"
#include "common/protocol.hpp"

#include <boost/filesystem/path.hpp>
#include <boost/iostreams/device/mapped_file.hpp>

#include <vector>

namespace comm {

class datfile : public protocol {
public:
    struct invalid_format : exception {
        invalid_format();
    };
    struct read_error : exception {
        read_error();
        // A file too short to hold the header.
        explicit read_error(const boost::filesystem::path& file);
    };
    struct unsupported_operation : exception {
        unsupported_operation();
    };
    // The file could not take what was written (a full disk, a file size limit): the system's reason.
    struct write_error : exception {
        write_error(const boost::filesystem::path& file, int code);
    };
    // An image read past its end: the file is shorter than the configuration it holds.
    struct short_image : exception {
        explicit short_image(const boost::filesystem::path& file);
    };

    static constexpr unsigned header_size = 512;
    static constexpr unsigned max_serial = 9999;
    static constexpr unsigned max_mod_size = 255;

    static boost::filesystem::path filename(const boost::filesystem::path& dir, unsigned short serial);

    // Opens an existing image file; one that may not be written is opened for reading only.
    datfile(const boost::filesystem::path& dir, unsigned short serial);
    // Opens the image file of that path, whatever its name; its serial number is the header's.
    explicit datfile(const boost::filesystem::path& file);
    // Creates a new image file (replacing any of that name) holding `mod` as its modification record.
    datfile(const boost::filesystem::path& dir, unsigned short serial, const std::vector<unsigned char>& mod);
    ~datfile() override;

    using protocol::read_mem;
    using protocol::write_mem;

    void set_prog_mode(bool on, bool flag) override;
    std::vector<unsigned char> read_mod() override;
    void save_mod() override;
    void write_time(const timestamp& t) override;
    timestamp read_time() override;
    void set_korbus() override;
    void read_mem(unsigned addr, void* buf, unsigned len) override;
    std::vector<float> read_analogs(bool swap) override;
    void write_mem(unsigned addr, const void* data, unsigned len) override;
    void reinit_trends(const void* data, unsigned len) override;
    void reinit_cyclo() override;
    void clear_arch() override;
    void clear_stat(unsigned ms) override;

    // Throws short_image when a read went past the end of the file (it gave zeros there).
    void check_whole() const;

    const boost::filesystem::path& path() const { return path_; }
    // The serial number the header holds.
    unsigned short serial() const { return serial_; }

private:
    // Maps the file and checks its header; a file that cannot be opened is named in the error.
    void open(const boost::filesystem::path& path);

    // Closed with the object, or when its constructor fails.
    struct descriptor {
        int fd = -1;
        descriptor() = default;
        descriptor(const descriptor&) = delete;
        descriptor& operator=(const descriptor&) = delete;
        ~descriptor();
    };

    boost::filesystem::path path_;
    // Writes go through the descriptor, so a disk that cannot take them gives an error; the
    // mapping, remapped when the file grows, serves the reads.
    descriptor fd_;
    boost::iostreams::mapped_file file_;
    unsigned short serial_ = 0;
    bool writable_ = true;
    bool read_past_end_ = false;
};

} // namespace comm
