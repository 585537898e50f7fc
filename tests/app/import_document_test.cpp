// Opening a file of another kind through the importers of the installed types.
#include "app/document_file.hpp"
#include "app/message_text.hpp"

#include "common/importer.hpp"

#include "fixtures.hpp"

#include <boost/format.hpp>
#include <gtest/gtest.h>

namespace import_document_test {

namespace {

// Takes files that begin with its word and a number; others it gives no device for, or refuses
// with its error.
class word_import : public importer {
public:
    word_import(std::string word, bool refuses)
        : importer(L"Старые файлы", L".old"), word_(std::move(word)), refuses_(refuses)
    {}
    std::unique_ptr<device> read_config(std::istream& in, process_hook&) const override
    {
        std::string w;
        int v = 0;
        if (!(in >> w) || w != word_ || !(in >> v)) {
            if (refuses_)
                throw error(L"Не файл " + std::wstring(word_.begin(), word_.end()));
            return nullptr;
        }
        auto d = std::make_unique<app_device>(L"imported_" + std::wstring(word_.begin(), word_.end()));
        d->value = v;
        return d;
    }

private:
    std::string word_;
    bool refuses_;
};

class importing_device : public app_device {
public:
    importing_device(std::wstring type, const importer* imp) : app_device(std::move(type)), imp_(imp) {}
    std::unique_ptr<device> clone() const override { return std::make_unique<importing_device>(*this); }
    const importer* imp() const override { return imp_; }

private:
    const importer* imp_;
};

std::wstring open_result(const std::wstring& path)
{
    null_hook hook;
    try {
        auto opened = read_document(path, hook);
        return opened.dev->class_name() + L" " + std::to_wstring(as_app(*opened.dev).value);
    } catch (const std::exception& e) {
        return what_text(e);
    }
}

} // namespace

// Every importer reads from the start of the file; a file that is not its kind, whether it gives
// no device or its error, goes on to the next; the first error shows only when none takes it.
TEST(documents, each_importer_reads_the_file_from_its_start)
{
    const word_import refusing_a("a", true), silent_b("b", false), refusing_c("c", true);
    struct row {
        const char* text;
        std::vector<const importer*> importers;
        std::wstring result;
    };
    const std::wstring cannot_open = L"cannot open";
    const row rows[] = {
        {"b 5", {&refusing_a, &silent_b}, L"imported_b 5"},
        {"a 7", {&silent_b, &refusing_a}, L"imported_a 7"},
        {"c 9", {&refusing_a, &silent_b, &refusing_c}, L"imported_c 9"},
        {"d 1", {&silent_b, &refusing_c, &refusing_a}, L"Не файл c"},
        {"d 1", {&silent_b}, cannot_open},
        {"", {&refusing_a}, L"Не файл a"},
    };
    for (const row& r : rows) {
        test_folder t;
        device::factory::done();
        std::wstring type = L"t";
        for (const importer* imp : r.importers) {
            type += L"x";
            device::factory::reg(std::make_unique<importing_device>(type, imp));
        }
        write_bytes(t.file("old.old"), r.text);
        const std::wstring want =
            r.result == cannot_open ? (boost::wformat(message_text(11)) % t.wfile("old.old")).str() : r.result;
        EXPECT_EQ(open_result(t.wfile("old.old")), want) << r.text << " " << r.importers.size();
        device::factory::done();
    }
}

} // namespace import_document_test
