#include "support/crash_report.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace testsupport {

namespace {

char g_test[512] = "(before the first test)";

void writeText(const char* text)
{
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void report(int signal)
{
    // Only what is safe in a signal handler: write(2) and the stack walk warmed up at install.
    writeText("\n[  CRASH   ] ");
    writeText(signal == SIGSEGV ? "SIGSEGV" : signal == SIGBUS ? "SIGBUS" : signal == SIGFPE ? "SIGFPE" : signal == SIGILL ? "SIGILL" : "SIGABRT");
    writeText(" in ");
    writeText(g_test);
    writeText("\n");
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    writeText("[  CRASH   ] end of stack\n");
    // Dies of the same signal, so ctest still reports the crash as one.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void installCrashReport()
{
    // The first stack walk loads the unwinder, which may allocate: done here, not in the handler.
    void* warm[2];
    (void)backtrace(warm, 2);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction action {};
        action.sa_handler = report;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND | SA_ONSTACK;
        sigaction(signal, &action, nullptr);
    }
}

void setCrashReportTest(const char* suite, const char* name)
{
    std::strncpy(g_test, suite, sizeof g_test - 1);
    const std::size_t used = std::strlen(g_test);
    if (used + 1 < sizeof g_test) {
        g_test[used] = '.';
        std::strncpy(g_test + used + 1, name, sizeof g_test - used - 2);
    }
    g_test[sizeof g_test - 1] = '\0';
}

} // namespace testsupport
