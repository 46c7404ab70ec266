// A program run of the offline write queue, for the crash test: a process the test kills with
// SIGKILL at a chosen step. Two ways to start it:
//   queue_peer <folder> <API root> <user> <business> enqueue <from> <to>
//       queues the counter writes numbered <from> to <to> through the offline runtime and prints
//       "enqueued <n>" once each is stored, then waits for a line "go" before the next;
//   queue_peer <folder> <API root> <user> <business> replay
//       runs one replay through the collection gateway bound to <API root>; each step it stores
//       is printed as "step <name> <n>" and it then waits for a line "go"; at the end it prints
//       "done pending=<count>".
// The queue lies in the local database in <folder>; payloads are sealed under a fixed test key.
#include "app/base/json/json_read.h"
#include "app/core/offline/offline_queue_store.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/storage/box_cipher.h"
#include "data/local/offline_db.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "support/program_probes.h"

#include <QtCore/QCoreApplication>

#include <boost/json.hpp>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include <qcoro/qcorotask.h>

namespace {

bool waitForGo()
{
    std::string line;
    return std::getline(std::cin, line) && line == "go";
}

// The write's number, read back from its body.
QString numberOf(const OfflineRuntimeService& service, const QString& itemId)
{
    for (const auto& item : service.getPendingItemsSnapshot())
        if (item.id == itemId) {
            const auto* body = jsonio::find(item.payload, "body");
            if (body && body->is_object())
                return jsonio::readAnyAsText(jsonio::find(body->as_object(), "number"));
        }
    return itemId;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 6)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString user = QString::fromLocal8Bit(argv[3]);
    const QString business = QString::fromLocal8Bit(argv[4]);
    const std::string mode = argv[5];
    if (!UrlContants::rebindFromApiRoot(QString::fromLocal8Bit(argv[2]))) {
        std::cout << "error bad API root" << std::endl;
        return 1;
    }
    remote::V1DioClient::instance().reset();
    auto db = OfflineDb::open(folder);
    if (!db) {
        std::cout << "error no database" << std::endl;
        return 1;
    }
    storage::BoxCipher cipher(QByteArray(storage::BoxCipher::KeySize, 'k'));
    OfflineRuntimeService::Ports ports;
    ports.store = OfflineQueueStore::inDatabase(*db, cipher);
    ports.send = [](RequestAttr attr) { return ServerRequest::sendNow(std::move(attr)); };
    ports.urlAllowed = OfflineRuntimeService::isReplayableUrl;
    ports.connected = [] { return true; };
    ports.userId = [user] { return user; };
    ports.businessId = [business] { return business; };
    ports.desktop = true;
    auto service = std::make_shared<OfflineRuntimeService>(std::move(ports));

    if (mode == "enqueue" && argc >= 8) {
        for (int n = std::atoi(argv[6]); n <= std::atoi(argv[7]); ++n) {
            // Every write adds one to the same counter: identical increments, each of which counts.
            boost::json::object op;
            op["type"] = "update";
            op["collectionPath"] = "counters";
            op["docId"] = "c";
            op["incrementFields"] = boost::json::object{{"n", 1}};
            op["data"] = boost::json::object{{"number", n}};
            boost::json::object body;
            body["operations"] = boost::json::array{op};
            body["number"] = n;
            boost::json::object payload;
            payload["url"] = "EXECUTE_BATCH_OPERATION";
            payload["requestType"] = "POST";
            payload["body"] = body;
            payload["userId"] = user.toStdString();
            payload["businessId"] = business.toStdString();
            auto queued = service->enqueueSyncItem(QStringLiteral("EXECUTE_BATCH_OPERATION"),
                                                   OfflineMutationQueue::Operation::Create, std::move(payload));
            if (!QCoro::waitFor(std::move(queued))) {
                std::cout << "error not stored " << n << std::endl;
                return 1;
            }
            std::cout << "enqueued " << n << std::endl;
            if (!waitForGo())
                return 3;
        }
        return 0;
    }
    if (mode != "replay")
        return 2;
    std::map<QString, QString> numbers; // item id -> write number, read before the item leaves
    for (const auto& item : service->getPendingItemsSnapshot())
        numbers[item.id] = numberOf(*service, item.id);
    OfflineRuntimeServiceProbe::setStepObserver(*service, [&numbers](const char* step, const QString& id) {
        std::cout << "step " << step << ' ' << numbers[id].toStdString() << std::endl;
        if (!waitForGo())
            std::exit(3);
    });
    QCoro::waitFor(service->syncPendingQueue());
    std::cout << "done pending=" << service->pendingCount.value() << " failed=" << service->failedCount.value() << std::endl;
    return 0;
}
