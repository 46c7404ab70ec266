// Pop-up windows on an X display of the test's own (Xvfb), as a user without a compositing
// manager sees them: the program runs in a child process on the X platform (popup_screen_peer),
// opens a form's choice list, a date field's calendar, the filter drop-down's menu and the phone
// layout's ☰ menu (through its button, with entries and a submenu), and writes
// what the screen showed under each beside the pop-up's own drawing. Read back here, the screen
// must be the pop-up's drawing laid over what was behind it: its texts there, and no black where
// the drawing is light or cut away (the corners of a rounded menu).
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace popups_on_x11_test {

// Xvfb on a display number it picks itself among the free ones (-displayfd), stopped with the test.
class OwnXServer {
public:
    ~OwnXServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("Xvfb")); }

    // The display's name (":12"), or empty with `why` told.
    QString start(QString& why)
    {
        m_process.setProgram(program());
        m_process.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        m_process.start();
        if (!m_process.waitForStarted(30000)) {
            why = QStringLiteral("Xvfb did not start: ") + m_process.errorString();
            return {};
        }
        // The number is written once the server listens.
        QByteArray out;
        while (!out.contains('\n')) {
            if (!m_process.waitForReadyRead(60000)) {
                why = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
                return {};
            }
            out += m_process.readAllStandardOutput();
        }
        return QStringLiteral(":") + QString::fromLatin1(out.trimmed());
    }

private:
    QProcess m_process;
};

// Owns the compositing manager's selection of screen 0 as a compositing manager does while it
// runs (it composites nothing: only the program's question is answered).
class PretendCompositor {
public:
    ~PretendCompositor()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    bool claim(const QString& display)
    {
        m_connection = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return false;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t owner = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S0");
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr),
            &std::free);
        if (!atom)
            return false;
        xcb_set_selection_owner(m_connection, owner, atom->atom, XCB_CURRENT_TIME);
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> held(
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, atom->atom), nullptr), &std::free);
        return held && held->owner == owner;
    }

private:
    xcb_connection_t* m_connection = nullptr;
};

struct PeerRun {
    bool finished = false;
    int exitCode = -1;
    QString errors;
    std::map<QString, QString> report; // "translucentAllowed" → "0", "filterMenu" → "translucent 0 masked 1"
};

// What the report says of `key` ("translucentAllowed", a pop-up's name), or "(not reported)".
std::string said(const PeerRun& run, const char* key)
{
    const auto found = run.report.find(QString::fromLatin1(key));
    return found == run.report.end() ? std::string("(not reported)") : found->second.toStdString();
}

PeerRun runPeer(const QString& display, const QDir& folder, bool dark = false)
{
    QProcess peer;
    peer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/popup_screen_peer"));
    peer.setArguments(dark ? QStringList{folder.path(), QStringLiteral("--dark")} : QStringList{folder.path()});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    // No session bus: without an address, the D-Bus library asked for one on an X display tries
    // to start a bus through it, which this private display has no business doing (and the
    // library leaks that attempt's buffer). A bus that is not there is refused at once.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-session-bus")));
    peer.setProcessEnvironment(environment);
    peer.start();
    PeerRun run;
    run.finished = peer.waitForFinished(180000);
    run.exitCode = peer.exitCode();
    run.errors = QString::fromLocal8Bit(peer.readAllStandardError());
    QFile report(folder.filePath(QStringLiteral("report.txt")));
    if (report.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QStringList words = line.split(QLatin1Char(' '));
            if (words.size() >= 2 && words.front() == QStringLiteral("popup"))
                run.report[words[1]] = words.mid(2).join(QLatin1Char(' '));
            else if (words.size() == 2)
                run.report[words[0]] = words[1];
        }
    }
    return run;
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// `own` (premultiplied) laid over `behind`, as a compositing manager blends a translucent window.
QRgb laidOver(QRgb own, QRgb behind)
{
    const int through = 255 - qAlpha(own);
    return qRgb(qRed(own) + qRed(behind) * through / 255, qGreen(own) + qGreen(behind) * through / 255,
                qBlue(own) + qBlue(behind) * through / 255);
}

int lightness(QRgb c)
{
    return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000;
}

// What the screen showed where a pop-up was, against its own drawing laid over what was behind.
struct Comparison {
    QRect popup;       // where the pop-up's window was (its drawing's bounds)
    int pixels = 0;    // in that rectangle
    int differing = 0; // shown otherwise than expected
    int blackened = 0; // black on the screen where the expected colour is light
    int ink = 0;       // the drawing's pixels far lighter or darker than its card (texts, marks)
    int inkShown = 0;  // of those, shown as drawn
};

