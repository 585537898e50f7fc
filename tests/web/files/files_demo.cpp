// A file-open dialog of the window system shown in the browser, over the folder given on the
// command line. The file chosen is opened and its first line reported on standard output
// ("opened PATH: LINE"); cancelling reports "cancelled".

#include "platform/web/screen.hpp"
#include "platform/win/file_dialog.hpp"
#include "platform/win/ui.hpp"

#include <cstdio>
#include <fstream>
#include <string>

namespace win = platform::win;
namespace web = platform::web;

namespace {

void report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    web::screen screen(web::screen_options_from(argc, argv));
    report("url " + screen.url());
    std::string folder;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            folder = argv[i];
    win::file_dialog dlg(true, L"oxf", L"", win::OFN_FILEMUSTEXIST | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY,
                         std::wstring(L"Конфигурации (*.oxf)\0*.oxf\0Все файлы\0*.*\0", 43));
    dlg.set_initial_folder(folder);
    if (dlg.do_modal(nullptr) != win::IDOK) {
        report("cancelled");
        return 0;
    }
    std::ifstream in(dlg.path());
    std::string line;
    std::getline(in, line);
    report("opened " + dlg.path().string() + ": " + (in ? line : std::string("(unreadable)")));
    return 0;
}
