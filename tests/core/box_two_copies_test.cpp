/*
 * Checks what two copies of the program do to each other when they share folders. The copies are
 * real child processes, driven by line commands; reading a peer's answer before going on fixes the
 * order of events between them. One peer mode opens the stored box, the other claims the right to
 * be the only copy. That claim leaves a lock file and a socket in a private runtime folder and,
 * when a data folder is given, a lock file there too.
 */
#include "app/core/storage/hive_service.h"
#include "app/core/storage/single_copy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A box_peer process driven by line commands.
class CopiesPeer {
public:
    explicit CopiesPeer(const QStringList& arguments)
    {
        // The peer program is looked for beside the test binary, so it has to be built into the
        // same folder.
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/box_peer"));
        m_process.setArguments(arguments);
        m_process.start();
        started = m_process.waitForStarted(5000);
    }
    ~CopiesPeer()
    {
        // Killed rather than asked to end, so the peer gets no chance to clean up; a test below
        // relies on that. Waiting makes sure that the process, and with it any lock it held, is
        // gone before a new peer starts.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    void write(const QString& line)
    {
        m_process.write((line + u'\n').toUtf8());
        // Pushes the line out now, as no event loop runs here to do it later.
        m_process.waitForBytesWritten(5000);
    }
    QString send(const QString& command)
    {
        write(command);
        return readLine();
    }
    QString readLine(int limitMs = 10000)
    {
        // Waits for a whole line, not just for some bytes. The limit counts for each wait, and a
        // peer that ended without answering gives the same "<no answer>" as a silent one.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(limitMs))
                return QStringLiteral("<no answer>");
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // The exit code, or -1 when it did not end normally in time.
    int exitCode()
    {
        if (!m_process.waitForFinished(10000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    bool started = false;

private:
    QProcess m_process;
};

// lstat() looks at a link itself and not at its target. A missing path gives 0, which equals none
// of the expected modes.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    // The mask drops the file type but keeps the set-id and sticky bits, so a match with 0700
    // rules those out as well.
    return st.st_mode & 07777;
}

} // namespace

TEST(BoxTwoCopiesTest, TwoFirstStartsAtOnceMakeOneKeyAndOpenTheSameBox)
{
    QTemporaryDir dir;
    const QString box = dir.path() + QStringLiteral("/data");
    const QString credentials = dir.path() + QStringLiteral("/credentials");
    // Only the credentials folder is made here. The box folder is left to the peers, so both start
    // from nothing.
    ASSERT_TRUE(QDir().mkpath(credentials));

    CopiesPeer a({QStringLiteral("--hive"), box, credentials});
    CopiesPeer b({QStringLiteral("--hive"), box, credentials});
    // Both processes are up before either is told to go, and neither answer is awaited in between,
    // so the two starts can overlap.
    ASSERT_TRUE(a.started && b.started);
    a.write(QStringLiteral("go"));
    b.write(QStringLiteral("go"));
    ASSERT_EQ(a.readLine(), QLatin1String("opened"));
    ASSERT_EQ(b.readLine(), QLatin1String("opened"));

    // The whole listing is compared, so a second key or a leftover temporary file would fail it.
    EXPECT_EQ(QDir(credentials).entryList(QDir::Files), QStringList{HiveService::kKeyEntry});
    EXPECT_TRUE(QDir(box).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files).isEmpty());

    // Each sees what the other committed: one key, one box file.
    ASSERT_EQ(a.send(QStringLiteral("put from a")), QLatin1String("ok"));
    ASSERT_EQ(a.send(QStringLiteral("flush")), QLatin1String("flushed"));
    ASSERT_EQ(b.send(QStringLiteral("put from b")), QLatin1String("ok"));
    ASSERT_EQ(b.send(QStringLiteral("flush")), QLatin1String("flushed"));
    // The answers are not checked but still have to be read, or the next get would receive the
    // answer to the reload.
    b.send(QStringLiteral("reload"));
    a.send(QStringLiteral("reload"));
    EXPECT_EQ(b.send(QStringLiteral("get from")), QLatin1String("value b"));
    // This copy wrote "a" itself, so "b" shows that its reload picked up the later commit of the
    // other copy.
    EXPECT_EQ(a.send(QStringLiteral("get from")), QLatin1String("value b"));
}

TEST(BoxTwoCopiesTest, ALaterStartHandsOverToTheRunningCopyAndEnds)
{
    QTemporaryDir runtime;
    // Held in an optional so that the peer can be killed halfway through the test and another one
    // put in its place.
    std::optional<CopiesPeer> first;
    first.emplace(QStringList{QStringLiteral("--single"), runtime.path()});
    ASSERT_TRUE(first->started);
    ASSERT_EQ(first->readLine(), QLatin1String("first"));

    // The name ends in the effective user id, as in -1000 for user 1000, which keeps different
    // users apart.
    const QString folder = runtime.path() + QStringLiteral("/morvessa-%1").arg(::geteuid());
    EXPECT_EQ(modeOf(folder), mode_t(0700));
    EXPECT_EQ(modeOf(folder + QStringLiteral("/instance.lock")), mode_t(0600));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/instance.sock")).exists());

    // Done twice to show that a hand-over does not use up the running copy's socket.
    for (int n = 0; n < 2; ++n) {
        CopiesPeer later({QStringLiteral("--single"), runtime.path()});
        ASSERT_TRUE(later.started);
        EXPECT_EQ(later.readLine(), QLatin1String("handed-over"));
        EXPECT_EQ(later.exitCode(), 0);
        EXPECT_EQ(first->readLine(), QLatin1String("activated"));
    }

    // A copy that ended without cleaning up leaves nothing that stops the next start.
    first.reset(); // killed
    first.emplace(QStringList{QStringLiteral("--single"), runtime.path()});
    ASSERT_TRUE(first->started);
    EXPECT_EQ(first->readLine(), QLatin1String("first"));
}

TEST(BoxTwoCopiesTest, ALockPlantedAsALinkIsNotFollowed)
{
    QTemporaryDir runtime;
    QString error;
    // Called ahead of the claim to create the folder, so that the link can be put there first.
    const QString folder = storage::SingleCopy::privateFolder(runtime.path(), &error);
    ASSERT_FALSE(folder.isEmpty()) << error.toStdString();
    const QString target = runtime.path() + QStringLiteral("/elsewhere");
    // The target does not exist. Opening the lock through the link with the right to create would
    // make it, which the check after the claim would notice.
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("/instance.lock")));

