// A second process for the box tests. Three ways to start it:
//   box_peer <folder> <key in hex> [--after-go] [--expect-existing]
//       opens the box file straight with that key (with --after-go: says "waiting" and opens once
//       a line "go" came; with --expect-existing: as a box made before) and answers "ready" or
//       "error <why>";
//   box_peer --hive <folder> <credential folder>
//       waits for a line "go", then opens the program's box as a start would, with a credential
//       store kept as one file per entry in <credential folder> (its first read waits up to
//       1.5 s for another peer's first read); answers "opened" or "error <why>";
//   box_peer --single <runtime folder> [<data folder>]
//       claims the one running copy (of that data folder too, when given): prints "first" and then "activated" for every hand-over it
//       receives (until killed), or "handed-over" and exits 0 when another copy runs.
//   box_peer --refresh <runtime folder> <credential folder> <API root>
//       a second copy of the program's session: restores the tokens kept as one file per entry
//       in <credential folder>, prints "restored", waits for a line "go", refreshes them through
//       the REST client bound to <API root> (session files under <runtime folder>) and prints
//       "refreshed <true|false> <access token>".
// After opening, it is driven line by line over stdin; every command answers one line:
//   put <key> <text>   queue a write (not committed until "events" or "flush")
//   events             let the event loop turn once (queued writes commit)
//   flush              commit now
//   reload             pick up rows others committed
//   get <key>          print the text value or "none"
#include "app/core/secure/secure_store.h"
#include "app/core/services/session_port_adapters.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/key_value_box.h"
#include "app/core/storage/legacy_preferences.h"
#include "app/core/storage/single_copy.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "support/file_secure_store.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QThread>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include <qcoro/qcorotask.h>

namespace {

class PeerFileSecureStore final : public testsupport::FileSecureStore {
public:
    explicit PeerFileSecureStore(QString folder) : FileSecureStore(folder), m_folder(std::move(folder)) {}
    QCoro::Task<ReadResult> read(QString key) override
    {
        auto reading = FileSecureStore::read(std::move(key));
        ReadResult result = co_await std::move(reading);
        waitForTheOtherReader();
        co_return result;
    }

private:
    // The first read waits (a while at most) until another process has read too, so two
    // starts that are not kept apart both find no key, as two real starts can.
    void waitForTheOtherReader()
    {
        if (m_waited)
            return;
        m_waited = true;
        QFile mark(m_folder + QStringLiteral("/.reader-%1").arg(QCoreApplication::applicationPid()));
        mark.open(QIODevice::WriteOnly);
        for (int n = 0; n < 75; ++n) {
            if (QDir(m_folder).entryList({QStringLiteral(".reader-*")}, QDir::Files | QDir::Hidden).size() >= 2)
                return;
            QThread::msleep(20);
        }
    }
    QString m_folder;
    bool m_waited = false;
};

class PeerNoLegacy final : public storage::LegacyPreferences {
public:
    QStringList keys() override { return {}; }
    QVariant value(const QString&) override { return {}; }
    void remove(const QString&) override {}
    bool sync() override { return true; }
};

struct PeerBox {
    std::function<void(const QString&, const QString&)> put;
    std::function<bool()> flush;
    std::function<int()> reload;
    std::function<std::optional<storage::BoxValue>(const QString&)> get;
};

int serve(const PeerBox& box)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList parts = QString::fromStdString(line).split(u' ');
        const QString cmd = parts.value(0);
        if (cmd == QLatin1String("put") && parts.size() >= 3) {
            box.put(parts[1], parts.mid(2).join(u' '));
            std::cout << "ok" << std::endl;
        } else if (cmd == QLatin1String("events")) {
            QCoreApplication::processEvents();
            std::cout << "ok" << std::endl;
        } else if (cmd == QLatin1String("flush")) {
            std::cout << (box.flush() ? "flushed" : "failed") << std::endl;
        } else if (cmd == QLatin1String("reload")) {
            std::cout << "reloaded " << box.reload() << std::endl;
        } else if (cmd == QLatin1String("get") && parts.size() >= 2) {
            auto v = box.get(parts[1]);
            const auto* text = v ? std::get_if<QString>(&*v) : nullptr;
            std::cout << (text ? "value " + text->toStdString() : std::string("none")) << std::endl;
        } else if (cmd == QLatin1String("quit")) {
            break;
        } else {
            std::cout << "unknown" << std::endl;
        }
    }
    return 0;
}

