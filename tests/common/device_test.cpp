#include "common/device.hpp"
#include "test_device.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/s11n/registry.hpp"

namespace device_test {

namespace {

// Controller memory and programming-mode switches, with failures on request.
class memory_protocol : public protocol {
public:
    std::vector<unsigned char> memory = std::vector<unsigned char>(256);
    std::vector<std::pair<bool, bool>> mode_calls;
    bool fail_mode_on = false;
    int fail_mode_off = 0;
    bool fail_io = false;

    void set_prog_mode(bool on, bool flag) override
    {
        mode_calls.emplace_back(on, flag);
        if (on ? fail_mode_on : fail_mode_off-- > 0)
            throw receive_error();
    }
    std::vector<unsigned char> read_mod() override { return {}; }
    void save_mod() override {}
    void write_time(const timestamp&) override {}
    timestamp read_time() override { return {}; }
    void read_mem(unsigned addr, void* buf, unsigned len) override
    {
        if (fail_io)
            throw receive_error();
        std::memcpy(buf, memory.data() + addr, len);
    }
    std::vector<float> read_analogs(bool) override { return {}; }
    void write_mem(unsigned addr, const void* data, unsigned len) override
    {
        if (fail_io)
            throw receive_error();
        std::memcpy(memory.data() + addr, data, len);
    }
    void reinit_trends(const void*, unsigned) override {}
    void reinit_cyclo() override {}
    void clear_arch() override {}
    void clear_stat(unsigned) override {}
};

class recording_hook : public process_hook {
public:
    std::vector<std::wstring> log;
    bool yield() override { return false; }
    void set_title(const std::wstring&) override {}
    void set_phase_count(unsigned) override {}
    void begin_phase(const std::wstring& text) override { log.push_back(text); }
    void end_phase() override { log.push_back(L"end"); }
    void set_stage_count(unsigned) override {}
    void begin_stage(const std::wstring&) override {}
    void end_stage() override {}
    bool confirm(const std::wstring&, const std::wstring&) override { return true; }
};

device::password pw(const wchar_t* digits)
{
    device::password p{};
    std::memcpy(p.data(), digits, sizeof(wchar_t) * device::PASS_SIZE);
    return p;
}

std::string error_text(auto fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// Registry defaults of a test run live in their own folder.
class registry_folder : public testing::Test {
protected:
    temp_settings settings;
    void save_default(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values)
    {
        s11n::storage node;
        for (auto [k, v] : values)
            node.put(k, std::wstring(v), true);
        s11n::registry::write(s11n::registry::app_reg_key() + L"\\protocol", node);
    }
};

TEST(device_passwords, packed_two_digits_a_byte_low_nibble_first)
{
    test_device dev;
    memory_protocol p;
    recording_hook hook;
    p.set_hook(&hook);
    dev.write_passwords(p, {pw(L"12345678"), pw(L"90817263")});
    const std::vector<unsigned char> image(p.memory.begin() + 80, p.memory.begin() + 92);
    EXPECT_EQ(image,
              (std::vector<unsigned char>{0x21, 0x43, 0x65, 0x87, 0x09, 0x18, 0x27, 0x36, 0xD0, 0xD0, 0xD0, 0xD0}));
    EXPECT_EQ(hook.log, (std::vector<std::wstring>{L"Запись паролей контроллера Тестовый контроллер", L"end"}));

    device::passwords back{pw(L"00000000")};
    hook.log.clear();
    dev.read_passwords(p, back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], pw(L"12345678"));
    EXPECT_EQ(back[1], pw(L"90817263"));
    EXPECT_EQ(hook.log, (std::vector<std::wstring>{L"Чтение паролей контроллера Тестовый контроллер", L"end"}));
}

TEST(device_passwords, failures_name_the_device)
{
    test_device dev;
    memory_protocol p;
    device::passwords out;
    dev.password_bytes = 8;
    EXPECT_EQ(error_text([&] { dev.read_passwords(p, out); }),
              "Тестовый контроллер: ошибка извлечения конфигурации. Неверный размер паролей");
    dev.password_bytes = 0;
    p.fail_io = true;
    EXPECT_EQ(error_text([&] { dev.read_passwords(p, out); }),
              "Тестовый контроллер: ошибка извлечения конфигурации. Контроллер не отвечает");
    EXPECT_EQ(error_text([&] { dev.write_passwords(p, {}); }),
              "Тестовый контроллер: ошибка загрузки конфигурации. Контроллер не отвечает");
}

TEST(device_defaults, levels_and_texts)
{
    test_device dev;
    EXPECT_EQ(dev.pass_count(), 3u);
    EXPECT_EQ(dev.pass_size(), 8u);
    EXPECT_EQ(dev.pass_mask(), 7);
    EXPECT_TRUE(dev.has_time());
    EXPECT_EQ(dev.pass_static_text(),
              (std::array<std::wstring, 3>{L"Устройства", L"Эксплуатационный", L"Калибровочный"}));
    for (unsigned level = 0; level < 4; ++level)
        EXPECT_TRUE(std::iswdigit(dev.default_pass_char(level)));
    EXPECT_EQ(dev.descr(), dev.name());
    EXPECT_EQ(dev.num(), unit::INVALID_NUM);
}

TEST(auto_mode_switch, leaves_programming_mode_once)
{
    memory_protocol p;
    {
        device::auto_mode_switch guard(p, true);
        EXPECT_TRUE(guard.done());
        EXPECT_TRUE(guard.done());
    }
    EXPECT_EQ(p.mode_calls, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));

