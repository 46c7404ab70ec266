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
//   From that paint on, a key press is queued to the window every few milliseconds, as the window
//     system queues a user's typing, until one reaches the login field: input_ms is the process
//     start to that key press, input_after_paint_ms the wait after the first paint (anchor_input_ms
//     and anchor_input_after_paint_ms for the bare window, whose field has the focus when shown).
//   libs_anchor_peak_mb: the bare window again, having first loaded every shared library the
//     program had loaded by its first paint (its Qt plugins, image formats, keyring and TLS
//     libraries), so what memory is left is the program's own.
// ratio is start_ms / anchor_ms, input_ratio input_ms / anchor_input_ms, memory_ratio
// peak_mb / anchor_peak_mb and libs_memory_ratio peak_mb / libs_anchor_peak_mb.
// The arguments: the products stored in the local database before the start (0: a fresh data
// folder), whether the database file is dropped from the page cache before each start (cold), and
// whether the run before it ended cleanly (1) or not (0: the file carries no mark of a clean close,
// as after a crash; its pages are then checked beside the program, as after any end). The stored
// database is made once per size and handed to each run by renaming its folder into the run's data
// folder and back (a rename keeps the file as the last run closed it); the program then ends by
// its own way out after the key press (not measured), so it closes the file cleanly, as a user
// quitting does.
// The program keeps its box key in the desktop's credential store: without a secret service on
// the session bus, the benchmark runs itself in a D-Bus session of its own and gives each program
// run a private keyring unlocked by a one-time random password, as tools/run does.
#include "app/app_entry.h"
#include "data/local/offline_db.h"
#include "data/local/sqlite_file.h"

#include "catalogue_fixture.h"

#include "support/local_backend.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtCore/QDir>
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
#include <dlfcn.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

// The journeys and the anchor name the login field alike: its first paint is the page's.
const QString kLoginField = QStringLiteral("loginIdFieldInput");
constexpr const char* kPaintedLine = "MORVESSA_BENCH_PAINTED ";
constexpr const char* kTypedLine = "MORVESSA_BENCH_TYPED\n";
constexpr const char* kLibrariesLine = "MORVESSA_BENCH_LIBRARIES ";
constexpr const char* kProgramMode = "--run-program";
constexpr const char* kBareMode = "--run-bare-window";
constexpr const char* kBareWithLibrariesMode = "--run-bare-window-with-libraries";
// The libraries the bare window loads first, separated by newlines.
constexpr const char* kLibrariesVariable = "MORVESSA_BENCH_LIBRARIES";
// Set for a program run that ends by its own way out after the key press, closing its files.
constexpr const char* kQuitVariable = "MORVESSA_BENCH_QUIT_AFTER_KEY";
// The key the probe types: a letter the login field takes and no other control of the page acts on.
constexpr Qt::Key kProbeKey = Qt::Key_A;
constexpr int kProbeEveryMs = 5;

enum class Mode { Parent, Program, Bare };
Mode g_mode = Mode::Parent;
// Whether each program run gets a keyring of its own (no secret service was running).
bool g_privateKeyrings = false;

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

// The shared libraries mapped into this process, one path a line.
QByteArray loadedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QSet<QByteArray> seen;
    QByteArray out;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray path = line.mid(slash).trimmed();
        if (!path.contains(".so") || seen.contains(path))
            continue;
        seen.insert(path);
        out += path + '\n';
    }
    return out;
}

// In a child: on the first paint of the login field, tells the parent the peak memory (and, in
// the program, the libraries it has loaded), then queues a key press to the field's window until
// one reaches the field, tells the parent and ends the process at once (what follows is not
// measured, nor the program's teardown).
class PaintWatch final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || watched->objectName() != kLoginField)
            return false;
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            const long peakKb = peakResidentKb();
            // The libraries first: the parent reads them once it sees the painted line.
            if (g_mode == Mode::Program)
                std::printf("%s%s\n", kLibrariesLine, loadedLibraries().toBase64().constData());
            std::printf("%s%ld\n", kPaintedLine, peakKb);
            std::fflush(stdout);
            m_window = static_cast<QWidget*>(watched)->window()->windowHandle();
            queueKey();
            auto* probe = new QTimer(this);
            connect(probe, &QTimer::timeout, this, &PaintWatch::queueKey);
            probe->start(kProbeEveryMs);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == kProbeKey && !m_typed) {
            std::fputs(kTypedLine, stdout);
            std::fflush(stdout);
            if (!qEnvironmentVariableIsSet(kQuitVariable))
                ::_exit(0);
            m_typed = true;
            m_window = nullptr;
            QCoreApplication::quit();
        }
        return false;
    }

