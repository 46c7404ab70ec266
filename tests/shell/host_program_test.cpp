// The host program as it is shipped, started as a process: it loads the application module from
// its own folder by absolute path, never from the working folder or the library search path, even
// when it is started through a link from another folder, and hands the module the command line
// and the module's exit code back. The module here is a stand-in that says where it was loaded from.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kModuleName = QStringLiteral("libapp.so");

QString built(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

bool place(const QString& from, const QString& folder, const QString& name)
{
    const QString to = folder + QLatin1Char('/') + name;
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome start(const QString& program, const QString& workingFolder, const QString& libraryPath)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments({QStringLiteral("--first"), QStringLiteral("two words")});
    child.setWorkingDirectory(workingFolder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraryPath);
    child.setProcessEnvironment(env);
    child.start();
    Outcome o;
    if (!child.waitForStarted() || !child.waitForFinished(60000))
        return o;
    o.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    o.out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    o.err = QString::fromUtf8(child.readAllStandardError()).trimmed();
    return o;
}

} // namespace

TEST(HostProgram, LoadsTheModuleBesideItselfByItsAbsolutePathOnly)
{
    const QString host = built(QStringLiteral("morvessa"));
    const QString stub = built(QStringLiteral("libhost_stub_module.so"));
    ASSERT_TRUE(QFileInfo::exists(host)) << host.toStdString();
    ASSERT_TRUE(QFileInfo::exists(stub)) << stub.toStdString();

    struct Row {
        const char* name;
        bool moduleBesideHost;
        bool startThroughLink; // the host started through a link in the decoy folder
        int exitCode;
        bool loadsBesideHost;
    };
    const Row rows[] = {
        {"moduleBesideTheHost", true, false, 42, true},
        {"startedThroughALinkFromTheDecoyFolder", true, true, 42, true},
        {"moduleOnlyInTheWorkingFolderAndOnTheLibraryPath", false, false, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir installed;
        QTemporaryDir decoy; // the working folder, on the library path, with a module of its own
        ASSERT_TRUE(installed.isValid() && decoy.isValid());
        const QString home = QFileInfo(installed.path()).canonicalFilePath();
        const QString elsewhere = QFileInfo(decoy.path()).canonicalFilePath();
        ASSERT_TRUE(place(host, home, QStringLiteral("morvessa")));
        if (row.moduleBesideHost) {
            ASSERT_TRUE(place(stub, home, kModuleName));
        }
        ASSERT_TRUE(place(stub, elsewhere, kModuleName));
        QString program = home + QStringLiteral("/morvessa");
        if (row.startThroughLink) {
            const QString link = elsewhere + QStringLiteral("/morvessa");
            ASSERT_TRUE(QFile::link(program, link));
            program = link;
        }

        const Outcome o = start(program, elsewhere, elsewhere);
        EXPECT_EQ(o.exitCode, row.exitCode) << o.err.toStdString();
        if (row.loadsBesideHost) {
            EXPECT_EQ(o.out, QStringLiteral("module %1/%2 args [--first] [two words]").arg(home, kModuleName));
            EXPECT_TRUE(o.err.isEmpty()) << o.err.toStdString();
        } else {
            EXPECT_TRUE(o.out.isEmpty()) << "no module ran: " << o.out.toStdString();
            EXPECT_TRUE(o.err.startsWith(QStringLiteral("morvessa: cannot load %1/%2").arg(home, kModuleName)))
                << o.err.toStdString();
        }
    }
}
