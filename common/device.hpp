#pragma once
// The base of every controller type: exchange parameters, the file header, passwords,
// and the factory of prototypes found in the modules beside the program.

#include <array>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/editor.hpp"
#include "common/exception.hpp"
#include "platform/sys/module.hpp"
#include "common/protocol.hpp"
#include "common/protocol_params.hpp"
#include "common/unit.hpp"

class exporter;
class importer;

class device : public unit {
public:
    static const unsigned MAX_PASS_COUNT = 3; // password levels
    static const unsigned PASS_SIZE = 8;      // characters per password

    using password = std::array<wchar_t, PASS_SIZE>;
    using passwords = std::vector<password>;

    // A type name that no prototype or document header accepts.
    struct unknown_device : exception {
        explicit unknown_device(const std::wstring& type);
    };

    // Keeps the controller in programming mode for its lifetime.
    class auto_mode_switch {
    public:
        auto_mode_switch(protocol& p, bool flag);
        auto_mode_switch(const auto_mode_switch&) = delete;
        auto_mode_switch& operator=(const auto_mode_switch&) = delete;
        // Leaves programming mode now; false when that failed (tried again on destruction).
        bool done();
        ~auto_mode_switch();

    private:
        protocol& p_;
        bool flag_;
        bool armed_ = false;
    };

    class factory;

    device();
    // A copy starts from the default exchange parameters saved in the registry.
    device(const device& other);
    device& operator=(const device& other);
    ~device() override;

    const protocol::params& params() const { return params_; }
    void set_params(const protocol::params& p) { params_ = p; }

    // The controller type name: the factory's key and the "device" of files.
    virtual std::wstring class_name() const = 0;
    virtual std::wstring descr() const;
    virtual std::unique_ptr<device> clone() const = 0;
    virtual std::unique_ptr<editor> make_editor(void* parent) = 0;
    // The modification image kept in the configuration.
    virtual std::vector<unsigned char> raw_mod() const = 0;
    // True when this type serves a controller with that modification image.
    virtual bool is_same(const std::vector<unsigned char>& raw) const = 0;
    virtual const importer* imp() const = 0;
    virtual const exporter* exp() const = 0;
    virtual bool has_time() const;
    virtual unsigned pass_count() const;
    virtual std::array<std::wstring, 3> pass_static_text() const;
    virtual unsigned pass_size() const;
    virtual wchar_t default_pass_char(unsigned level) const;
    virtual unsigned char pass_mask() const;
    virtual bool on_serial_connect(void* hwnd, std::wstring port);
    virtual bool has_metro_po() const;
    virtual std::wstring metro_po(protocol& p) const;
    virtual bool not_read_on_plugin() const;
    virtual void set_not_read_on_plugin(bool value);

    void read_passwords(protocol& p, passwords& pw) const;
    void write_passwords(protocol& p, const passwords& pw) const;

protected:
    // The file header: "device", "params", "fileversion"; device classes call these first.
    void do_save(s11n::storage& node) const override = 0;
    void do_load(const s11n::storage& node) override = 0;

    virtual void pack_passwords(passwords pw, std::vector<unsigned char>& raw) const;
    virtual void unpack_passwords(passwords& pw, const std::vector<unsigned char>& raw) const;
    virtual void do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const = 0;
    virtual void do_write_passwords(protocol& p, const std::vector<unsigned char>& raw) const = 0;

private:
    static const unsigned PSIZE = 4; // bytes per password in the controller

    protocol::params params_;
};

// Prototypes of the controller types, registered by the modules beside the program.
class device::factory {
public:
    using prototype_list = std::deque<std::unique_ptr<const device>>;
    using module_list = std::deque<platform::sys::module_handle>;

    // Loads every "*.so" in the program's folder and calls its init.
    static void init();
    static void init(const std::filesystem::path& folder);
    // Keeps the first prototype of each type name.
    static void reg(std::unique_ptr<device> p);
    // A clone of the prototype of `type`; empty when none is registered.
    static std::unique_ptr<device> make(const std::wstring& type);
    static const prototype_list& prototypes();
    static const module_list& modules();
    // The module that registered the prototype as it loaded; null for one registered otherwise.
    static platform::sys::module_handle module_of(const device& prototype);
    // Destroys the prototypes (last first), then frees the modules (first first).
    static void done();

private:
    static prototype_list::const_iterator find(const std::wstring& type);
};

namespace devices {

// The editions: which controller types are installed.
bool is_skel_only();
bool is_lavo_only();
bool is_vazo_only();
bool is_nolt_only();

} // namespace devices
