#include "app/core/storage/key_value_box.h"
#include "app/core/storage/single_copy.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

using storage::BoxValue;
using storage::KeyValueBox;

namespace {

const QByteArray kKey(32, 'p');

// Another process with the same box open, driven by line commands.
class Peer {
public:
    // With "--after-go" among `flags` the peer is up and waits for a line "go" before it opens.
    explicit Peer(const QString& folder, const QStringList& flags = {})
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/box_peer"));
        m_process.setArguments(QStringList{folder, QString::fromLatin1(kKey.toHex())} + flags);
        m_process.start();
        started = m_process.waitForStarted(5000)
            && readLine() == (flags.contains(QStringLiteral("--after-go")) ? QLatin1String("waiting") : QLatin1String("ready"));
    }
    // Sent at once: QProcess would otherwise hold the line until this process waits on the peer.
    void write(const QString& line)
    {
        m_process.write((line + u'\n').toUtf8());
        m_process.waitForBytesWritten(5000);
    }
    // Ends the peer as a program ends: what is still queued is committed on the way out.
    bool quit()
    {
        write(QStringLiteral("quit"));
        m_process.closeWriteChannel();
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    ~Peer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString send(const QString& command)
    {
        write(command);
        return readLine();
    }
    // Ends the process the hard way: no destructors, no flush at exit.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString readLine()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return QStringLiteral("<timeout>");
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    bool started = false;

private:
    QProcess m_process;
};

class BoxTwoProcessTest : public ::testing::Test {
protected:
    KeyValueBox::Options options() const
    {
        KeyValueBox::Options o;
        o.folder = dir.path();
        return o;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(BoxTwoProcessTest, EachProcessSeesTheOthersWritesAfterReload)
{
    auto opened = KeyValueBox::open(options(), kKey);
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    auto& box = *opened.box;
    Peer peer(dir.path());
    ASSERT_TRUE(peer.started);

    ASSERT_EQ(peer.send(QStringLiteral("put theirs from peer")), QLatin1String("ok"));
    ASSERT_EQ(peer.send(QStringLiteral("events")), QLatin1String("ok"));
    EXPECT_EQ(box.reload(), 1);
    EXPECT_EQ(box.value(QStringLiteral("theirs")), BoxValue(QStringLiteral("from peer")));

    box.put(QStringLiteral("mine"), QStringLiteral("from test"));
    ASSERT_TRUE(box.commitNow());
    EXPECT_EQ(peer.send(QStringLiteral("reload")), QLatin1String("reloaded 1"));
    EXPECT_EQ(peer.send(QStringLiteral("get mine")), QLatin1String("value from test"));

    // Both write the same key: the later commit wins everywhere.
    box.put(QStringLiteral("shared"), QStringLiteral("first"));
    ASSERT_TRUE(box.commitNow());
    ASSERT_EQ(peer.send(QStringLiteral("put shared second")), QLatin1String("ok"));
    ASSERT_EQ(peer.send(QStringLiteral("flush")), QLatin1String("flushed"));
    box.reload();
    EXPECT_EQ(box.value(QStringLiteral("shared")), BoxValue(QStringLiteral("second")));
}

TEST_F(BoxTwoProcessTest, AKilledWriterLosesNothingItCommitted)
{
    Peer peer(dir.path());
    ASSERT_TRUE(peer.started);
    ASSERT_EQ(peer.send(QStringLiteral("put a 1")), QLatin1String("ok"));
    ASSERT_EQ(peer.send(QStringLiteral("flush")), QLatin1String("flushed"));
    ASSERT_EQ(peer.send(QStringLiteral("put b 2")), QLatin1String("ok"));
    ASSERT_EQ(peer.send(QStringLiteral("events")), QLatin1String("ok"));
    ASSERT_EQ(peer.send(QStringLiteral("put c 3")), QLatin1String("ok")); // still queued
    peer.kill();

    auto opened = KeyValueBox::open(options(), kKey);
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    EXPECT_TRUE(opened.movedAside.isEmpty());
    EXPECT_EQ(opened.box->value(QStringLiteral("a")), BoxValue(QStringLiteral("1")));
    EXPECT_EQ(opened.box->value(QStringLiteral("b")), BoxValue(QStringLiteral("2")));
    EXPECT_FALSE(opened.box->value(QStringLiteral("c")));
}

// Starts open the same box at the same moment, round after round, and each writes keys of its own
// as soon as it is open. Some rounds begin from a file that must go aside (damaged, or emptied
// although a box was made before): exactly one start moves it, and the fresh box keeps what all
// wrote. Without the opens kept apart, a later one could judge the file as it was before the first
// moved it and then move aside the fresh box the first was writing to.
TEST_F(BoxTwoProcessTest, TwoStartsAtOnceKeepEverythingBothWrote)
{
    enum class Start { AsLeft, Damaged, Emptied };
    const QString path = dir.path() + u'/' + KeyValueBox::fileName(options().name);
    QDir folder(dir.path());
    const QStringList aside{options().name + QStringLiteral(".unreadable-*.box")};
    QStringList expected; // every key written since the box last went aside
    for (int round = 0; round < 15; ++round) {
        const Start start = round == 0 ? Start::AsLeft : Start(round % 3);
        if (start != Start::AsLeft) {
            for (const QString& old : folder.entryList({options().name + QStringLiteral(".unreadable-*")}, QDir::Files))
                ASSERT_TRUE(folder.remove(old));
            QFile::remove(path + QStringLiteral("-wal"));
            QFile::remove(path + QStringLiteral("-shm"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (start == Start::Damaged)
                file.write(QByteArray(8192, 'x'));
            file.close();
            expected.clear(); // what the box held goes aside with the file
        }
        QStringList flags{QStringLiteral("--after-go")};
        if (round > 0)
            flags << QStringLiteral("--expect-existing");
        // Four starts rather than two: more pairs race for the same moment each round.
        std::vector<std::unique_ptr<Peer>> starts;
        for (int n = 0; n < 4; ++n) {
            starts.push_back(std::make_unique<Peer>(dir.path(), flags));
            ASSERT_TRUE(starts.back()->started);
        }
        for (auto& peer : starts)
            peer->write(QStringLiteral("go"));
        for (auto& peer : starts)
            ASSERT_EQ(peer->readLine().toStdString(), "ready") << "round " << round;
        QStringList keys;
        for (size_t n = 0; n < starts.size(); ++n) {
            keys << QStringLiteral("p%1-%2").arg(n).arg(round) << QStringLiteral("p%1-%2-late").arg(n).arg(round);
            starts[n]->write(QStringLiteral("put %1 from %2").arg(keys[keys.size() - 2]).arg(n));
            starts[n]->write(QStringLiteral("flush"));
        }
        for (auto& peer : starts) {
            ASSERT_EQ(peer->readLine(), QLatin1String("ok"));
            ASSERT_EQ(peer->readLine().toStdString(), "flushed") << "round " << round;
        }
        // Left queued: each peer commits it as it ends.
        for (size_t n = 0; n < starts.size(); ++n)
            ASSERT_EQ(starts[n]->send(QStringLiteral("put %1 from %2").arg(keys[2 * n + 1]).arg(n)), QLatin1String("ok"));
        for (auto& peer : starts)
            ASSERT_TRUE(peer->quit()) << "round " << round;
        expected << keys;

        if (start != Start::AsLeft) {
            EXPECT_EQ(folder.entryList(aside, QDir::Files).size(), 1) << "round " << round << ": moved aside more than once";
        }
        KeyValueBox::Options o = options();
        o.expectExisting = true;
        auto opened = KeyValueBox::open(o, kKey);
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
        EXPECT_TRUE(opened.movedAside.isEmpty()) << "round " << round;
        for (const QString& key : std::as_const(expected))
            EXPECT_TRUE(opened.box->value(key)) << "round " << round << ": lost " << key.toStdString();
        EXPECT_EQ(opened.box->all().size(), size_t(expected.size())) << "round " << round;
    }
}

// The same race made certain: a start that finds the box being opened by another (its lock held
// here, as that start holds it while it judges the file) waits, and then opens the fresh box that
// one put in place of the damaged file, rather than judging the damaged file and moving the fresh
// box aside later.
TEST_F(BoxTwoProcessTest, AStartWaitsWhileAnotherOpensAndKeepsWhatThatOneMade)
{
    const QString path = dir.path() + u'/' + KeyValueBox::fileName(options().name);
    {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, 'x'));
    }
    const QStringList aside{options().name + QStringLiteral(".unreadable-*.box")};
    std::optional<storage::FileLock> opening;
    opening.emplace(storage::FileLock::acquire(path + QStringLiteral(".open-lock"), std::chrono::milliseconds(0)));
    ASSERT_TRUE(opening->held()) << opening->error.toStdString();

    Peer later(dir.path(), {QStringLiteral("--after-go"), QStringLiteral("--expect-existing")});
    ASSERT_TRUE(later.started);
    later.write(QStringLiteral("go"));

    // What the first start does meanwhile: the damaged file goes aside, a fresh box takes its
    // place and holds what that start saved.
    QTemporaryDir elsewhere;
    {
        KeyValueBox::Options o = options();
        o.folder = elsewhere.path();
        auto fresh = KeyValueBox::open(o, kKey);
        ASSERT_TRUE(fresh.ok()) << fresh.error.toStdString();
        fresh.box->put(QStringLiteral("first"), QStringLiteral("saved by the first start"));
        ASSERT_TRUE(fresh.box->commitNow());
    }
    ASSERT_TRUE(QFile::rename(path, dir.path() + u'/' + options().name + QStringLiteral(".unreadable-first.box")));
    ASSERT_TRUE(QFile::rename(elsewhere.path() + u'/' + KeyValueBox::fileName(options().name), path));
    opening.reset();

    ASSERT_EQ(later.readLine().toStdString(), "ready");
    ASSERT_EQ(later.send(QStringLiteral("put second saved by the later start")), QLatin1String("ok"));
    ASSERT_EQ(later.send(QStringLiteral("flush")), QLatin1String("flushed"));
    ASSERT_TRUE(later.quit());

    EXPECT_EQ(QDir(dir.path()).entryList(aside, QDir::Files).join(u' ').toStdString(),
              (options().name + QStringLiteral(".unreadable-first.box")).toStdString())
        << "the later start moved a box aside itself";
    KeyValueBox::Options o = options();
    o.expectExisting = true;
    auto opened = KeyValueBox::open(o, kKey);
    ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
    EXPECT_EQ(opened.box->value(QStringLiteral("first")), BoxValue(QStringLiteral("saved by the first start")));
    EXPECT_EQ(opened.box->value(QStringLiteral("second")), BoxValue(QStringLiteral("saved by the later start")));
}
