#include "common/converter.hpp"

#include <fstream>

#include <memory>
#include <optional>
#include <string_view>

#include <FreeImage.h>
#include <boost/format.hpp>

#include "common/exception.hpp"
#include "common/message_text.hpp"
#include "platform/sys/utf8.hpp"

namespace converter {
namespace {

// What FreeImage last reported through its message function. The function only
// records: no C++ exception may unwind through FreeImage's C frames.
struct freeimage_message {
    FREE_IMAGE_FORMAT format;
    std::string text;
};

std::optional<freeimage_message>& last_message()
{
    static std::optional<freeimage_message> message;
    return message;
}

void record_message(FREE_IMAGE_FORMAT format, const char* text) noexcept
{
    try {
        if (!last_message())
            last_message() = freeimage_message{format, text ? text : ""};
    } catch (...) {
        // Out of memory: the failing call's own result still reports the failure.
    }
}

std::wstring from_freeimage(const char* text)
{
    return text ? platform::sys::utf8_to_wide(text) : std::wstring();
}

struct bitmap_free {
    void operator()(FIBITMAP* p) const { FreeImage_Unload(p); }
};
using bitmap = std::unique_ptr<FIBITMAP, bitmap_free>;

struct memory_close {
    void operator()(FIMEMORY* p) const { FreeImage_CloseMemory(p); }
};

class conversion {
public:
    explicit conversion(const std::wstring& path) : path_(path) { last_message().reset(); }

    // Throws the catalogue text `id` unless `ok`; a message FreeImage reported wins.
    void check(bool ok, common::msg id)
    {
        if (auto& m = last_message()) {
            freeimage_message reported = std::move(*m);
            m.reset();
            dib_.reset();
            throw exception(boost::wformat(common::message_text(common::msg::image_convert_error))
                            % from_freeimage(FreeImage_GetFormatFromFIF(reported.format))
                            % from_freeimage(reported.text.c_str()));
        }
        if (!ok) {
            dib_.reset();
            throw exception(boost::wformat(common::message_text(id)) % path_);
        }
    }

    // Replaces the held picture by `next` (the previous one is freed first).
    void take(FIBITMAP* next, common::msg id)
    {
        bitmap held(next);
        check(held != nullptr, id);
        dib_ = std::move(held);
    }

    FIBITMAP* dib() const { return dib_.get(); }

private:
    const std::wstring& path_;
    bitmap dib_;
};

std::wstring extension_pattern(FREE_IMAGE_FORMAT fif)
{
    std::wstring list = from_freeimage(FreeImage_GetFIFExtensionList(fif));
    std::wstring out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(L',', start);
        if (end == std::wstring::npos)
            end = list.size();
        if (!out.empty())
            out += L';';
        out += L"*." + list.substr(start, end - start);
        start = end + 1;
    }
    return out;
}

void append_entry(std::wstring& filter, const std::wstring& descr, const std::wstring& pattern)
{
    filter += descr;
    filter += L'\0';
    filter += pattern;
    filter += L'\0';
}

} // namespace

void to_indexed_png(const std::wstring& path, unsigned width, unsigned height, std::vector<unsigned char>& out)
{
    FreeImage_SetOutputMessage(record_message);
    conversion c(path);

    const std::string file = platform::sys::wide_to_utf8(path);
    c.check(std::ifstream(file, std::ios::binary).is_open(), common::msg::file_load_error);
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(file.c_str(), 0);
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(file.c_str());
    c.take(fif == FIF_UNKNOWN ? nullptr : FreeImage_Load(fif, file.c_str(), 0), common::msg::file_load_error);

    if (FreeImage_GetWidth(c.dib()) != width || FreeImage_GetHeight(c.dib()) != height)
        c.take(FreeImage_Rescale(c.dib(), static_cast<int>(width), static_cast<int>(height), FILTER_BOX),
               common::msg::file_resize_error);
    if (FreeImage_GetImageType(c.dib()) != FIT_BITMAP && FreeImage_GetColorType(c.dib()) == FIC_MINISBLACK)
        c.take(FreeImage_ConvertToStandardType(c.dib(), TRUE), common::msg::file_convert_error);
    c.take(FreeImage_ConvertTo24Bits(c.dib()), common::msg::file_convert_error);
    c.take(FreeImage_ColorQuantizeEx(c.dib(), FIQ_WUQUANT, 256, 0, nullptr), common::msg::file_conversion_error);

    std::unique_ptr<FIMEMORY, memory_close> stream(FreeImage_OpenMemory());
    BYTE* data = nullptr;
    DWORD size = 0;
    const bool saved = stream && FreeImage_SaveToMemory(FIF_PNG, c.dib(), stream.get(), PNG_Z_BEST_COMPRESSION)
                       && FreeImage_AcquireMemory(stream.get(), &data, &size);
    c.check(saved, common::msg::file_conversion_error);
    out.assign(data, data + size);
}

const wchar_t* png_format_filter()
{
    static std::wstring filter;
    if (filter.empty())
        append_entry(filter, from_freeimage(FreeImage_GetFIFDescription(FIF_PNG)), extension_pattern(FIF_PNG));
    return filter.c_str();
}

const wchar_t* supported_formats_filter()
{
    static std::wstring filter;
    if (filter.empty()) {
        const FREE_IMAGE_FORMAT formats[] = {FIF_PNG, FIF_JPEG, FIF_BMP, FIF_GIF, FIF_TIFF};
        std::wstring all;
        for (auto fif : formats)
            all += extension_pattern(fif) + L';';
        append_entry(filter, common::message_text(common::msg::all_image_formats), all);
        for (auto fif : formats)
            append_entry(filter, from_freeimage(FreeImage_GetFIFDescription(fif)), extension_pattern(fif));
        append_entry(filter, common::message_text(common::msg::all_files), L"*.*");
    }
    return filter.c_str();
}

} // namespace converter
