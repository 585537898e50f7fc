#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    try {
        std::printf("ordik: конфигуратор контроллеров КОРДА\n");
        if (argc > 1)
            std::printf("файл конфигурации: %s\n", argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ordik: %s\n", e.what());
        return -1;
    }
}