private:
    // As the window system hands a key to the window: the window gives it to its focused widget.
    void queueKey()
    {
        if (m_window)
            QCoreApplication::postEvent(m_window,
                                        new QKeyEvent(QEvent::KeyPress, kProbeKey, Qt::NoModifier, QStringLiteral("a")));
    }

    bool m_painted = false;
    bool m_typed = false;
    QPointer<QWindow> m_window;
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
    for (const QByteArray& path : qgetenv(kLibrariesVariable).split('\n'))
        if (!path.isEmpty())
            ::dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL); // one that does not load is left out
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
    loginId->setFocus();
    column->addWidget(new QLabel(QStringLiteral("<a href=\"#\">Create an account</a>"), form));
    column->addStretch(1);
    row->addWidget(form, 1);
    window.setCentralWidget(central);
    window.show();
    return QApplication::exec();
}

// What a program run finds in its data folder.
struct Stored {
    int products = 0;
    bool cold = false;
    bool cleanEnd = true;
};

// The folder (named "offline", inside the returned folder) of a local database holding `products`
// products of one business, closed cleanly; made once per size.
QString storedTemplate(int products)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    auto& dir = made[products];
    if (dir)
        return dir->path();
    dir = std::make_unique<QTemporaryDir>();
    auto db = OfflineDb::open(dir->path() + QStringLiteral("/offline"));
    if (!db)
        return {};
    constexpr int kPerCommit = 5000;
    for (int first = 0; first < products; first += kPerCommit) {
        const int count = std::min(kPerCommit, products - first);
        const bool written = db->write([first, count](sqlite3* raw) {
            sqlite_file::Statement st(raw,
                                      "INSERT INTO pos_product(cache_key, business_id, product_id, product_name, display_name, "
                                      "selling_price, stock, category_id, status, payload_json, updated_at_us) "
                                      "VALUES('b1@p' || ?1, 'b1', 'p' || ?1, 'Product ' || ?1, 'Product ' || ?1, 450, 12, 's1', "
                                      "'01', ?2, 0)");
            for (int i = first; i < first + count; ++i) {
                st.bindInt(1, i);
                st.bindText(2, QString::fromStdString(benchfixture::catalogueProductRows(1, i)));
                if (!st.run())
                    return false;
                sqlite3_reset(st.get());
            }
            return true;
        });
        if (!written)
            return {};
    }
    db.reset(); // closed cleanly: the mark goes beside it
    return dir->path();
}

// Drops the files of `folder` from the page cache, as after a restart of the computer.
void dropFromPageCache(const QString& folder)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        const int fd = ::open(QFile::encodeName(file.filePath()).constData(), O_RDONLY);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

struct ChildRun {
    double ms = 0;
    double peakMb = 0;
    double inputMs = 0;
    QByteArray libraries; // the program's, one path a line
};

