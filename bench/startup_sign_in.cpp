// The start of the program to its sign-in page, beside a bare window, both as fresh processes of
// this one executable (so loading it, Qt and the libraries costs both alike), run alternately in
// the same benchmark so a busy machine slows both alike. Milliseconds and megabytes, medians of
// the iterations:
//   BM_StartToSignInPage: from the process start to the first paint of the sign-in page's login
//     field (start_ms): the program's own entry function on a first start (a fresh data folder),
//     with the local back end as the configured back end, so the splash reads the configuration
//     from it before it routes to sign-in. peak_mb is the process's peak resident memory at that
//     paint. Anchor: a QMainWindow of the same size with a comparable sign-in form (title, a
//     switch, two labelled fields, a button, a link), to the first paint of its login field
//     (anchor_ms, anchor_peak_mb).
// ratio is start_ms / anchor_ms, memory_ratio is peak_mb / anchor_peak_mb.
// The program keeps its box key in the desktop's credential store: without a secret service on
// the session bus, the benchmark runs itself in a D-Bus session of its own with a private keyring
// unlocked by a one-time random password, as tools/run does.
#include "app/app_entry.h"

#include "support/local_backend.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

// The journeys and the anchor name the login field alike: its first paint is the page's.
const QString kLoginField = QStringLiteral("loginIdFieldInput");
constexpr const char* kPaintedLine = "MORVESSA_BENCH_PAINTED ";
constexpr const char* kProgramMode = "--run-program";
constexpr const char* kBareMode = "--run-bare-window";

enum class Mode { Parent, Program, Bare };
Mode g_mode = Mode::Parent;

// The peak resident memory of this process so far, in kB (VmHWM).
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// In a child: on the first paint of the login field, tells the parent the peak memory and ends
// the process at once (what follows the page is not measured, nor the program's teardown).
class PaintWatch final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->objectName() == kLoginField) {
            std::printf("%s%ld\n", kPaintedLine, peakResidentKb());
            std::fflush(stdout);
            ::_exit(0);
        }
        return false;
    }
};

void installPaintWatch()
{
    if (g_mode == Mode::Parent)
        return;
    static PaintWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
}
Q_COREAPP_STARTUP_FUNCTION(installPaintWatch)

// The anchor: the same Qt, one window of the root window's size, with a sign-in form of the same
// parts.
int runBareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1280, 800);
    auto* central = new QWidget(&window);
    auto* row = new QHBoxLayout(central);
    auto* brand = new QLabel(QStringLiteral("Morvessa"), central);
    brand->setAlignment(Qt::AlignCenter);
    QFont brandFont = brand->font();
    brandFont.setPointSize(28);
    brandFont.setBold(true);
    brand->setFont(brandFont);
    row->addWidget(brand, 1);
    auto* form = new QWidget(central);
    auto* column = new QVBoxLayout(form);
    auto* title = new QLabel(QStringLiteral("Sign in"), form);
    QFont titleFont = title->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    column->addStretch(1);
    column->addWidget(title);
    column->addWidget(new QLabel(QStringLiteral("Welcome back. Sign in to your business."), form));
    column->addWidget(new QCheckBox(QStringLiteral("Use PIN code"), form));
    column->addWidget(new QLabel(QStringLiteral("Login ID"), form));
    auto* loginId = new QLineEdit(form);
    loginId->setObjectName(kLoginField);
    loginId->setPlaceholderText(QStringLiteral("Enter your login ID"));
    column->addWidget(loginId);
    column->addWidget(new QLabel(QStringLiteral("Password"), form));
    auto* password = new QLineEdit(form);
    password->setEchoMode(QLineEdit::Password);
    password->setPlaceholderText(QStringLiteral("Enter your password"));
    column->addWidget(password);
    column->addWidget(new QPushButton(QStringLiteral("Sign in"), form));
    column->addWidget(new QLabel(QStringLiteral("<a href=\"#\">Create an account</a>"), form));
    column->addStretch(1);
    row->addWidget(form, 1);
    window.setCentralWidget(central);
    window.show();
    return QApplication::exec();
}

struct ChildRun {
    double ms = 0;
    double peakMb = 0;
};

