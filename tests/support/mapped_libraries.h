// Whether this process has a shared library mapped whose path holds a given part (read from
// /proc/self/maps), for tests that a step loads no plug-in it does not need; and the run of one
// test alone in a fresh copy of the test program, where nothing earlier has loaded one.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

namespace testsupport {

inline bool libraryMapped(const QByteArray& pathPart)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(pathPart);
}

inline constexpr const char* kFreshProcess = "MORVESSA_TEST_FRESH_PROCESS";

// True inside the fresh copy started by runAloneInFreshProcess.
inline bool inFreshProcess()
{
    return qEnvironmentVariableIsSet(kFreshProcess);
}

// Runs the test `fullName` ("Suite.Name") alone in a new process of this test program and tells
// whether it passed there (neither failed nor skipped); `output` gets what it printed.
inline bool runAloneInFreshProcess(const QString& fullName, QString& output)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFreshProcess), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + fullName});
    const bool finished = child.waitForFinished(120000);
    output = QString::fromLocal8Bit(child.readAll());
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && output.contains(QStringLiteral("[  PASSED  ] 1 test")) && !output.contains(QStringLiteral("[  SKIPPED ]"));
}

} // namespace testsupport
