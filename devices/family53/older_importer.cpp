/*
 * Reads an XML configuration of an older device type, checks that it is one this importer takes,
 * and rewrites it in place until a new device can load it. The order matters: the document is
 * checked as stored, then converted, and only then given the new device's class name and version,
 * which the load that follows finds in the tree.
 */
#include "family53/older_importer.hpp"

#include "family53/device_body.hpp"
#include "common/s11n/storage.hpp"
#include "common/s11n/xml.hpp"

#include <cstdint>
#include <utility>

namespace kit::family53 {

older_importer::older_importer(std::wstring const& descr, std::wstring const& ext, older_documents const& older)
    : importer(descr, ext), older_(older)
{}

namespace {

// The four version bytes as the document has them (each one required); a number out of a byte's
// range stays itself, and a text that is no number matches no version.
struct stored_version {
    // The values are wider than a byte so that 257 stays 257 and does not narrow to a matching 1.
    std::uint64_t sign = 0, type = 0, major = 0, minor = 0;
    bool numbers = true;

    explicit stored_version(s11n::storage const& v)
    {
        std::uint64_t* const parts[] = {&sign, &type, &major, &minor};
        wchar_t const* const keys[] = {L"sign", L"type", L"verpo", L"modpo"};
        for (unsigned i = 0; i < 4; ++i) {
            // Only a failed conversion is absorbed here; any other exception leaves the
            // constructor.
            try {
                v.get(keys[i], *parts[i], true);
            } catch (s11n::storage::cast_error const&) {
                numbers = false;
            }
        }
    }
    bool is(firmware_version const& f) const
    {
        return numbers && sign == f.sign && type == f.type && major == f.major && minor == f.minor;
    }
    // Between the two by the major and then the minor byte.
    bool within(firmware_version const& first, firmware_version const& last) const
    {
        // Pairs compare the major first, so 2.10 lies between 2.9 and 3.0 although its minor is
        // above 0.
        auto key = [](std::uint64_t maj, std::uint64_t min) { return std::pair(maj, min); };
        return numbers && key(major, minor) >= key(first.major, first.minor)
               && key(major, minor) <= key(last.major, last.minor);
    }
};

} // namespace

std::unique_ptr<device> older_importer::read_config(std::istream& in, process_hook& hook) const
{
    hook.set_title(L"Импорт конфигурации");
    hook.set_phase_count(2);
    hook.begin_phase(L"Чтение файла");
    hook.begin_stage(L"");
    s11n::storage root;
    s11n::xml::read(in, root);
    hook.end_phase();
    // Stopping at this point yields a null pointer, not an error, so callers must test the result.
    if (hook.yield())
        return nullptr;
    hook.begin_phase(L"Импорт данных");
    hook.begin_stage(L"");

    s11n::storage& dev_node = root.get_child(L"device");
    s11n::storage& version = root.get_child(L"modif").get_child(L"version");
    // Copies the numbers out, since the version node is cleared and refilled later.
    stored_version const stored(version);
    bool const ranged = !older_.newest.is_none();
    if (root.name() != L"ordik" || dev_node.value() != older_.device
        || !(ranged ? stored.within(older_.version, older_.newest) : stored.is(older_.version)))
        throw error(std::wstring(older_.not_older));
    // dev_node and version are references into the tree and are used again below, so a conversion
    // must leave both nodes in place.
    do_convert(root);

    std::unique_ptr<device_body> dev = do_make_device();
    dev_node.set_value(dev->class_name());
    firmware_version const& now = dev->mod().ver();
    version.clear();
    version.put(L"sign", unsigned(now.sign));
    version.put(L"type", unsigned(now.type));
    version.put(L"verpo", unsigned(now.major));
    version.put(L"modpo", unsigned(now.minor));
    dev->load(root);

    hook.end_phase();
    hook.yield();
    return dev;
}

} // namespace kit::family53
