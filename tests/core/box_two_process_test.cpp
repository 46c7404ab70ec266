#include "app/core/storage/key_value_box.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using storage::BoxValue;
using storage::KeyValueBox;

namespace {

const QByteArray kKey(32, 'p');

// Another process with the same box open, driven by line commands.
class Peer {
public:
    explicit Peer(const QString& folder)
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/box_peer"));
        m_process.setArguments({folder, QString::fromLatin1(kKey.toHex())});
        m_process.start();
        started = m_process.waitForStarted(5000) && readLine() == QLatin1String("ready");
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
        m_process.write((command + u'\n').toUtf8());
        return readLine();
    }
    // Ends the process the hard way: no destructors, no flush at exit.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool started = false;

private:
    QString readLine()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(5000))
                return QStringLiteral("<timeout>");
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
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
