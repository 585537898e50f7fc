#pragma once
// The base of a reader of older configuration files that a device may offer.

#include "common/exception.hpp"
#include "common/process_hook.hpp"

#include <deque>
#include <istream>
#include <memory>
#include <string>

class device;

class importer {
public:
    class error : public exception {
    public:
        explicit error(const std::wstring& text) : exception(text) {}
        explicit error(const boost::wformat& text) : exception(text) {}
    };

    importer(const std::wstring& descr, const std::wstring& ext);
    importer(const importer&) = default;
    virtual ~importer() = default;

    const std::wstring& file_descr() const { return file_descr_; }
    // The extension with its leading dot.
    const std::wstring& file_ext() const { return file_ext_; }
    // One filter of a file dialog: description, NUL, "*" and the extension, NUL.
    std::wstring file_filter() const;

    // The importers of the registered prototypes, in their order, that handle ext exactly
    // (all of them when ext is empty); one entry per prototype.
    static std::deque<const importer*> find_importers(const std::wstring& ext);

    // A new device read from the stream; empty when the file is not this importer's.
    // A file it knows but cannot read throws error.
    virtual std::unique_ptr<device> read_config(std::istream& in, process_hook& hook) const = 0;

private:
    std::wstring file_descr_;
    std::wstring file_ext_;
};
