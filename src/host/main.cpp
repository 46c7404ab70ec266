// The host program: finds the application module beside itself, loads it and hands it the
// command line. It holds no application logic, so the module can be rebuilt on its own.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

using EntryFunction = int (*)(int, char**);
constexpr const char* kEntryName = "morvessa_app_main";

std::filesystem::path programFolder(const char* argv0)
{
    std::error_code ec;
#if defined(__linux__)
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self.parent_path();
#endif
    auto p = std::filesystem::absolute(argv0, ec);
    return ec ? std::filesystem::current_path() : p.parent_path();
}

} // namespace

int main(int argc, char** argv)
{
    const auto folder = programFolder(argc > 0 ? argv[0] : "");
#if defined(_WIN32)
    const auto module = folder / "app.dll";
    HMODULE handle = LoadLibraryW(module.c_str());
    if (!handle) {
        std::fprintf(stderr, "morvessa: cannot load %s\n", module.string().c_str());
        return 1;
    }
    auto entry = reinterpret_cast<EntryFunction>(GetProcAddress(handle, kEntryName));
#else
    const auto module = folder / "libapp.so";
    // Loaded by absolute path only: never from the library search path or the working folder.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "morvessa: cannot load %s: %s\n", module.c_str(), dlerror());
        return 1;
    }
    auto entry = reinterpret_cast<EntryFunction>(dlsym(handle, kEntryName));
#endif
    if (!entry) {
        std::fprintf(stderr, "morvessa: %s has no entry function %s\n", module.string().c_str(), kEntryName);
        return 1;
    }
    return entry(argc, argv);
}
