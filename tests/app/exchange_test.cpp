#include "app/commands.hpp"
#include "app/document.hpp"
#include "app/document_file.hpp"

#include "common/comm/datfile.hpp"
#include "common/error_display.hpp"

#include "fixtures.hpp"

#include "platform/sys/utf8.hpp"

#include <gtest/gtest.h>

namespace exchange_test {

namespace {

// A document whose exchange parameters reach a memory image in the test's folder. Before an
// extraction the document's own changes are let go ("Нет").
struct image_document {
    test_folder t;
    installed_types installed{{L"korda46t", L"korda53l"}};
    fake_ui ui;
    document doc{image_device(t), ui};

    image_document()
    {
        ui.save_answer = document_ui::answer::no;
        comm::datfile create(boost::filesystem::path(t.dir.string()), 5, doc.dev().raw_mod());
    }
    static std::unique_ptr<device> image_device(const test_folder& t)
    {
        auto d = device::factory::make(L"korda46t");
        auto p = d->params();
        p.set_type(protocol::params::type_t(protocol_type_definition::datfile));
        p.set_path(wide_path(t.dir));
        p.set_serial(5);
        d->set_params(p);
        return d;
    }

    void poke(unsigned addr, std::uint32_t v)
    {
        comm::datfile image(boost::filesystem::path(t.dir.string()), 5);
        image.write_mem(addr, &v, sizeof v);
    }
    std::int32_t peek(unsigned addr)
    {
        comm::datfile image(boost::filesystem::path(t.dir.string()), 5);
        std::int32_t v = 0;
        image.read_mem(addr, &v, sizeof v);
        return v;
    }
    app_device& dev() { return as_app(doc.dev()); }
};

} // namespace

TEST(exchange, load_verify_extract_round)
{
    image_document d;
    set_value(d.doc, 1234);
    d.doc.on_exchange(cmd::load);
    ASSERT_TRUE(d.ui.errors.empty()) << d.ui.errors[0];
    EXPECT_EQ(d.peek(100), 1234);
    EXPECT_EQ(d.ui.captions[0], L"Конфигурирование устройств серии КОРДА");

    d.doc.on_exchange(cmd::verify);
    ASSERT_TRUE(d.ui.errors.empty()) << d.ui.errors[0];
    ASSERT_EQ(d.ui.notices.size(), 1u);
    EXPECT_EQ(d.ui.notices[0], L"Верификация конфигурации Контроллер korda46t завершена.");

    d.poke(100, 99);
    d.doc.on_exchange(cmd::extract);
    ASSERT_TRUE(d.ui.errors.empty()) << d.ui.errors[0];
    EXPECT_EQ(d.dev().value, 99);
    EXPECT_EQ(dynamic_cast<app_editor&>(d.doc.ed()).page_value, 99);
    // Closing now asks to save what was read.
    EXPECT_TRUE(d.doc.is_modified());
}

TEST(exchange, failed_extraction_leaves_the_document_as_it_was)
{
    image_document d;
    d.poke(100, 77);
    d.poke(104, 0xDEAD); // the read breaks off after the number
    device* before = &d.doc.dev();
    d.doc.on_exchange(cmd::extract);
    ASSERT_EQ(d.ui.errors.size(), 1u);
    EXPECT_EQ(d.ui.error_captions[0], 131u);
    EXPECT_EQ(&d.doc.dev(), before);
    EXPECT_EQ(d.dev().value, 0);
    EXPECT_FALSE(d.doc.is_modified());
    EXPECT_TRUE(d.doc.ask_save());
    EXPECT_EQ(d.ui.questions.size(), 1u) << "the confirmation alone";
}

// What was read is no file of the user's, even when it holds just what the document held.
TEST(exchange, a_read_asks_to_be_saved_though_it_equals_the_document)
{
    image_document d;
    d.poke(104, 0); // the image holds the configuration of a new document
    d.doc.on_exchange(cmd::extract);
    ASSERT_TRUE(d.ui.errors.empty()) << d.ui.errors[0];
    ASSERT_EQ(d.ui.questions.size(), 1u) << "an untouched document: the confirmation alone";
    EXPECT_EQ(d.dev().value, 0);
    EXPECT_TRUE(d.doc.is_modified());
    d.ui.save_answer = document_ui::answer::cancel;
    EXPECT_FALSE(d.doc.ask_save());
    ASSERT_EQ(d.ui.questions.size(), 2u);
    EXPECT_EQ(d.ui.questions[1], L"Сохранить конфигурацию Контроллер korda46t ?");
}

// An image cut before the document's record ends: verification names the short file, whether
// the zeros read past its end match the document or not, and never tells of success.
TEST(exchange, verification_over_a_cut_image_names_the_short_file)
{
    const struct {
        const char* what;
        std::int32_t value;
    } rows[] = {{"the missing tail is what the document holds", 0}, {"the missing tail differs", 5}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        image_document d;
        set_value(d.doc, r.value);
        d.doc.on_exchange(cmd::load);
        ASSERT_TRUE(d.ui.errors.empty()) << d.ui.errors[0];
        const std::filesystem::path image = d.t.file("eepr0005.dat");
        std::filesystem::resize_file(image, comm::datfile::header_size + 100);
        d.doc.on_exchange(cmd::verify);
        ASSERT_EQ(d.ui.errors.size(), 1u);
        EXPECT_EQ(d.ui.errors[0],
                  L"Ошибка чтения данных: файл \"" + wide_path(image) + L"\" короче конфигурации, которую он хранит");
        EXPECT_TRUE(d.ui.notices.empty());
    }
}

TEST(exchange, error_captions)
{
    {
        image_document d;
        set_value(d.doc, 1);
        d.poke(100, 2);
        d.doc.on_exchange(cmd::verify);
        ASSERT_EQ(d.ui.error_captions, std::vector<unsigned>{133u});
        EXPECT_TRUE(d.ui.notices.empty());
    }
    {
        image_document d;
        std::filesystem::remove(d.t.file("eepr0005.dat")); // no controller to reach
        d.doc.on_exchange(cmd::verify);
        EXPECT_EQ(d.ui.error_captions, std::vector<unsigned>{131u});
    }
}

TEST(exchange, questions_and_their_order)
{
    image_document d;
    auto p = d.doc.dev().params();
    p.set_portname(L"ttyUSB0");
    p.set_addr(0);
    d.doc.dev().set_params(p);
    EXPECT_EQ(d.doc.exchange_question(cmd::load),
              L"Загрузить конфигурацию в Контроллер korda46t?\n\nПараметры обмена: ttyUSB0");
    p.set_addr(7);
    p.set_tcp_avail(true);
    p.set_use_tcp(true);
    p.set_tcp_host(boost::asio::ip::make_address_v4("10.0.0.5"));
    d.doc.dev().set_params(p);
    EXPECT_EQ(d.doc.exchange_question(cmd::extract),
              L"Извлечь конфигурацию из Контроллер korda46t?\n\nПараметры обмена: IP 10.0.0.5, сетевой адрес 7");
    p.set_tcp_avail(false);
    d.doc.dev().set_params(p);
    EXPECT_EQ(
        d.doc.exchange_question(cmd::verify),
        L"Произвести верификацию конфигурации Контроллер korda46t?\n\nПараметры обмена: ttyUSB0, сетевой адрес 7");

    // Extraction into a changed document: the save question comes after the confirmation,
    // and "Отмена" stops before any exchange.
    set_value(d.doc, 3);
    d.poke(100, 50);
    d.doc.ed().append_item();
    d.ui.save_answer = document_ui::answer::cancel;
    d.doc.on_exchange(cmd::extract);
    ASSERT_EQ(d.ui.questions.size(), 2u);
    EXPECT_EQ(d.ui.questions[1], L"Сохранить конфигурацию Контроллер korda46t ?");
    EXPECT_EQ(d.dev().value, 4) << "the page's edit, in the document now; nothing read";

    // "no" to the confirmation: nothing is sent.
    d.ui.confirm_answer = false;
    d.doc.on_exchange(cmd::load);
    EXPECT_EQ(d.peek(100), 50);
}

TEST(exchange, validation_before_a_transfer)
{
    image_document d;
    set_value(d.doc, 11);
    d.dev().errors = 1;
    d.ui.validator_answer = document_ui::close;
    d.doc.on_exchange(cmd::load);
    EXPECT_TRUE(d.ui.validator_shown);
    EXPECT_FALSE(d.ui.continue_offered);

    d.dev().errors = 0;
    d.dev().warnings = 1;
    d.ui.validator_answer = document_ui::close;
    d.doc.on_exchange(cmd::load);
    EXPECT_TRUE(d.ui.continue_offered);
    EXPECT_EQ(d.peek(100), 0); // closed: nothing loaded

    d.ui.validator_answer = document_ui::go_on;
    d.doc.on_exchange(cmd::load);
    EXPECT_EQ(d.peek(100), 11);
}

TEST(exchange, check_reports_success)
{
    image_document d;
    d.doc.on_check();
    ASSERT_EQ(d.ui.notices.size(), 1u);
    EXPECT_EQ(d.ui.notices[0], L"Проверка конфигурации Контроллер korda46t прошла успешно.");
    d.dev().warnings = 1;
    d.doc.on_check();
    EXPECT_EQ(d.ui.notices.size(), 1u);
}

// An image cut short is refused, not read as zeros, and stays as it was; the document too.
TEST(exchange, a_short_image_is_refused_and_left_as_it_was)
{
    image_document d;
    d.poke(100, 77);
    const auto file = d.t.file("eepr0005.dat");
    const auto size = std::filesystem::file_size(file);
    d.doc.on_exchange(cmd::extract);
    ASSERT_EQ(d.ui.errors.size(), 1u);
    EXPECT_EQ(d.ui.errors[0], L"Ошибка чтения данных: файл \"" + platform::sys::utf8_to_wide(file.string())
                                  + L"\" короче конфигурации, которую он хранит");
    EXPECT_EQ(d.ui.error_captions[0], 131u);
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(d.dev().value, 0);
    EXPECT_FALSE(d.doc.is_modified());
}

// A read names the bytes the next write would change: the mark after the number, which every write
// gives as zero. The extraction tells it with its notes; a FLASH image opened gives it as its notes.
TEST(exchange, a_read_names_the_bytes_the_next_write_would_change)
{
    const std::wstring note = L"Контроллер korda46t: байт 1 — в контроллере 05, при записи будет 00";
    image_document d;
    d.poke(100, 7);
    d.poke(104, 0x500);
    d.doc.on_exchange(cmd::extract);
    ASSERT_TRUE(d.ui.errors.empty()) << d.ui.errors[0];
    EXPECT_EQ(d.dev().value, 7);
    ASSERT_EQ(d.ui.notices.size(), 1u);
    EXPECT_EQ(d.ui.notices[0], read_notes_text({note}));

    null_hook hook;
    std::vector<std::wstring> notes;
    const auto opened = read_flash_image(platform::sys::utf8_to_wide(d.t.file("eepr0005.dat").string()), hook, &notes);
    EXPECT_EQ(as_app(*opened).value, 7);
    EXPECT_EQ(notes, std::vector<std::wstring>{note});

    // Written back, the image reads with no note.
    d.doc.on_exchange(cmd::load);
    d.ui.notices.clear();
    d.doc.on_exchange(cmd::extract);
    EXPECT_TRUE(d.ui.notices.empty()) << platform::sys::wide_to_utf8(d.ui.notices[0]);
    read_flash_image(platform::sys::utf8_to_wide(d.t.file("eepr0005.dat").string()), hook, &notes);
    EXPECT_TRUE(notes.empty());
}

// A value validation refuses is told by the read that took it, before anything is written; an
// error the document gave before the read is not the read's.
TEST(exchange, a_read_names_what_validation_refuses_of_what_it_took)
{
    const std::wstring note = L"Контроллер korda46t: не пройдёт проверку — число меньше -1";
    image_document d;
    d.dev().errors = 1;
    d.poke(100, std::uint32_t(-5));
    d.poke(104, 0);
    d.doc.on_exchange(cmd::extract);
    ASSERT_TRUE(d.ui.errors.empty()) << d.ui.errors[0];
    EXPECT_EQ(d.dev().value, -5);
    ASSERT_EQ(d.ui.notices.size(), 1u);
    EXPECT_EQ(d.ui.notices[0], read_notes_text({note}));

    null_hook hook;
    std::vector<std::wstring> notes;
    read_flash_image(platform::sys::utf8_to_wide(d.t.file("eepr0005.dat").string()), hook, &notes);
    EXPECT_EQ(notes, std::vector<std::wstring>{note});

    // A value validation lets through reads with no note, whatever else the document refuses.
    d.poke(100, 3);
    d.ui.notices.clear();
    d.doc.on_exchange(cmd::extract);
    EXPECT_EQ(d.dev().value, 3);
    EXPECT_TRUE(d.ui.notices.empty()) << platform::sys::wide_to_utf8(d.ui.notices[0]);
}

} // namespace exchange_test
