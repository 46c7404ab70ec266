// The local back end (tools/local_backend, Node.js) as a test fixture: started on a free port
// on 127.0.0.1, ready once it prints its ready line, always stopped by the destructor. Every
// wait is bounded. Its console lines (one per request: "REQ <method> <path> <status> <code>")
// are kept for the test to read.
//
// A request the back end refuses (status 400 or above) fails the test that started it, unless it
// is on that test's list of expected refusals: a program that sends what a careful server
// refuses, or a server that refuses what a real one accepts, is a fault whether or not the screen
// shows it. The log is checked when the back end stops (stop(), restart(), the destructor).
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QProcess;

namespace testsupport {

class LocalBackend {
public:
    // A refusal a journey means: the method, the path after "/api/" or "/api/v1/" (a "*" stands
    // for any text within one segment: "users/*", "orders/*/status"), the status, and why.
    struct Refusal {
        QString method;
        QString path;
        int status = 0;
        QString why;
    };

    struct Options {
        int accessTtlSeconds = 900;
        // The routes that switch the realtime channel off and on ("test/realtime/stop", "start")
        // and read, set and shift the clock ("test/clock": {"at": instant} or {"shiftSeconds": n}).
        bool testControls = false;
        // Where the back end's clock starts (it runs on at the machine's pace from there), so a
        // journey's seed and its days hold at any hour; invalid: the machine's time. Brings the
        // test controls with it: the back end takes a clock of its own only with them.
        QDateTime clockAt;
        // Every write applied as it arrives, even under a key seen before, each arrival logged with
        // its key ("REQ POST … key=<key>"): for crash tests that count what reached the server.
        bool noDedupe = false;
        // Seed data other than the demo restaurant's (a journey's own variant of it).
        QString fixture;
        // A file the back end saves its whole state to after every change (a new file: the
        // fixture is its start), for a test that compares what it holds before and after.
        QString stateFile;
        // The refusals this test means (a wrong password, a stale write, ...); any other line
        // with a status of 400 or above fails it.
        std::vector<Refusal> expectedRefusals;
    };

    LocalBackend();
    explicit LocalBackend(Options options);
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // False, with the reason in error(), when node is missing or no ready line came in time. The
    // limit only catches a back end that never starts: on a fully loaded machine node has taken
    // over 20 s to load its files.
    bool start(std::chrono::milliseconds limit = std::chrono::seconds(60));
    void stop();
    // Stops the server and starts it again on the same port, so the program's next request and
    // its realtime retry reach the new process. With a state file the new process resumes the
    // records and the sessions the old one saved; without one it starts from the fixture.
    bool restart(std::chrono::milliseconds limit = std::chrono::seconds(60));

    int port() const { return m_port; }
    // What the back end's clock shows now: the start instant of its options, or the instant its
    // last change through "test/clock" said on the console ("CLOCK <instant>"), and the time run
    // since (within the milliseconds that line took to arrive); the machine's time when it keeps
    // the machine's. After a change, wait for its line (waitForLines("CLOCK ", n)) before asking.
    QDateTime now();
    // The node process's id, for a test that freezes it (SIGSTOP) and lets it go on (SIGCONT);
    // 0 when it is not running.
    qint64 pid() const;
    QString apiRoot() const; // "http://127.0.0.1:<port>/api"
    QString error() const { return m_error; }
    // Every console line so far.
    QStringList lines();
    // The console lines that begin with `prefix`, once there are at least `count` of them or the
    // limit has passed (its lines are written before each reply, but reach this side apart). The
    // limit only guards against a hang: a loaded machine can keep node waiting for seconds.
    QStringList waitForLines(const QString& prefix, int count, std::chrono::milliseconds limit = std::chrono::seconds(30));

    // The demo sign-in details of the seed data, by user id ("owner", "cashier").
    static QString demoPin(const QString& userId);
    static QString demoPassword(const QString& userId);
    static QString folder();

    // One more expected refusal, for a test of a fixture whose back end its base class builds.
    void expectRefusal(Refusal refusal) { m_options.expectedRefusals.push_back(std::move(refusal)); }
    // The "REQ" lines among `lines` with a status of 400 or above that none of `expected` covers.
    static QStringList unexpectedRefusals(const QStringList& lines, const std::vector<Refusal>& expected);
    // Where a stop reports the refusals its test did not expect: the tests' main makes each a
    // failure of the running test; a program without a test framework (a benchmark) gets a
    // warning on its console.
    static void setRefusalReporter(std::function<void(const QString&)> report);

private:
    Options m_options;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_pending;
    QStringList m_lines;
    int m_port = 0;
    // The port a restart asks for again (0: any free one).
    int m_wantedPort = 0;
    QString m_error;
    // The instant the running back end's clock showed when its ready line (or its last "CLOCK"
    // line) came, the time since, and the console lines already read for it.
    QDateTime m_clockAtReady;
    QElapsedTimer m_sinceReady;
    qsizetype m_clockLines = 0;
    // The console lines already checked against the expected refusals.
    qsizetype m_checkedLines = 0;
    void drain();
    void checkRefusals();
    static QString demoField(const QString& userId, const QString& field);
};

} // namespace testsupport
