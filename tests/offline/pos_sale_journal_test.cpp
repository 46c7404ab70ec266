// The till's sale journal in the local database, and what a damaged, emptied or removed database
// leaves of the writes and sales waiting in it: the file is kept aside, never deleted, what still
// reads is brought into the new one, and the notice counts what was recovered and what was not.
#include "data/local/offline_db.h"
#include "data/local/offline_sync_queue_dao.h"
#include "data/local/pos_sale_journal.h"
#include "data/local/sqlite_file.h"
#include "offline/database_opening.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

std::shared_ptr<PosSaleJournal> journalOf(OfflineDb& db)
{
    // Sealing is the wiring's: here the body is kept as it is, under a visible label check.
    return std::make_shared<PosSaleJournal>(
        db, [](const QString& plain, const QString& label) { return std::optional<QString>(label + u'|' + plain); },
        [](const QString& sealed, const QString& label) -> std::optional<QString> {
            if (!sealed.startsWith(label + u'|'))
                return std::nullopt;
            // Skips the label and the one bar after it; the body may hold further bars, as only
            // the prefix is cut.
            return sealed.mid(label.size() + 1);
        });
}

// Reduces attempts to their client order ids in the order given, so one comparison checks both
// which sales are listed and how they are sorted.
QStringList keys(const std::vector<PosSaleJournal::Attempt>& attempts)
{
    QStringList out;
    for (const auto& a : attempts)
        out << a.clientOrderId;
    return out;
}

TEST(PosSaleJournalTest, ASaleIsKeptFromBeforeItsFirstSendUntilItIsPlacedInTheOrderRung)
{
    QTemporaryDir dir;
    auto db = OfflineDb::open(dir.path());
    ASSERT_TRUE(db);
    auto journal = journalOf(*db);
    const auto first =
        journal->begin(QStringLiteral("k-1"), QStringLiteral("b1"), QStringLiteral("u1"), QStringLiteral("{\"n\":1}"), 10);
    // Rung second but with an earlier time, 5 against 10, as when the till's clock was set back.
    // The order has to come from the sequence of begin calls.
    const auto second =
        journal->begin(QStringLiteral("k-2"), QStringLiteral("b1"), QStringLiteral("u1"), QStringLiteral("{\"n\":2}"), 5);
    ASSERT_TRUE(first && second);
    EXPECT_LT(*first, *second) << "the ringing order, whatever the clock said";
    EXPECT_FALSE(journal->begin(QStringLiteral("k-1"), QStringLiteral("b1"), QStringLiteral("u1"), QStringLiteral("{}"), 11))
        << "a client order id is one sale";
    // A sale of another business. It is left out when business and user are given, and counted
    // when unresolved is called without them.
    journal->begin(QStringLiteral("k-3"), QStringLiteral("b2"), QStringLiteral("u1"), QStringLiteral("{}"), 12);

    EXPECT_EQ(keys(journal->unresolved(QStringLiteral("b1"), QStringLiteral("u1"))), (QStringList{"k-1", "k-2"}));
    EXPECT_EQ(keys(journal->unresolved(QStringLiteral("b1"), QStringLiteral("u2"))), QStringList{});
    EXPECT_EQ(journal->unresolved().size(), 3u);

    ASSERT_TRUE(journal->markWaiting(QStringLiteral("k-1"), QStringLiteral("No internet connection"), 20));
    ASSERT_TRUE(journal->markPlaced(QStringLiteral("k-2"), QStringLiteral("pos-2"), 7, 1508, 21));
    ASSERT_TRUE(journal->markRefused(QStringLiteral("k-3"), QStringLiteral("The cart does not match"), 22));
    EXPECT_FALSE(journal->markPlaced(QStringLiteral("k-unknown"), QStringLiteral("x"), 1, 1, 23));
    // A waiting sale is still unresolved, while a placed one leaves the list and a refused one
    // moves to a list of its own.
    EXPECT_EQ(keys(journal->unresolved()), QStringList{"k-1"});
    EXPECT_EQ(keys(journal->refused()), QStringList{"k-3"});
    const auto placed = journal->find(QStringLiteral("k-2"));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->state, PosSaleJournal::State::Placed);
    EXPECT_EQ(placed->orderNo, 7);
    EXPECT_EQ(placed->body, QStringLiteral("{\"n\":2}"));

    // On disk the body is what the seal made of it, never the plain text alone.
    sqlite_file::Statement raw(db->handle(), "SELECT body FROM pos_sale_attempt WHERE client_order_id = 'k-1'");
    ASSERT_EQ(raw.step(), SQLITE_ROW);
    // Read with plain SQL, past the journal, so the label shows that the body went through the
    // seal and that the label is made from the table name and this sale's id.
    EXPECT_EQ(raw.text(0), QStringLiteral("pos_sale_attempt:k-1|{\"n\":1}"));

    // Shown first, because a placed sale nobody was shown would be kept. Its time of 21 lies
    // before the limit of 22, so it may then be forgotten.
    ASSERT_TRUE(journal->markShown(QStringLiteral("k-2"), 21));
    EXPECT_TRUE(journal->forgetPlacedBefore(22));
    EXPECT_FALSE(journal->find(QStringLiteral("k-2")));
    EXPECT_TRUE(journal->find(QStringLiteral("k-1"))) << "only placed sales are forgotten";
}