// Starts this executable in `mode` with a fresh data folder (holding the stored database
// `stored` names) and waits for its painted and typed lines.
std::optional<ChildRun> runChild(const char* mode, const QString& apiRoot, QString& error, const QByteArray& libraries = {},
                                 const Stored& stored = {})
{
    QTemporaryDir home;
    // Where the program keeps its data (its organisation and application names, twice).
    const QString appData = home.path() + QStringLiteral("/data/Morvessa/Morvessa");
    QString storedFrom;
    if (stored.products > 0) {
        storedFrom = storedTemplate(stored.products);
        if (storedFrom.isEmpty() || !QDir().mkpath(appData)
            || !QFile::rename(storedFrom + QStringLiteral("/offline"), appData + QStringLiteral("/offline"))) {
            error = QStringLiteral("the stored database could not be made or moved into the data folder");
            return std::nullopt;
        }
        if (!stored.cleanEnd)
            QFile::remove(appData + QStringLiteral("/offline/morvessa_offline.db.closed"));
        if (stored.cold)
            dropFromPageCache(appData + QStringLiteral("/offline"));
    }
    const auto putBack = [&] {
        if (!storedFrom.isEmpty())
            QFile::rename(appData + QStringLiteral("/offline"), storedFrom + QStringLiteral("/offline"));
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("MORVESSA_API_ROOT"), apiRoot);
    if (!libraries.isEmpty())
        environment.insert(QString::fromLatin1(kLibrariesVariable), QString::fromLocal8Bit(libraries));
    if (!storedFrom.isEmpty())
        environment.insert(QString::fromLatin1(kQuitVariable), QStringLiteral("1"));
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
    std::optional<ChildRun> painted;
    std::optional<ChildRun> run;
    const auto lineAfter = [&out](const char* marker) -> std::optional<QByteArray> {
        const qsizetype at = out.indexOf(marker);
        if (at < 0 || out.indexOf('\n', at) < 0)
            return std::nullopt;
        return out.mid(at + qsizetype(qstrlen(marker))).split('\n').value(0);
    };
    QElapsedTimer limit;
    limit.start();
    while (!run && limit.elapsed() < 60000) {
        if (!child.waitForReadyRead(200) && child.state() == QProcess::NotRunning)
            break;
        out += child.readAllStandardOutput();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!painted) {
            if (const auto kb = lineAfter(kPaintedLine)) {
                painted = ChildRun{ms, kb->toDouble() / 1024.0};
                if (const auto libs = lineAfter(kLibrariesLine))
                    painted->libraries = QByteArray::fromBase64(*libs);
            }
        }
        if (painted && out.contains(kTypedLine)) {
            run = painted;
            run->inputMs = ms;
        }
    }
    if (!run)
        error = QStringLiteral("%1 %2; it printed: %3")
                    .arg(QString::fromLatin1(mode),
                         painted ? QStringLiteral("took no key press in its sign-in field")
                                 : QStringLiteral("painted no sign-in page"),
                         QString::fromUtf8(out.left(2000)));
    // A run over a stored database ends by its own way out, closing the file as a user's quitting
    // does; the next run finds it so.
    if (!storedFrom.isEmpty() && run && !child.waitForFinished(60000))
        error = QStringLiteral("the program did not end after the key press");
    child.kill();
    child.waitForFinished(5000);
    putBack();
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

constexpr const char* kInsideSession = "MORVESSA_BENCH_IN_DBUS_SESSION";

bool hasSecretService()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
}

// A keyring of one program run only, in a private folder removed with it; running while it lives.
// Each program run has a fresh one: the box key the program stores there would otherwise outlive
// the run's fresh data folder, and the next run would start as a program whose saved settings
// were lost (with a modal notice over the sign-in page), not as a first start.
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
        for (int i = 0; i < 100 && hasSecretService(); ++i)
            QThread::msleep(20); // the next keyring must not find this one's name still taken
    }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

// The program's run over `stored`, in a keyring of its own when the session has none.
std::optional<ChildRun> runProgram(const QString& apiRoot, const Stored& stored, QString& error)
{
    std::optional<PrivateKeyring> keyring;
    if (g_privateKeyrings) {
        keyring.emplace();
        if (!keyring->start(error))
            return std::nullopt;
    }
    return runChild(kProgramMode, apiRoot, error, {}, stored);
}

