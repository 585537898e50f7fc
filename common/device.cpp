#include "common/device.hpp"
#include "common/prog_mode.hpp"

#include <boost/format.hpp>

#include "common/file.hpp"
#include "common/message_text.hpp"
#include "platform/sys/utf8.hpp"

namespace {

std::wstring fill(common::msg id, const std::wstring& arg)
{
    return (boost::wformat(common::message_text(id)) % arg).str();
}

// Version of the module file of a type, "<type>.so" beside the program; zeros without one.
std::wstring file_version_text(const std::wstring& type)
{
    return file::version(file::modname(nullptr).parent_path() / (platform::sys::wide_to_utf8(type) + ".so"))
        .file_version();
}

} // namespace

device::unknown_device::unknown_device(const std::wstring& type)
    : exception(boost::wformat(common::message_text(common::msg::unknown_device_type)) % type)
{}

device::device() = default;

device::device(const device& other) : unit(other), params_(other.params_)
{
    // One unreadable default (a bad value under "protocol") must not stop every New
    // and Open: the copy then keeps the source's parameters.
    protocol::params defaults(params_);
    try {
        defaults.load_as_default();
    } catch (const std::exception&) {
        return;
    }
    params_ = std::move(defaults);
}

device& device::operator=(const device& other)
{
    unit::operator=(other);
    params_ = other.params_;
    return *this;
}

device::~device() = default;

std::wstring device::descr() const
{
    return name();
}

bool device::has_time() const
{
    return true;
}

unsigned device::pass_count() const
{
    return MAX_PASS_COUNT;
}

std::array<std::wstring, 3> device::pass_static_text() const
{
    return {common::message_text(common::msg::devices), common::message_text(common::msg::operating_passwords),
            common::message_text(common::msg::calibration_passwords)};
}

unsigned device::pass_size() const
{
    return PASS_SIZE;
}

wchar_t device::default_pass_char(unsigned level) const
{
    switch (level) {
    case 0: return L'1';
    case 1: return L'2';
    default: return L'3';
    }
}

unsigned char device::pass_mask() const
{
    return 7;
}

bool device::on_serial_connect(void*, std::wstring)
{
    return false;
}

bool device::has_metro_po() const
{
    return false;
}

std::wstring device::metro_po(protocol&) const
{
    return {};
}

bool device::not_read_on_plugin() const
{
    return false;
}

void device::set_not_read_on_plugin(bool)
{}

void device::do_save(s11n::storage& node) const
{
    node.clear();
    node.put(L"device", class_name(), true);
    params_.save(node.put_child(L"params"));
    node.put(L"fileversion", file_version_text(class_name()), true);
}

void device::do_load(const s11n::storage& node)
{
    const std::wstring& type = node.get_child(L"device").value();
    if (type != class_name())
        throw unknown_device(type);
    auto it = node.find(L"params");
    if (it != node.end())
        params_.load(*it);
}

void device::write_passwords(protocol& p, const passwords& pw) const
{
    try {
        if (p.hook())
            p.hook()->begin_phase(fill(common::msg::writing_passwords, name()));
        std::vector<unsigned char> raw;
        pack_passwords(pw, raw);
        do_write_passwords(p, raw);
        if (p.hook())
            p.hook()->end_phase();
    } catch (const unit::write_error&) {
        throw;
    } catch (const std::exception& e) {
        throw unit::write_error(*this, what_text(e));
    }
}

void device::read_passwords(protocol& p, passwords& pw) const
{
    try {
        if (p.hook())
            p.hook()->begin_phase(fill(common::msg::reading_passwords, name()));
        std::vector<unsigned char> raw(PSIZE * pass_count());
        do_read_passwords(p, raw);
        unpack_passwords(pw, raw);
        if (p.hook())
            p.hook()->end_phase();
    } catch (const unit::read_error&) {
        throw;
    } catch (const std::exception& e) {
        throw unit::read_error(*this, what_text(e));
    }
}

void device::pack_passwords(passwords pw, std::vector<unsigned char>& raw) const
{
    pw.resize(pass_count(), password{});
    raw.assign(PSIZE * pw.size(), 0);
    for (std::size_t j = 0; j < pw.size(); ++j)
        for (unsigned k = 0; k < PSIZE; ++k) {
            unsigned low = (pw[j][2 * k] & 0xFF) - 0x30;
            unsigned high = (pw[j][2 * k + 1] & 0xFF) << 4;
            raw[j * PSIZE + k] = static_cast<unsigned char>(low | high);
        }
}

void device::unpack_passwords(passwords& pw, const std::vector<unsigned char>& raw) const
{
    pw.resize(pass_count());
    if (raw.size() != PSIZE * pw.size())
        throw unit::read_error(*this, common::message_text(common::msg::bad_password_size));
    for (std::size_t j = 0; j < pw.size(); ++j)
        for (unsigned k = 0; k < PSIZE; ++k) {
            unsigned char b = raw[j * PSIZE + k];
            pw[j][2 * k] = static_cast<wchar_t>((b & 0x0F) | 0x30);
            pw[j][2 * k + 1] = static_cast<wchar_t>((b >> 4) | 0x30);
        }
}

device::auto_mode_switch::auto_mode_switch(protocol& p, bool flag) : p_(p), flag_(flag)
{
    p_.set_prog_mode(true, flag_);
    armed_ = true;
}

bool device::auto_mode_switch::done()
{
    if (!armed_)
        return true;
    try {
        p_.set_prog_mode(false, flag_);
    } catch (...) {
        return false;
    }
    armed_ = false;
    return true;
}

void leave_prog_mode(device::auto_mode_switch& mode)
{
    if (!mode.done())
        throw exception(L"Контроллер не вышел из режима программирования");
}

device::auto_mode_switch::~auto_mode_switch()
{
    done();
}
