// A release feed on loopback HTTPS (certificate of the test CA), with the update service wired
// to a recording launcher and scripted dialogs, on a virtual clock.
#pragma once

#include "app/core/offline/desktop_update_service.h"
#include "app/core/offline/installer_launcher.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/raw_http_server.h"
#include "support/virtual_clock.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QMap>
#include <QtNetwork/QSslConfiguration>

#include <gtest/gtest.h>

#include <deque>
#include <mutex>

namespace updatetest {

// The same size and seed give the same bytes on every run, so a test can compute the expected
// checksum on its own. With seed 7 the bytes start 7, 38, 69; at index 8 the sum 255 wraps to 4.
// The loop fills the whole buffer, which starts uninitialized.
inline QByteArray installerBytes(int size, char seed = 7)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed) % 251);
    return bytes;
}

// Gives 64 lower-case hex digits, the form put in place of {sha} in a manifest.
inline QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A negative `statedLength` means the body's real size. Zero or more is sent as given, so a reply
// can announce more or fewer bytes than it carries.
inline testsupport::RawReply fileReply(const QByteArray& body, qint64 statedLength = -1)
{
    testsupport::RawReply r;
    r.bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\nContent-Length: "
        + QByteArray::number(statedLength < 0 ? body.size() : statedLength) + "\r\n\r\n" + body;
    return r;
}

// The location goes into the header unchanged, so the caller passes it already encoded.
inline testsupport::RawReply redirectReply(const QByteArray& location)
{
    testsupport::RawReply r;
    r.bytes = "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    return r;
}

// Starts nothing: it notes what it was asked to launch and reports success. `isSupported` only
// changes the answer of supported(); launch() does not look at it, so a call made in spite of it
// would still show up in `calls`.
struct RecordingLauncher final : InstallerLauncher {
    struct Call {
        QString path;
        QStringList arguments;
        // Taken from the file on disk during the launch call, so a test can compare what would
        // have run even if the file is changed or removed afterwards.
        QString digestAtLaunch;
    };
    bool isSupported = true;
    std::vector<Call> calls;

    bool supported() const override { return isSupported; }
    Outcome launch(const QString& absolutePath, const QStringList& arguments) override
    {
        calls.push_back({absolutePath, arguments, DesktopUpdateService::sha256OfFile(absolutePath)});
        return Outcome::Started;
    }
};

// Answers questions from a queue, front first, and counts how often progress was shown and closed.
struct ScriptedPrompts final : DesktopUpdatePrompts {
    std::deque<UpdateChoice> answers;
    std::vector<UpdatePrompt> asked;
    int progressShown = 0;
    int progressClosed = 0;

    QCoro::Task<UpdateChoice> askToUpdate(UpdatePrompt prompt) override
    {
        // Recorded before an answer is picked, so `asked` also counts questions the script had no
        // answer for. With one answer queued and two questions, the second gets NotShown.
        asked.push_back(prompt);
        // A script that runs out stops a required prompt from being asked forever.
        UpdateChoice choice = UpdateChoice::NotShown;
        if (!answers.empty()) {
            choice = answers.front();
            answers.pop_front();
        }
        co_return choice;
    }
    void showProgress(const fw::Rx<double>&) override { ++progressShown; }
    void closeProgress() override { ++progressClosed; }
};

