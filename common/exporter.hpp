#pragma once
// The base of a device's report writer and the words and markup every report uses.

#include <ostream>
#include <string>

#include <boost/format.hpp>

class device;
class unit;

class exporter {
public:
    exporter() = default;
    exporter(const exporter&) = default;
    exporter& operator=(const exporter&) = default;
    virtual ~exporter() = default;

    // Writes the report of the device as UTF-8 HTML; part selects what (the device itself: all).
    virtual void write_report(std::ostream& os, const device& dev, const unit* part) const = 0;

    static void open_tag(std::ostream& os, const char* name);
    static void close_tag(std::ostream& os, const char* name);
    // The text is written as it is, in UTF-8, between the two tags.
    static void tag(std::ostream& os, const char* name, const wchar_t* text);
    static void tag(std::ostream& os, const char* name, const std::wstring& text);
    static void tag(std::ostream& os, const char* name, const boost::wformat& text);

    static std::wstring boolstr(bool value);
    static std::wstring enabled_str(bool value);
    // name "descr", extra - активен/неактивен
    static std::wstring channel_caption(const std::wstring& name, const std::wstring& descr, const std::wstring& extra,
                                        bool enabled);
};
