// A program killed in the middle of a save leaves the old or the new document, never a part.
#include "app/document_file.hpp"

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace save_kill_test {

namespace fs = std::filesystem;

namespace {

bool temp_file_present(const fs::path& dir)
{
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".tmp")
            return true;
    return false;
}

} // namespace

TEST(save_kill, target_is_always_a_whole_document)
{
    test_folder t;
    app_device a(L"korda46t"), b(L"korda46t");
    a.value = 1;
    a.blob = std::wstring(2'000'000, L'а');
    b.value = 2;
    b.blob = std::wstring(2'000'000, L'б');
    write_document(a, t.wfile("a.ref"));
    write_document(b, t.wfile("b.ref"));
    const std::string old_bytes = read_bytes(t.file("a.ref"));
    const std::string new_bytes = read_bytes(t.file("b.ref"));
    const fs::path target = t.file("doc.oxf");

    for (int round = 0; round < 12; ++round) {
        write_bytes(target, old_bytes);
        for (const auto& e : fs::directory_iterator(t.dir))
            if (e.path().extension() == ".tmp")
                fs::remove(e.path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                write_document(b, wide_path(target));
                write_document(a, wide_path(target));
            }
        }
        // Wait until a save is under way, then let it run a little before the kill.
        while (!temp_file_present(t.dir))
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(round * 700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = read_bytes(target);
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << "round " << round << ": " << now.size() << " bytes";
    }
}

} // namespace save_kill_test