// A refused sale tried again under its key is sending once more, with the body now sent; only a
// refused one can be.
TEST(PosSaleJournalTest, ARefusedSaleTriedAgainIsSendingWithItsNewBody)
{
    QTemporaryDir dir;
    auto db = OfflineDb::open(dir.path());
    ASSERT_TRUE(db);
    auto journal = journalOf(*db);
    ASSERT_TRUE(journal->begin(QStringLiteral("k-1"), QStringLiteral("b1"), QStringLiteral("u1"),
                               QStringLiteral(R"({"totals":{"total":500}})"), 10));
    // The sale is still in its first sending, and replacing its body now could leave the journal
    // holding something other than what was sent.
    EXPECT_FALSE(journal->resend(QStringLiteral("k-1"), QStringLiteral("{}"), 11)) << "not refused";
    ASSERT_TRUE(journal->markRefused(QStringLiteral("k-1"), QStringLiteral("The cart does not match"), 12));
    ASSERT_TRUE(journal->resend(QStringLiteral("k-1"), QStringLiteral(R"({"totals":{"total":750}})"), 13));
    const auto again = journal->find(QStringLiteral("k-1"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->state, PosSaleJournal::State::Sending);
    EXPECT_EQ(again->body, QStringLiteral(R"({"totals":{"total":750}})"));
    // The total follows the new body, 750 in place of 500, so the journal and the cashier speak of
    // the sale as it is now sent.
    EXPECT_EQ(again->total, 750);
    // The old refusal no longer applies, so its text goes too, and the sale moves from the refused
    // list back to the unresolved one.
    EXPECT_TRUE(again->error.isEmpty());
    EXPECT_EQ(keys(journal->unresolved()), QStringList{"k-1"});
    EXPECT_TRUE(journal->refused().empty());
    EXPECT_FALSE(journal->resend(QStringLiteral("k-unknown"), QStringLiteral("{}"), 14));
}

// A placed sale is answered first and shown apart: until the cashier saw it, it stays among the
// sales not told (beside those not known to be placed) and is never forgotten; only a placed
// sale can be shown, and a sale placed again (found by a later look-up) is untold again.
TEST(PosSaleJournalTest, APlacedSaleIsUntoldUntilShownAndKeptUntilThen)
{
    QTemporaryDir dir;
    auto db = OfflineDb::open(dir.path());
    ASSERT_TRUE(db);
    auto journal = journalOf(*db);
    // Four sales, brought below into four states: k-1 placed and not shown, k-2 placed and shown,
    // k-3 still sending, k-4 refused.
    for (const char* key : {"k-1", "k-2", "k-3", "k-4"})
        ASSERT_TRUE(
            journal->begin(QString::fromLatin1(key), QStringLiteral("b1"), QStringLiteral("u1"), QStringLiteral("{}"), 1));
    ASSERT_TRUE(journal->markPlaced(QStringLiteral("k-1"), QStringLiteral("pos-1"), 11, 754, 2));
    ASSERT_TRUE(journal->markPlaced(QStringLiteral("k-2"), QStringLiteral("pos-2"), 12, 1508, 2));
    ASSERT_TRUE(journal->markRefused(QStringLiteral("k-4"), QStringLiteral("no"), 2));
    EXPECT_FALSE(journal->markShown(QStringLiteral("k-3"), 3)) << "not placed: nothing to show";
    EXPECT_FALSE(journal->markShown(QStringLiteral("k-4"), 3)) << "refused: not shown as placed";
    ASSERT_TRUE(journal->markShown(QStringLiteral("k-2"), 3));

    const auto answered = journal->find(QStringLiteral("k-1"));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->state, PosSaleJournal::State::Placed);
    EXPECT_FALSE(answered->shown);
    EXPECT_EQ(answered->orderNo, 11);
    EXPECT_EQ(answered->total, 754);
    EXPECT_TRUE(journal->find(QStringLiteral("k-2"))->shown);
    // untold is wider than unresolved: it adds placed sales the cashier has not seen. Replay must
    // go by unresolved, or k-1 would be sent again although it is placed.
    EXPECT_EQ(keys(journal->untold()), (QStringList{"k-1", "k-3"})) << "the unshown placed one and the unresolved one";
    EXPECT_EQ(keys(journal->unresolved()), QStringList{"k-3"}) << "an answered sale is never sent again";

    // The limit of 100 is later than every time used here, so age allows both placed sales to go
    // and only the shown mark decides.
    EXPECT_TRUE(journal->forgetPlacedBefore(100));
    EXPECT_TRUE(journal->find(QStringLiteral("k-1"))) << "never shown: kept for the notice";
    EXPECT_FALSE(journal->find(QStringLiteral("k-2")));

    ASSERT_TRUE(journal->markShown(QStringLiteral("k-1"), 4));
    // Placing a sale again clears the mark, so the answer found later is reported too.
    ASSERT_TRUE(journal->markPlaced(QStringLiteral("k-1"), QStringLiteral("pos-1"), 11, 754, 5));
    EXPECT_FALSE(journal->find(QStringLiteral("k-1"))->shown) << "a fresh answer is not yet shown";
}