// Gives each test its own servers, launcher, prompts and clock. The settings and platform flags
// are static and outlive a test, so SetUp saves them and TearDown puts them back.
class UpdateFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(feed.startTls());
        ASSERT_TRUE(plain.start());
        // Must be read before the overrides below, or TearDown would restore the test's own
        // values.
        m_savedEnvironment = AppSettings::enviromentSetupMap;
        m_savedDesktop = AppPlateform::isDesktopPlateform;
        AppPlateform::isDesktopPlateform = true;
        AppSettings::enviromentSetupMap.insert(QStringLiteral("desktopUpdateManifestUrl"), feedUrl("/feed/latest.json"));
        AppSettings::enviromentSetupMap.insert(QStringLiteral("desktopUpdateUrl"), feedUrl("/feed/setup.exe"));
        // Toasts are kept as "title: message", so a test can match on the title as a prefix.
        m_savedSink = fw::setFeedbackSink({.toast = [this](fw::ToastKind, const QString& title, const QString& message) {
            toasts.push_back(title + QStringLiteral(": ") + message);
        }});
        // Looks a route up without its query, so "/feed/setup.exe?x=1" finds "/feed/setup.exe"; a
        // path with no route gets 404. The lock is the one serve() takes, so routes can change
        // while the feed is answering.
        feed.setHandler([this](const testsupport::RawRequest& request) {
            std::lock_guard lock(m_routesMutex);
            const QByteArray path = request.target.split('?').value(0);
            return m_routes.contains(path) ? m_routes.value(path) : testsupport::RawReply::json(404, "{}");
        });
    }

    void TearDown() override
    {
        fw::setFeedbackSink(m_savedSink);
        AppSettings::enviromentSetupMap = m_savedEnvironment;
        AppPlateform::isDesktopPlateform = m_savedDesktop;
    }

    QString feedUrl(const QString& path) const { return feed.baseUrl() + path; }
    // The same server under another host name: another origin, with a certificate still valid.
    QString otherHostUrl(const QString& path) const { return QStringLiteral("https://localhost:%1").arg(feed.port()) + path; }

    // A second call for the same path replaces the first reply.
    void serve(const QByteArray& path, testsupport::RawReply reply)
    {
        std::lock_guard lock(m_routesMutex);
        m_routes.insert(path, std::move(reply));
    }
    // Ignores the query in the same way as the route lookup, so both agree on what counts as one
    // path.
    int requestsFor(const QByteArray& path) const
    {
        int count = 0;
        for (const auto& request : feed.requests())
            count += request.target.split('?').value(0) == path ? 1 : 0;
        return count;
    }

    // Passing false leaves `tls` null, so the test CA is not handed to the service. The callbacks
    // capture the fixture, so the service must not call them after the fixture is gone.
    // `installed` is read when the service asks, which lets a test set it after this call too.
    std::shared_ptr<DesktopUpdateService> makeService(bool trustTestCa = true)
    {
        DesktopUpdateService::Setup setup;
        setup.launcher = launcher;
        setup.prompts = prompts;
        setup.tls = trustTestCa ? testsupport::trustingTestCa() : nullptr;
        setup.installedVersion = [this] { return installed; };
        setup.endProgram = [this] { ++programEnds; };
        setup.beforeFinalCheck = [this](const QString& file) {
            checkedFile = file;
            // The test's hook is optional, and calling an empty std::function throws. It is looked
            // up at call time, after `checkedFile` is set, so the hook can already use that path.
            if (beforeFinalCheck)
                beforeFinalCheck(file);
        };
        return std::make_shared<DesktopUpdateService>(std::move(setup));
    }

    // Runs `task` to its end; when it starts the installer, lets the virtual 800 ms pass (and
    // checks that the program keeps running until they have).
    template <typename T>
    std::optional<T> runPastLaunch(QCoro::Task<T> task)
    {
        // Shared with the driver coroutine, which may still be suspended when this function gives
        // up waiting and returns.
        auto state = std::make_shared<std::optional<T>>();
        // The task and the state are parameters, not captures: the lambda object dies at the end
        // of this statement, while parameters live on in the coroutine's frame.
        auto driver = [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> s) -> QCoro::Task<void> {
            s->emplace(co_await std::move(t));
        }(std::move(task), state);
        // A started installer also ends the wait, because the virtual clock stands still and the
        // task would otherwise hang on its 800 ms delay.
        const bool settled = testsupport::waitUntil([&] { return state->has_value() || !launcher->calls.empty(); },
                                                    std::chrono::seconds(20 * testsupport::kHangGuardScale));
        EXPECT_TRUE(settled) << "neither finished nor started the installer";
        if (!state->has_value() && !launcher->calls.empty()) {
            // 799 ms and then 1 ms pin the limit from both sides: the program must still be
            // running at 799, and the task is expected to finish at 800.
            clock->advance(std::chrono::milliseconds(799));
            EXPECT_EQ(programEnds, 0) << "the program ended before 800 ms had passed";
            clock->advance(std::chrono::milliseconds(1));
            testsupport::waitUntil([&] { return state->has_value(); });
        }
        // Empty when the task never finished, so callers check it before reading the value.
        return *state;
    }

    // Members are built in this order and destroyed in reverse, so the clock is there before the
    // servers and outlasts them.
    fw::ScopedVirtualClock clock;
    testsupport::RawHttpServer feed;
    // Started without TLS, for tests that point the service at a plain HTTP address.
    testsupport::RawHttpServer plain;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    QString installed = QStringLiteral("1.0.0");
    int programEnds = 0;
    QStringList toasts;
    QString checkedFile;
    std::function<void(const QString&)> beforeFinalCheck;

private:
    QVariantMap m_savedEnvironment;
    bool m_savedDesktop = false;
    fw::FeedbackSink m_savedSink;
    std::mutex m_routesMutex;
    QMap<QByteArray, testsupport::RawReply> m_routes;
};

} // namespace updatetest