int runHive(const QString& folder, const QString& credentials)
{
    std::string line;
    if (!std::getline(std::cin, line) || line != "go")
        return 2;
    PeerFileSecureStore store(credentials);
    PeerNoLegacy legacy;
    HiveService::InitOptions options;
    options.secureStore = &store;
    options.folder = folder;
    options.legacy = &legacy;
    const HiveService::InitResult result = QCoro::waitFor(HiveService::init(options));
    if (!result.ok) {
        std::cout << "error " << result.error.toStdString() << std::endl;
        return 1;
    }
    std::cout << "opened" << std::endl;
    PeerBox box;
    box.put = [](const QString& k, const QString& v) { HiveService::putString(k, v); };
    box.flush = [] { return QCoro::waitFor(HiveService::flush()); };
    box.reload = [] { return HiveService::reload(); };
    box.get = [](const QString& k) { return HiveServiceProbe::getValue(k); };
    const int rc = serve(box);
    HiveServiceProbe::reset();
    return rc;
}

int runSingle(QCoreApplication& app, const QString& runtimeFolder, const QString& dataFolder)
{
    const auto claim = storage::SingleCopy::claim(runtimeFolder, [] { std::cout << "activated" << std::endl; }, dataFolder);
    switch (claim.outcome) {
    case storage::SingleCopy::Outcome::HandedOver: std::cout << "handed-over" << std::endl; return 0;
    case storage::SingleCopy::Outcome::Failed: std::cout << "error " << claim.error.toStdString() << std::endl; return 1;
    case storage::SingleCopy::Outcome::First: break;
    }
    std::cout << "first" << std::endl;
    return app.exec();
}

int runRefresh(const QString& runtimeFolder, const QString& credentials, const QString& apiRoot)
{
    V1SharedSessionEpochProbe::setRuntimeFolder(runtimeFolder);
    if (!UrlContants::rebindFromApiRoot(apiRoot)) {
        std::cout << "error bad API root" << std::endl;
        return 1;
    }
    remote::V1DioClient::instance().reset();
    registerSessionPorts(true);
    auto& tokens = V1AuthTokenService::instance();
    tokens.setStore(std::make_shared<testsupport::FileSecureStore>(credentials));
    QCoro::waitFor(tokens.restoreFromStorage());
    std::cout << "restored" << std::endl;
    std::string line;
    if (!std::getline(std::cin, line) || line != "go")
        return 2;
    const bool refreshed = QCoro::waitFor(tokens.refreshTokens(false));
    std::cout << "refreshed " << (refreshed ? "true " : "false ") << tokens.accessToken().toStdString() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 5 && QLatin1String(argv[1]) == QLatin1String("--refresh"))
        return runRefresh(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (argc >= 4 && QLatin1String(argv[1]) == QLatin1String("--hive"))
        return runHive(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc >= 3 && QLatin1String(argv[1]) == QLatin1String("--single"))
        return runSingle(app, QString::fromLocal8Bit(argv[2]), argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (argc < 3)
        return 2;
    storage::KeyValueBox::Options options;
    options.folder = QString::fromLocal8Bit(argv[1]);
    const QStringList flags = app.arguments().mid(3);
    options.expectExisting = flags.contains(QStringLiteral("--expect-existing"));
    if (flags.contains(QStringLiteral("--after-go"))) {
        std::cout << "waiting" << std::endl;
        std::string line;
        if (!std::getline(std::cin, line) || line != "go")
            return 2;
    }
    auto opened = storage::KeyValueBox::open(options, QByteArray::fromHex(argv[2]));
    if (!opened.ok()) {
        std::cout << "error " << opened.error.toStdString() << std::endl;
        return 1;
    }
    auto& box = *opened.box;
    std::cout << "ready" << std::endl;
    PeerBox peer;
    peer.put = [&box](const QString& k, const QString& v) { box.put(k, v); };
    peer.flush = [&box] { return box.commitNow(); };
    peer.reload = [&box] { return box.reload(); };
    peer.get = [&box](const QString& k) { return box.value(k); };
    return serve(peer);
}