    const auto claim = storage::SingleCopy::claim(runtime.path(), {});
    EXPECT_EQ(claim.outcome, storage::SingleCopy::Outcome::Failed);
    EXPECT_FALSE(QFile::exists(target));

    // A folder left open to others is made private again.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_EQ(storage::SingleCopy::privateFolder(runtime.path(), &error), folder);
    EXPECT_EQ(modeOf(folder), mode_t(0700));
}

TEST(BoxTwoCopiesTest, ASecondCopyOnTheSameDataFolderDoesNotRunWhateverItsRuntimeFolder)
{
    QTemporaryDir runtimeA;
    QTemporaryDir runtimeB;
    QTemporaryDir data;
    CopiesPeer first({QStringLiteral("--single"), runtimeA.path(), data.path()});
    ASSERT_TRUE(first.started);
    ASSERT_EQ(first.readLine(), QLatin1String("first"));
    EXPECT_EQ(modeOf(data.path() + QStringLiteral("/instance.lock")), mode_t(0600));

    // Another session of the user: its own runtime folder, the same data folder.
    CopiesPeer second({QStringLiteral("--single"), runtimeB.path(), data.path()});
    ASSERT_TRUE(second.started);
    const QString answer = second.readLine(30000);
    EXPECT_TRUE(answer.startsWith(QLatin1String("error another copy of the program is already using the data folder")))
        << answer.toStdString();
    // Ends with 1, where a hand-over ends with 0. The runtime folders differ, so the second copy
    // finds no socket of the first in its own.
    EXPECT_EQ(second.exitCode(), 1);

    // Another data folder in that session runs as usual.
    QTemporaryDir otherData;
    // Uses the second copy's runtime folder again, so the refused start must not have left a claim
    // on it.
    CopiesPeer third({QStringLiteral("--single"), runtimeB.path(), otherData.path()});
    ASSERT_TRUE(third.started);
    EXPECT_EQ(third.readLine(), QLatin1String("first"));
}
