#include "common/converter.hpp"
#include "common/exception.hpp"
#include "platform/sys/utf8.hpp"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace converter_test {

namespace fs = std::filesystem;

namespace {

std::wstring wide(const fs::path& p)
{
    return platform::sys::utf8_to_wide(p.string());
}

struct temp_folder {
    fs::path path;
    temp_folder()
    {
        std::string pattern = (fs::temp_directory_path() / "ordik-converter-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~temp_folder() { fs::remove_all(path); }
};

struct bitmap {
    FIBITMAP* dib;
    explicit bitmap(FIBITMAP* p) : dib(p) {}
    ~bitmap() { FreeImage_Unload(dib); }
};

const RGBQUAD quadrant_colours[4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {40, 200, 220, 0}};

// Four single-coloured quadrants.
bitmap quadrants(unsigned w, unsigned h)
{
    bitmap b(FreeImage_Allocate(w, h, 24));
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            RGBQUAD c = quadrant_colours[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)];
            FreeImage_SetPixelColor(b.dib, x, y, &c);
        }
    return b;
}

void save(const bitmap& b, FREE_IMAGE_FORMAT fif, const fs::path& file)
{
    ASSERT_TRUE(FreeImage_Save(fif, b.dib, file.c_str(), 0));
}

// The picture the converter wrote, loaded back.
bitmap load_png(std::vector<unsigned char>& data)
{
    FIMEMORY* mem = FreeImage_OpenMemory(data.data(), static_cast<DWORD>(data.size()));
    EXPECT_EQ(FreeImage_GetFileTypeFromMemory(mem, 0), FIF_PNG);
    bitmap b(FreeImage_LoadFromMemory(FIF_PNG, mem, 0));
    FreeImage_CloseMemory(mem);
    return b;
}

RGBQUAD colour_at(const bitmap& b, unsigned x, unsigned y)
{
    BYTE index = 0;
    FreeImage_GetPixelIndex(b.dib, x, y, &index);
    return FreeImage_GetPalette(b.dib)[index];
}

std::string error_of(const std::wstring& path, std::vector<unsigned char>& out)
{
    try {
        converter::to_indexed_png(path, 16, 12, out);
    } catch (const exception& e) {
        return e.what();
    }
    return "no error";
}

std::vector<std::pair<std::wstring, std::wstring>> entries(const wchar_t* filter)
{
    std::vector<std::pair<std::wstring, std::wstring>> out;
    for (;;) {
        std::wstring descr = filter;
        if (descr.empty())
            return out;
        filter += descr.size() + 1;
        std::wstring pattern = filter;
        filter += pattern.size() + 1;
        out.emplace_back(descr, pattern);
    }
}

TEST(converter, png_and_jpeg_become_palette_png_of_the_given_size)
{
    temp_folder dir;
    for (auto [fif, name] : {std::pair{FIF_PNG, "picture.png"}, std::pair{FIF_JPEG, "photo.jpg"}}) {
        fs::path file = dir.path / name;
        save(quadrants(40, 30), fif, file);
        std::vector<unsigned char> out(3, 0xEE);
        converter::to_indexed_png(wide(file), 16, 12, out);

        ASSERT_GT(out.size(), 8u);
        EXPECT_EQ(std::string(out.begin() + 1, out.begin() + 4), "PNG");
        bitmap png = load_png(out);
        ASSERT_NE(png.dib, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(png.dib), 16u);
        EXPECT_EQ(FreeImage_GetHeight(png.dib), 12u);
        EXPECT_EQ(FreeImage_GetBPP(png.dib), 8u);
        EXPECT_EQ(FreeImage_GetColorType(png.dib), FIC_PALETTE);
        // Corners keep the colours of their quadrants.
        RGBQUAD c = colour_at(png, 15, 11);
        EXPECT_NEAR(c.rgbRed, quadrant_colours[3].rgbRed, 12) << name;
        EXPECT_NEAR(c.rgbGreen, quadrant_colours[3].rgbGreen, 12) << name;
        EXPECT_NEAR(c.rgbBlue, quadrant_colours[3].rgbBlue, 12) << name;
    }
}

TEST(converter, picture_of_the_requested_size_keeps_its_exact_colours)
{
    temp_folder dir;
    fs::path file = dir.path / "four.png";
    save(quadrants(16, 12), FIF_PNG, file);
    std::vector<unsigned char> out;
    converter::to_indexed_png(wide(file), 16, 12, out);
    bitmap png = load_png(out);
    ASSERT_NE(png.dib, nullptr);
    EXPECT_EQ(FreeImage_GetBPP(png.dib), 8u);
    for (unsigned y = 0; y < 12; ++y)
        for (unsigned x = 0; x < 16; ++x) {
            RGBQUAD want = quadrant_colours[(y < 6 ? 0 : 2) + (x < 8 ? 0 : 1)];
            RGBQUAD got = colour_at(png, x, y);
            ASSERT_EQ(std::tuple(got.rgbRed, got.rgbGreen, got.rgbBlue),
                      std::tuple(want.rgbRed, want.rgbGreen, want.rgbBlue))
                << x << "," << y;
        }
}

// 16-bit grey needs the scaling to a standard bitmap (the 24-bit conversion refuses it);
// 16-bit colour converts directly.
TEST(converter, sixteen_bit_pictures)
{
    temp_folder dir;
    fs::path grey_file = dir.path / "grey16.png", colour_file = dir.path / "rgb16.png";
    bitmap grey(FreeImage_AllocateT(FIT_UINT16, 16, 12));
    bitmap colour(FreeImage_AllocateT(FIT_RGB16, 16, 12));
    for (unsigned y = 0; y < 12; ++y) {
        auto* g = reinterpret_cast<unsigned short*>(FreeImage_GetScanLine(grey.dib, y));
        auto* c = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(colour.dib, y));
        for (unsigned x = 0; x < 16; ++x) {
            g[x] = x < 8 ? 1000 : 3000;
            c[x] = x < 8 ? FIRGB16{65535, 0, 0} : FIRGB16{0, 0, 65535};
        }
    }
    save(grey, FIF_PNG, grey_file);
    save(colour, FIF_PNG, colour_file);

