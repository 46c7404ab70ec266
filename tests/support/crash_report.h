// On a crash of a test binary (a bad access, an abort), writes the running test's name and the
// call stack to stderr before the process dies as it would have: a crash that happens once in
// many runs on a loaded machine then says where, instead of leaving only ctest's "SEGFAULT".
#pragma once

namespace testsupport {

void installCrashReport();
// Called at each test's start: the name the report gives (kept in a fixed buffer, so the handler
// only reads it).
void setCrashReportTest(const char* suite, const char* name);

} // namespace testsupport