    // A failed switch-back is tried again on destruction, whose error is swallowed.
    p.mode_calls.clear();
    p.fail_mode_off = 2;
    {
        device::auto_mode_switch guard(p, false);
        EXPECT_FALSE(guard.done());
    }
    EXPECT_EQ(p.mode_calls, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}, {false, false}}));

    // No guard when entering fails: nothing to switch back.
    p.mode_calls.clear();
    p.fail_mode_on = true;
    EXPECT_THROW(device::auto_mode_switch(p, false), protocol::receive_error);
    EXPECT_EQ(p.mode_calls.size(), 1u);
}

TEST(device_header, save_replaces_children_and_load_checks_the_type)
{
    test_device dev(L"korda_test");
    s11n::storage node(nullptr, L"ordik");
    node.put(L"stale", 5);
    dev.save(node);
    std::vector<std::wstring> keys;
    for (const auto& child : node)
        keys.push_back(child.name());
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"device", L"params", L"fileversion", L"own"}));
    EXPECT_EQ(node.get_child(L"device").value(), L"korda_test");
    EXPECT_EQ(node.get_child(L"fileversion").value(), L"0.0.0.0");
    EXPECT_EQ(node.get_child(L"params").get_child(L"type").value(), L"korbus");

    protocol::params modbus;
    modbus.set_type(protocol::params::type_t(protocol_type_definition::modbus));
    modbus.set_addr(9);
    s11n::storage doc(nullptr, L"ordik");
    doc.put(L"device", std::wstring(L"korda_test"));
    modbus.save(doc.put_child(L"params"));
    test_device other(L"korda_test");
    other.load(doc);
    EXPECT_EQ(other.params().addr(), 9);
    EXPECT_EQ(other.params().type().value(), protocol_type_definition::modbus);

    s11n::storage foreign(nullptr, L"ordik");
    foreign.put(L"device", std::wstring(L"korda_other"));
    EXPECT_EQ(error_text([&] { other.load(foreign); }),
              "Тестовый контроллер: ошибка открытия конфигурации. Неизвестный тип контроллера: korda_other");
    EXPECT_EQ(error_text([&] { other.load(s11n::storage(nullptr, L"ordik")); }),
              "Тестовый контроллер: ошибка открытия конфигурации. Не найдено значение с именем ordik.device");
    // Without "params" the parameters stay.
    s11n::storage bare(nullptr, L"ordik");
    bare.put(L"device", std::wstring(L"korda_test"));
    other.load(bare);
    EXPECT_EQ(other.params().addr(), 9);
}

using device_copy = registry_folder;

TEST_F(device_copy, starts_from_the_saved_defaults_within_the_type)
{
    test_device source;
    protocol::params p = source.params();
    p.set_avail_types(5);
    p.set_tcp_avail(true);
    p.set_addr(3);
    source.set_params(p);

    test_device plain(source);
    EXPECT_EQ(plain.params().addr(), 3); // no defaults saved yet

    save_default({{L"type", L"modbus"}, {L"addr", L"17"}, {L"timeout", L"900"}});
    test_device copy(source);
    EXPECT_EQ(copy.params().addr(), 17);
    EXPECT_EQ(copy.params().timeout(), 900u);
    EXPECT_EQ(copy.params().type().value(), protocol_type_definition::korbus); // mask 5 has no Modbus
    EXPECT_EQ(copy.params().avail_types(), 5u);
    EXPECT_TRUE(copy.params().is_tcp_avail());

    auto made = source.clone();
    EXPECT_EQ(made->params().addr(), 17);

    // Assignment copies the parameters only.
    test_device target;
    target = source;
    EXPECT_EQ(target.params().addr(), 3);
}

// One unreadable default must not stop every New and Open.
TEST_F(device_copy, keeps_the_source_parameters_when_the_defaults_do_not_read)
{
    test_device source;
    protocol::params p = source.params();
    p.set_addr(3);
    p.set_timeout(700);
    source.set_params(p);

    save_default({{L"type", L"modbus"}, {L"addr", L"17"}, {L"parity", L"bogus"}});
    std::unique_ptr<device> copy;
    ASSERT_NO_THROW(copy = source.clone());
    EXPECT_TRUE(copy->params() == source.params());
    EXPECT_EQ(copy->params().addr(), 3);
    EXPECT_EQ(copy->params().timeout(), 700u);
    EXPECT_EQ(copy->params().type().value(), protocol_type_definition::korbus);

    save_default({{L"addr", L"x"}});
    EXPECT_EQ(source.clone()->params().addr(), 3);
}

} // namespace

} // namespace device_test
