#pragma once
// Configuration files: native XML documents, FLASH images and files read by importers.

#include "common/device.hpp"
#include "common/process_hook.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A wide path as the file system takes it (UTF-8), and back.
std::filesystem::path fs_path(const std::wstring& path);
std::wstring wide_path(const std::filesystem::path& path);

// Removes one pair of surrounding double quotes in place; true when there were some.
bool strip_quotes(std::wstring& path);

enum class file_kind { xml, flash_image, imported };
// By extension, ignoring case: the edition's extension, ".dat", anything else.
file_kind kind_of(const std::wstring& path);

// Whether the file is a configuration: named with the edition's extension, as a FLASH image or
// with an extension an importer reads, or a native document whatever its name.
bool holds_configuration(const std::wstring& path);

// A native document: root "ordik", child "device" naming an installed type. `notes`, when given,
// gets what the load took otherwise than the file holds it (a list of another size).
std::unique_ptr<device> read_xml_document(const std::wstring& path, std::vector<std::wstring>* notes = nullptr);
// A memory image, the file itself whatever its name (a serial number "eeprNNNN" in the name must
// be the header's): the first prototype accepting its modification record, read from the image;
// its exchange parameters name the image's folder and serial number. `notes`, when given, gets
// what the read took otherwise than the image holds it.
std::unique_ptr<device> read_flash_image(const std::wstring& path, process_hook& hook,
                                         std::vector<std::wstring>* notes = nullptr);
// The first importer for the extension that reads the file.
std::unique_ptr<device> read_imported_document(const std::wstring& path, process_hook& hook);

// Any configuration file, chosen by its extension; `path` is what the document window then
// keeps: the file for a native document, nothing for a FLASH image or an imported file (so
// that their first save asks where to save).
// `notes`: what a FLASH image's read took otherwise than the image holds it, and `load_notes`:
// what a native document's load took otherwise than the file holds it, to be shown once the
// window is open.
struct opened_document {
    std::unique_ptr<device> dev;
    std::wstring path;
    std::vector<std::wstring> notes;
    std::vector<std::wstring> load_notes;
};
opened_document read_document(std::wstring path, process_hook& hook);

// The text of the document's file: what write_document writes.
std::string document_text(const device& dev);
// The same less the exchange parameters: choosing them is no edit of the configuration.
std::string configuration_text(const device& dev);
// Writes the document beside the target under a temporary name, flushes it to the disk and
// renames it over the target: the target holds the old or the new document, never a part.
void write_document(const device& dev, const std::wstring& path);
// The same for any bytes; failures throw s11n::xml::write_error naming the path.
void write_file_atomically(const std::wstring& path, const std::string& bytes);

// Window title: the device's name, " - " and the path; too long: name, " - ...\" and file name.
std::wstring document_title(const std::wstring& name, const std::wstring& path);

// Writes the image "eeprNNNN.dat" of the device into the folder: built under a temporary
// name and renamed when complete; a failure leaves no image and an old one untouched.
void write_flash_image(device& dev, const std::wstring& folder, unsigned short serial,
                       const device::passwords& passwords, process_hook& hook);
