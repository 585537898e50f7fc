#pragma once
// Pictures written to a fresh folder in a chosen format: two coloured halves, or noise that no
// palette compresses, for the background pictures of mimic schemes.

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace test_doubles {

struct picture_folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("msch_back_" + std::to_string(::getpid()));

    picture_folder() { std::filesystem::create_directories(dir); }
    ~picture_folder() { std::filesystem::remove_all(dir); }
    picture_folder(picture_folder const&) = delete;
    picture_folder& operator=(picture_folder const&) = delete;

    // 60 x 40 in two halves (red left, black right), or noise of w x h when noisy.
    std::wstring picture_file(char const* name, FREE_IMAGE_FORMAT fif, bool noisy = false, unsigned w = 0,
                              unsigned h = 0) const
    {
        if (!noisy)
            w = 60, h = 40;
        FIBITMAP* b = FreeImage_Allocate(int(w), int(h), 24);
        std::uint32_t seed = 1;
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                RGBQUAD c{0, 0, BYTE(x < w / 2 ? 255 : 0), 0};
                if (noisy)
                    c = {BYTE(seed >> 8), BYTE(seed >> 16), BYTE(seed >> 24), 0};
                FreeImage_SetPixelColor(b, x, y, &c);
            }
        std::filesystem::path const file = dir / name;
        EXPECT_TRUE(FreeImage_Save(fif, b, file.c_str(), 0));
        FreeImage_Unload(b);
        return file.wstring();
    }
    static std::vector<std::uint8_t> read(std::filesystem::path const& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

} // namespace test_doubles
