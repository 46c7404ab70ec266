// A stand-in for the application module, for the host program's tests: it says from which file
// it was loaded and with which command line, and ends with an exit code of its own.
#include <dlfcn.h>

#include <cstdio>

extern "C" __attribute__((visibility("default"))) int morvessa_app_main(int argc, char** argv)
{
    Dl_info self{};
    const char* file = dladdr(reinterpret_cast<void*>(&morvessa_app_main), &self) != 0 && self.dli_fname ? self.dli_fname : "?";
    std::printf("module %s args", file);
    for (int i = 1; i < argc; ++i)
        std::printf(" [%s]", argv[i]);
    std::printf("\n");
    return 42;
}