Comparison compare(const QDir& folder, const QString& name)
{
    const auto load = [&](const char* part) {
        return QImage(folder.filePath(name + QLatin1String(part))).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage behind = load("-behind.png");
    const QImage screen = load("-screen.png");
    const QImage own = load("-own.png");
    Comparison c;
    if (behind.isNull() || screen.size() != behind.size() || own.size() != behind.size())
        return c;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            if (qAlpha(own.pixel(x, y)) > 0)
                c.popup |= QRect(x, y, 1, 1);
    const QRgb card = own.pixel(c.popup.center());
    for (int y = c.popup.top(); y <= c.popup.bottom(); ++y) {
        for (int x = c.popup.left(); x <= c.popup.right(); ++x) {
            const QRgb drawn = own.pixel(x, y);
            const QRgb expected = laidOver(drawn, behind.pixel(x, y));
            const QRgb shown = screen.pixel(x, y);
            ++c.pixels;
            const bool alike = channelDistance(shown, expected) <= 24;
            c.differing += alike ? 0 : 1;
            c.blackened += lightness(shown) < 24 && lightness(expected) > 128 ? 1 : 0;
            if (qAlpha(drawn) == 255 && std::abs(lightness(card) - lightness(drawn)) > 100) {
                ++c.ink;
                c.inkShown += alike ? 1 : 0;
            }
        }
    }
    return c;
}

class PopupsOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (OwnXServer::program().isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (tools/deps installs it): no X display to open pop-ups on";
        ASSERT_TRUE(m_folder.isValid());
        QString why;
        m_display = m_server.start(why);
        ASSERT_FALSE(m_display.isEmpty()) << why.toStdString();
    }

    QDir folder() const { return QDir(m_folder.path()); }

    QTemporaryDir m_folder;
    OwnXServer m_server;
    QString m_display;
};

TEST_F(PopupsOnX11, WithoutACompositorEachPopupIsOnTheScreenWithItsTextAndNoBlack)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "the dark look" : "the light look");
        const QDir look(folder().filePath(dark ? QStringLiteral("dark") : QStringLiteral("light")));
        ASSERT_TRUE(look.mkpath(QStringLiteral(".")));
        const PeerRun run = runPeer(m_display, look, dark);
        ASSERT_TRUE(run.finished) << "the pop-up program did not end";
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(said(run, "translucentAllowed"), "0");
        for (const char* popup : {"comboList", "calendar", "filterMenu", "phoneMenu"}) {
            SCOPED_TRACE(popup);
            const Comparison c = compare(look, QString::fromLatin1(popup));
            ASSERT_GT(c.pixels, 2000) << "no pop-up drawing was read back";
            EXPECT_GT(c.ink, 30) << "the pop-up's drawing holds no text";
            EXPECT_EQ(c.inkShown, c.ink) << "texts of the pop-up missing from the screen";
            EXPECT_EQ(c.blackened, 0) << "black on the screen where the pop-up or the page behind it is light";
            EXPECT_EQ(c.differing, 0) << "of " << c.pixels << " pixels at " << c.popup.x() << "," << c.popup.y() << " "
                                      << c.popup.width() << "x" << c.popup.height();
        }
        // The rounded menus are cut out of an opaque window; the square ones need no cut.
        EXPECT_EQ(said(run, "filterMenu"), "translucent 0 masked 1");
        EXPECT_EQ(said(run, "phoneMenu"), "translucent 0 masked 1");
        EXPECT_EQ(said(run, "comboList"), "translucent 0 masked 0");
        EXPECT_EQ(said(run, "calendar"), "translucent 0 masked 0");
        // The storefront's product pop-up, a size chosen: its main button is on the screen, in
        // its colour over most of it and with its label (it was painted out at that change), and
        // wide enough for the whole label with its amount.
        const QStringList button = QString::fromStdString(said(run, "addToCart")).split(QLatin1Char(' '));
        ASSERT_EQ(button.size(), 6) << said(run, "addToCart");
        EXPECT_GT(button[1].toInt(), 50) << "share of the button shown in its colour";
        EXPECT_EQ(button[3], QStringLiteral("1")) << "its label is not on the screen";
        EXPECT_EQ(button[5], QStringLiteral("1")) << "its label is cut in a window 1000 wide";
    }
}

TEST_F(PopupsOnX11, AMenuIsTranslucentOnlyWhileACompositingManagerRuns)
{
    PretendCompositor compositor;
    ASSERT_TRUE(compositor.claim(m_display));
    const PeerRun run = runPeer(m_display, folder());
    ASSERT_TRUE(run.finished) << "the pop-up program did not end";
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(said(run, "translucentAllowed"), "1");
    EXPECT_EQ(said(run, "filterMenu"), "translucent 1 masked 0");
    EXPECT_EQ(said(run, "phoneMenu"), "translucent 1 masked 0");
    // Lists and calendars are opaque either way.
    EXPECT_EQ(said(run, "comboList"), "translucent 0 masked 0");
    EXPECT_EQ(said(run, "calendar"), "translucent 0 masked 0");
}

} // namespace popups_on_x11_test
