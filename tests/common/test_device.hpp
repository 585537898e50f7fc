#pragma once
// A controller type for tests: its type name and description are chosen by its maker,
// its passwords live at controller address 80.

#include "common/device.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

class test_device : public device {
public:
    explicit test_device(std::wstring type = L"test", std::wstring description = {})
        : type_(std::move(type)), descr_(std::move(description))
    {}

    std::wstring name() const override { return L"Тестовый контроллер"; }
    std::wstring class_name() const override { return type_; }
    std::wstring descr() const override { return descr_.empty() ? device::descr() : descr_; }
    std::unique_ptr<device> clone() const override { return std::make_unique<test_device>(*this); }
    std::unique_ptr<editor> make_editor(void*) override { return nullptr; }
    std::vector<unsigned char> raw_mod() const override { return {}; }
    bool is_same(const std::vector<unsigned char>&) const override { return false; }
    const importer* imp() const override { return nullptr; }
    const exporter* exp() const override { return nullptr; }

    // Size the controller answers with; 0: the size asked for.
    unsigned password_bytes = 0;

protected:
    void do_read(protocol&) override {}
    void do_write(protocol&) const override {}
    void do_verify(protocol&) const override {}
    void do_save(s11n::storage& node) const override
    {
        device::do_save(node);
        node.put(L"own", 1);
    }
    void do_load(const s11n::storage& node) override { device::do_load(node); }
    void do_validate(unit::validator&) const override {}
    void do_read_passwords(protocol& p, std::vector<unsigned char>& raw) const override
    {
        if (password_bytes)
            raw.resize(password_bytes);
        p.read_mem(80, raw);
    }
    void do_write_passwords(protocol& p, const std::vector<unsigned char>& raw) const override { p.write_mem(80, raw); }

private:
    std::wstring type_;
    std::wstring descr_;
};

// Settings (the registry) of a test in a folder of its own, removed afterwards.
struct temp_settings {
    std::filesystem::path dir;

    temp_settings()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ordik-settings-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        setenv("ORDIK_CONFIG_DIR", dir.c_str(), 1);
    }
    ~temp_settings()
    {
        unsetenv("ORDIK_CONFIG_DIR");
        std::filesystem::remove_all(dir);
    }
    temp_settings(const temp_settings&) = delete;
    temp_settings& operator=(const temp_settings&) = delete;
};