// Starts this executable in `mode` with a fresh data folder and waits for its painted line.
std::optional<ChildRun> runChild(const char* mode, const QString& apiRoot, QString& error)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("MORVESSA_API_ROOT"), apiRoot);
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    QByteArray out;
    std::optional<ChildRun> run;
    QElapsedTimer limit;
    limit.start();
    while (!run && limit.elapsed() < 60000) {
        if (!child.waitForReadyRead(200) && child.state() == QProcess::NotRunning)
            break;
        out += child.readAllStandardOutput();
        const qsizetype at = out.indexOf(kPaintedLine);
        if (at >= 0 && out.indexOf('\n', at) > at) {
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            const QByteArray kb = out.mid(at + qsizetype(qstrlen(kPaintedLine))).split('\n').value(0);
            run = ChildRun{ms, kb.toDouble() / 1024.0};
        }
    }
    if (!run)
        error =
            QStringLiteral("%1 painted no sign-in page; it printed: %2").arg(QString::fromLatin1(mode), QString::fromUtf8(out));
    child.kill();
    child.waitForFinished(5000);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_StartToSignInPage(benchmark::State& state)
{
    testsupport::LocalBackend backend;
    if (!backend.start()) {
        state.SkipWithError(backend.error().toStdString().c_str());
        return;
    }
    std::vector<double> startMs, peakMb, anchorMs, anchorPeakMb;
    QString error;
    for (auto _ : state) {
        const auto program = runChild(kProgramMode, backend.apiRoot(), error);
        const auto bare = runChild(kBareMode, backend.apiRoot(), error);
        if (!program || !bare) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        startMs.push_back(program->ms);
        peakMb.push_back(program->peakMb);
        anchorMs.push_back(bare->ms);
        anchorPeakMb.push_back(bare->peakMb);
    }
    state.counters["start_ms"] = median(startMs);
    state.counters["anchor_ms"] = median(anchorMs);
    state.counters["ratio"] = median(startMs) / median(anchorMs);
    state.counters["peak_mb"] = median(peakMb);
    state.counters["anchor_peak_mb"] = median(anchorPeakMb);
    state.counters["memory_ratio"] = median(peakMb) / median(anchorPeakMb);
}

constexpr const char* kInsideSession = "MORVESSA_BENCH_IN_DBUS_SESSION";

bool hasSecretService()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
}

// A keyring of this run only, in a private folder removed with it; running while it lives.
class PrivateKeyring {
public:
    bool start(QString& error)
    {
        if (!m_folder.isValid()) {
            error = QStringLiteral("no private folder for the keyring");
            return false;
        }
        qputenv("XDG_DATA_HOME", (m_folder.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit());
        m_daemon.setProcessChannelMode(QProcess::MergedChannels);
        m_daemon.start(QStringLiteral("gnome-keyring-daemon"),
                       {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"), QStringLiteral("--foreground")});
        if (!m_daemon.waitForStarted(5000)) {
            error = QStringLiteral("gnome-keyring-daemon did not start: ") + m_daemon.errorString();
            return false;
        }
        QByteArray password(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(password.data()), password.size() / 4);
        m_daemon.write(password.toBase64());
        m_daemon.waitForBytesWritten(5000); // no event loop turns here to write it later
        m_daemon.closeWriteChannel();
        for (int i = 0; i < 100 && !hasSecretService(); ++i)
            QThread::msleep(50); // the daemon's start is outside what is measured
        if (!hasSecretService()) {
            error = QStringLiteral("the private keyring did not register: ") + QString::fromLocal8Bit(m_daemon.readAll());
            return false;
        }
        return true;
    }
    ~PrivateKeyring()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

} // namespace

BENCHMARK(BM_StartToSignInPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], kProgramMode) == 0) {
        g_mode = Mode::Program;
        int childArgc = 1;
        return morvessa_app_main(childArgc, argv);
    }
    if (argc > 1 && qstrcmp(argv[1], kBareMode) == 0) {
        g_mode = Mode::Bare;
        int childArgc = 1;
        return runBareWindow(childArgc, argv);
    }
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty(kInsideSession) && !hasSecretService()) {
        // Again, inside a session bus of its own that ends with it.
        qputenv(kInsideSession, "1");
        std::vector<char*> again{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
        for (int i = 0; i < argc; ++i)
            again.push_back(argv[i]);
        again.push_back(nullptr);
        ::execvp("dbus-run-session", again.data());
        std::perror("dbus-run-session");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::optional<PrivateKeyring> keyring;
    if (!hasSecretService()) {
        QString error;
        keyring.emplace();
        if (!keyring->start(error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