void BM_StartToSignInPage(benchmark::State& state)
{
    testsupport::LocalBackend backend;
    if (!backend.start()) {
        state.SkipWithError(backend.error().toStdString().c_str());
        return;
    }
    std::vector<double> startMs, peakMb, anchorMs, anchorPeakMb, inputMs, inputAfterPaintMs, anchorInputMs,
        anchorInputAfterPaintMs, libsAnchorPeakMb;
    QString error;
    for (auto _ : state) {
        const Stored stored{int(state.range(0)), state.range(1) != 0, state.range(2) != 0};
        const auto program = runProgram(backend.apiRoot(), stored, error);
        const auto bare = program ? runChild(kBareMode, backend.apiRoot(), error) : std::nullopt;
        const auto bareWithLibraries =
            bare ? runChild(kBareWithLibrariesMode, backend.apiRoot(), error, program->libraries) : std::nullopt;
        if (!program || !bare || !bareWithLibraries) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        startMs.push_back(program->ms);
        peakMb.push_back(program->peakMb);
        inputMs.push_back(program->inputMs);
        inputAfterPaintMs.push_back(program->inputMs - program->ms);
        anchorMs.push_back(bare->ms);
        anchorPeakMb.push_back(bare->peakMb);
        anchorInputMs.push_back(bare->inputMs);
        anchorInputAfterPaintMs.push_back(bare->inputMs - bare->ms);
        libsAnchorPeakMb.push_back(bareWithLibraries->peakMb);
    }
    state.counters["start_ms"] = median(startMs);
    state.counters["anchor_ms"] = median(anchorMs);
    state.counters["ratio"] = median(startMs) / median(anchorMs);
    state.counters["input_ms"] = median(inputMs);
    state.counters["input_after_paint_ms"] = median(inputAfterPaintMs);
    state.counters["anchor_input_ms"] = median(anchorInputMs);
    state.counters["anchor_input_after_paint_ms"] = median(anchorInputAfterPaintMs);
    state.counters["input_ratio"] = median(inputMs) / median(anchorInputMs);
    state.counters["peak_mb"] = median(peakMb);
    state.counters["anchor_peak_mb"] = median(anchorPeakMb);
    state.counters["memory_ratio"] = median(peakMb) / median(anchorPeakMb);
    state.counters["libs_anchor_peak_mb"] = median(libsAnchorPeakMb);
    state.counters["libs_memory_ratio"] = median(peakMb) / median(libsAnchorPeakMb);
}

// A start after a crash beside a clean restart, alternately in each iteration over the same stored
// database, warm or cold alike: crash_ms is the process start to the first paint of the sign-in
// page when the last run did not close the file (no mark of a clean close beside it), clean_ms the
// same after a clean close; ratio is crash_ms / clean_ms. Neither start reads the catalogue's
// pages before the first window, so a crash costs the hurried restart nothing more.
void BM_StartAfterACrashBesideACleanRestart(benchmark::State& state)
{
    testsupport::LocalBackend backend;
    if (!backend.start()) {
        state.SkipWithError(backend.error().toStdString().c_str());
        return;
    }
    std::vector<double> crashMs, cleanMs;
    QString error;
    for (auto _ : state) {
        for (const bool cleanEnd : {false, true}) {
            const Stored stored{int(state.range(0)), state.range(1) != 0, cleanEnd};
            const auto program = runProgram(backend.apiRoot(), stored, error);
            if (!program) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
            (cleanEnd ? cleanMs : crashMs).push_back(program->ms);
        }
    }
    state.counters["crash_ms"] = median(crashMs);
    state.counters["clean_ms"] = median(cleanMs);
    state.counters["ratio"] = median(crashMs) / median(cleanMs);
}

} // namespace

// products stored, cold, clean end
BENCHMARK(BM_StartToSignInPage)
    ->ArgNames({"products", "cold", "clean_end"})
    ->Args({0, 0, 1})
    ->Args({50000, 0, 1})
    ->Args({50000, 0, 0})
    ->Args({50000, 1, 1})
    ->Args({50000, 1, 0})
    ->Args({200000, 0, 1})
    ->Args({200000, 0, 0})
    ->Args({200000, 1, 1})
    ->Args({200000, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// products stored, cold
BENCHMARK(BM_StartAfterACrashBesideACleanRestart)
    ->ArgNames({"products", "cold"})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], kProgramMode) == 0) {
        g_mode = Mode::Program;
        int childArgc = 1;
        return morvessa_app_main(childArgc, argv);
    }
    if (argc > 1 && (qstrcmp(argv[1], kBareMode) == 0 || qstrcmp(argv[1], kBareWithLibrariesMode) == 0)) {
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
    g_privateKeyrings = !hasSecretService();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