    std::vector<unsigned char> out;
    converter::to_indexed_png(wide(grey_file), 16, 12, out);
    bitmap png = load_png(out);
    ASSERT_NE(png.dib, nullptr);
    RGBQUAD dark = colour_at(png, 0, 0), light = colour_at(png, 15, 0);
    EXPECT_EQ(std::tuple(light.rgbRed, light.rgbGreen, light.rgbBlue), std::tuple(255, 255, 255));
    EXPECT_EQ(dark.rgbRed, dark.rgbGreen);
    EXPECT_EQ(dark.rgbRed, dark.rgbBlue);
    EXPECT_LT(dark.rgbRed, 128);

    converter::to_indexed_png(wide(colour_file), 16, 12, out);
    bitmap png2 = load_png(out);
    ASSERT_NE(png2.dib, nullptr);
    RGBQUAD left = colour_at(png2, 0, 0), right = colour_at(png2, 15, 0);
    EXPECT_EQ(std::tuple(left.rgbRed, left.rgbGreen, left.rgbBlue), std::tuple(255, 0, 0));
    EXPECT_EQ(std::tuple(right.rgbRed, right.rgbGreen, right.rgbBlue), std::tuple(0, 0, 255));
}

TEST(converter, files_that_do_not_load)
{
    temp_folder dir;
    std::ofstream(dir.path / "notes.txt") << "no picture here";
    for (fs::path file : {dir.path / "missing.png", dir.path / "notes.txt", dir.path / "Картинка.bmp"}) {
        std::vector<unsigned char> out{1, 2, 3};
        EXPECT_EQ(error_of(wide(file), out), "Ошибка при загрузке файла " + file.string());
        EXPECT_EQ(out, (std::vector<unsigned char>{1, 2, 3}));
    }
}

TEST(converter, freeimage_report_becomes_the_error_and_leaves_nothing_behind)
{
    temp_folder dir;
    fs::path good = dir.path / "good.png", cut = dir.path / "cut.png";
    save(quadrants(40, 30), FIF_PNG, good);
    {
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    std::vector<unsigned char> out{7};
    std::string text = error_of(wide(cut), out);
    EXPECT_EQ(text.rfind("Ошибка при преобразовании изображения PNG: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Ошибка при преобразовании изображения PNG: ").size());
    EXPECT_EQ(out, std::vector<unsigned char>{7});

    // The report was consumed: the next conversion succeeds.
    converter::to_indexed_png(wide(good), 16, 12, out);
    EXPECT_GT(out.size(), 8u);
}

TEST(converter, rescaling_to_nothing_fails)
{
    temp_folder dir;
    fs::path file = dir.path / "picture.png";
    save(quadrants(40, 30), FIF_PNG, file);
    std::vector<unsigned char> out;
    try {
        converter::to_indexed_png(wide(file), 0, 12, out);
        FAIL();
    } catch (const exception& e) {
        EXPECT_EQ(std::string(e.what()), "Ошибка при изменении размеров файла " + file.string());
    }
    EXPECT_TRUE(out.empty());
}

TEST(converter, file_dialog_filters)
{
    auto png = entries(converter::png_format_filter());
    ASSERT_EQ(png.size(), 1u);
    EXPECT_EQ(png[0].second, L"*.png");
    EXPECT_FALSE(png[0].first.empty());

    const wchar_t* first = converter::supported_formats_filter();
    EXPECT_EQ(converter::supported_formats_filter(), first);
    auto all = entries(first);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].first, L"Все поддерживаемые форматы");
    std::wstring joined;
    for (std::size_t i = 1; i <= 5; ++i)
        joined += all[i].second + L";";
    EXPECT_EQ(all[0].second, joined);
    EXPECT_EQ(all[1], png[0]);
    EXPECT_EQ(all[2].second.substr(0, 6), L"*.jpg;");
    EXPECT_EQ(all[3].second, L"*.bmp");
    EXPECT_EQ(all[4].second, L"*.gif");
    EXPECT_EQ(all[5].second, L"*.tif;*.tiff");
    EXPECT_EQ(all[6], (std::pair<std::wstring, std::wstring>{L"Все файлы", L"*.*"}));
}

} // namespace

} // namespace converter_test