enum class Harm { Damaged, Emptied, Removed };

// Two sales and two other changes wait in each case, so recovered and lost add up to 2 for either
// kind.
struct HarmCase {
    const char* name;
    Harm harm;
    int salesRecovered;
    int salesLost;
    int changesRecovered;
    int changesLost;
    bool keptAside;
};

class DamagedDatabase : public ::testing::TestWithParam<HarmCase> {};

TEST_P(DamagedDatabase, IsKeptAsideAndTheWaitingWritesAreRecoveredOrCounted)
{
    const HarmCase c = GetParam();
    QTemporaryDir dir;
    // The name must be the one OfflineDb uses in this folder, since the harm is done to the file
    // directly.
    const QString file = dir.path() + QStringLiteral("/morvessa_offline.db");
    {
        auto db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
        auto journal = journalOf(*db);
        journal->begin(QStringLiteral("k-1"), QStringLiteral("b1"), QStringLiteral("u1"), QStringLiteral("{}"), 1);
        journal->begin(QStringLiteral("k-2"), QStringLiteral("b1"), QStringLiteral("u1"), QStringLiteral("{}"), 2);
        journal->begin(QStringLiteral("k-3"), QStringLiteral("b1"), QStringLiteral("u1"), QStringLiteral("{}"), 3);
        // A placed sale no longer waits, so k-3 must appear neither as recovered nor as lost. That
        // leaves two sales and two queued changes, the 4 checked below.
        journal->markPlaced(QStringLiteral("k-3"), QStringLiteral("pos-3"), 3, 754, 4);
        OfflineSyncQueueDao queue(*db);
        for (const char* id : {"q-1", "q-2"}) {
            OfflineSyncQueueRecord r;
            r.itemId = QString::fromLatin1(id);
            ASSERT_TRUE(queue.enqueue(r));
        }
        // A catalogue after them, so that its pages come last in the file.
        ASSERT_TRUE(offlinetest::addCatalogue(*db, 0, 400));
        EXPECT_EQ(db->waitingCount(), 4);
    }
    switch (c.harm) {
    case Harm::Damaged: {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // The file has to be much longer than the harmed stretch, so that the overwritten pages
        // lie in the catalogue at its end and not in the waiting rows before it.
        ASSERT_GT(size, 64 * 4096);
        f.seek(size - 16 * 4096); // pages of the catalogue
        // Overwrites 8 pages of 4096 bytes, starting 16 pages from the end. The file keeps its
        // length, so only its content shows the harm.
        f.write(QByteArray(8 * 4096, '\x5a'));
        break;
    }
    case Harm::Emptied: {
        // Truncating leaves a file of zero bytes. It still exists, so it is kept aside, unlike a
        // removed one.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Truncate));
        break;
    }
    case Harm::Removed: ASSERT_TRUE(QFile::remove(file)); break;
    }

    // Damage to the catalogue's pages shows at the whole check, which runs beside the program.
    offlinetest::Opening opening = offlinetest::openAndCheck(dir.path());
    auto& db = opening.db;
    ASSERT_TRUE(db);
    const std::optional<OfflineDb::Damage>& damage = opening.damage();
    ASSERT_TRUE(damage) << "the harm went unnoticed";
    // Harm can be found while opening or by the later check, and each route reports the moved file
    // in its own place. Both must agree with the path in the damage report.
    const QString aside = opening.atOpen ? opening.movedAside : opening.later->keptAside;
    EXPECT_EQ(damage->salesRecovered, c.salesRecovered);
    EXPECT_EQ(damage->salesLost, c.salesLost);
    EXPECT_EQ(damage->changesRecovered, c.changesRecovered);
    EXPECT_EQ(damage->changesLost, c.changesLost);
    EXPECT_EQ(!damage->keptAside.isEmpty(), c.keptAside);
    if (c.keptAside) {
        EXPECT_TRUE(QFile::exists(damage->keptAside)) << "kept aside, never deleted";
        EXPECT_EQ(aside, damage->keptAside);
    }
    const QString notice = damage->notice();
    EXPECT_TRUE(notice.contains(QStringLiteral("Sales waiting to be placed: %1 recovered, %2 could not be recovered.")
                                    .arg(c.salesRecovered)
                                    .arg(c.salesLost)))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("Other changes waiting to be sent: %1 recovered, %2 could not be recovered.")
                                    .arg(c.changesRecovered)
                                    .arg(c.changesLost)))
        << notice.toStdString();
    auto journal = journalOf(*db);
    // The counts in the report are compared with what the new database really holds, so a recovery
    // cannot be claimed without its rows.
    EXPECT_EQ(int(journal->unresolved().size()), c.salesRecovered);
    EXPECT_EQ(int(OfflineSyncQueueDao(*db).list(OfflineSyncQueueRecord::kPending).size()), c.changesRecovered);

    // Told once: the next start finds a sound database.
    db.reset();
    std::optional<OfflineDb::Damage> again;
    // The previous handle is closed by now, and this one lives only for the statement. An empty
    // report means that the notice is not repeated at every start.
    ASSERT_TRUE(OfflineDb::open(dir.path(), nullptr, nullptr, &again));
    EXPECT_FALSE(again);
}

// With damaged catalogue pages all four waiting entries are recovered. Emptied or removed, the
// database gives nothing back, yet the report still has to name 2 and 2 as lost, so those numbers
// cannot come from the file itself.
INSTANTIATE_TEST_SUITE_P(, DamagedDatabase,
                         ::testing::Values(HarmCase{"DamagedPagesOfTheCatalogue", Harm::Damaged, 2, 0, 2, 0, true},
                                           HarmCase{"EmptiedToNothing", Harm::Emptied, 0, 2, 0, 2, true},
                                           HarmCase{"Removed", Harm::Removed, 0, 2, 0, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here too there is no database file, as in the removed case. The difference is that this folder
// never held one, and a new till must not be told of lost sales.
TEST(DamagedDatabaseTest, AFirstStartIsNoDamage)
{
    QTemporaryDir dir;
    std::optional<OfflineDb::Damage> damage;
    ASSERT_TRUE(OfflineDb::open(dir.path(), nullptr, nullptr, &damage));
    EXPECT_FALSE(damage);
}

} // namespace
