#pragma once
// The program's settings of a test binary in a folder of their own, removed at the end.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace test_doubles {

class settings_folder : public testing::Environment {
public:
    explicit settings_folder(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ::setenv("ORDIK_CONFIG_DIR", dir_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

private:
    std::string prefix_;
    std::filesystem::path dir_;
};

} // namespace test_doubles
