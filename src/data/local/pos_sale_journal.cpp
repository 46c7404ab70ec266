/*
 * Carries a sale through its states as one row of pos_sale_attempt. begin seals the body and
 * inserts the row; the mark methods and resend then change that row by its client order id, each
 * in its own OfflineDb write, and count as done only when exactly one row changed. The queries all
 * go through select, which opens each body under the label it was sealed with. Once a placed sale
 * is marked shown, forgetPlacedBefore may delete it.
 */
#include "data/local/pos_sale_journal.h"

#include "data/local/offline_db.h"
#include "data/local/sqlite_file.h"

#include <sqlite3.h>

using sqlite_file::Statement;

namespace pos_sale_journal_detail {

// begin and resend seal under this label and select rebuilds it from the stored id (key "a1" gives
// "pos_sale_attempt:a1"), so a changed prefix would no longer match the bodies already on disk.
QString sealLabel(const QString& key)
{
    return QStringLiteral("pos_sale_attempt:") + key;
}

PosSaleJournal::State stateFrom(const QString& name)
{
    if (name == QLatin1String("waiting"))
        return PosSaleJournal::State::Waiting;
    if (name == QLatin1String("placed"))
        return PosSaleJournal::State::Placed;
    if (name == QLatin1String("refused"))
        return PosSaleJournal::State::Refused;
    // An unknown name falls back to Sending, so it is never mistaken for a placed or refused sale.
    return PosSaleJournal::State::Sending;
}

// select reads these columns by position, 0 to 11: a column added or moved here must be moved
// there too.
constexpr const char* kColumns = "SELECT seq, client_order_id, business_id, user_id, body, state, order_id, order_no, error, "
                                 "created_at_ms, total, shown FROM pos_sale_attempt ";

// The total the sale was rung at, from its body (0 when it has none): with the sale's number and
// time it names a sale to the cashier should the body ever be lost.
int64_t totalRung(sqlite3* db, const QString& body)
{
    // json_valid is asked first because json_type raises an error on malformed text. Only a JSON
    // integer counts: 1250 gives 1250, while 12.5 or "1250" gives 0.
    Statement st(db,
                 "SELECT CASE WHEN json_valid(?1) AND json_type(?1, '$.totals.total') = 'integer' "
                 "THEN json_extract(?1, '$.totals.total') ELSE 0 END");
    st.bindText(1, body);
    return st.step() == SQLITE_ROW ? st.integer(0) : 0;
}

} // namespace pos_sale_journal_detail

using namespace pos_sale_journal_detail;

// The database is held by reference and must outlive the journal. Without a seal function begin
// and resend store nothing; without an open function every row reads as unreadable.
PosSaleJournal::PosSaleJournal(OfflineDb& db, Seal seal, Open open) : m_db(db), m_seal(std::move(seal)), m_open(std::move(open))
{}

std::optional<int64_t> PosSaleJournal::begin(const QString& clientOrderId, const QString& businessId, const QString& userId,
                                             const QString& body, int64_t nowMs)
{
    const std::optional<QString> sealed = m_seal ? m_seal(body, sealLabel(clientOrderId)) : std::nullopt;
    if (!sealed || clientOrderId.isEmpty())
        return std::nullopt;
    std::optional<int64_t> seq;
    const bool stored = m_db.write([&](sqlite3* db) {
        Statement st(db,
                     "INSERT INTO pos_sale_attempt(client_order_id, business_id, user_id, body, state, created_at_ms, "
                     "updated_at_ms, total) VALUES(?1, ?2, ?3, ?4, 'sending', ?5, ?5, ?6)");
        st.bindText(1, clientOrderId);
        st.bindText(2, businessId);
        st.bindText(3, userId);
        st.bindText(4, *sealed);
        st.bindInt(5, nowMs);
        // Taken from the plain body, since the sealed text cannot be searched for a total.
        st.bindInt(6, totalRung(db, body));
        if (!st.run())
            return false;
        // Read on the same connection straight after the insert, before another insert can replace
        // it.
        seq = sqlite3_last_insert_rowid(db);
        return true;
    });
    // seq may already be set when the write as a whole fails, so the write's own result decides.
    if (!stored)
        return std::nullopt;
    return seq;
}

// Shared by the updates that need few values. The numbering is fixed: ?1 key, ?2 time, ?3 and ?4
// texts, ?5 number; the SQL passed in must keep to it.
bool PosSaleJournal::update(const char* sql, const QString& key, const QString* text1, const QString* text2,
                            std::optional<int64_t> number, int64_t nowMs)
{
    return m_db.write([&](sqlite3* db) {
        Statement st(db, sql);
        st.bindText(1, key);
        st.bindInt(2, nowMs);
        if (text1)
            st.bindText(3, *text1);
        if (text2)
            st.bindText(4, *text2);
        if (number)
            st.bindInt(5, *number);
        // An UPDATE that matches no row still succeeds in SQLite; the count turns an unknown key,
        // or a state the WHERE clause excludes, into false.
        return st.run() && sqlite3_changes(db) == 1;
    });
}

bool PosSaleJournal::markSending(const QString& key, int64_t nowMs)
{
    // The error of the last try stays in the row; resend and markPlaced are what clear it.
    return update("UPDATE pos_sale_attempt SET state = 'sending', updated_at_ms = ?2 WHERE client_order_id = ?1", key, nullptr,
                  nullptr, std::nullopt, nowMs);
}

bool PosSaleJournal::resend(const QString& key, const QString& body, int64_t nowMs)
{
    const std::optional<QString> sealed = m_seal ? m_seal(body, sealLabel(key)) : std::nullopt;
    if (!sealed || key.isEmpty())
        return false;
    return m_db.write([&](sqlite3* db) {
        // The state test lets only a refused sale through: a second call finds it already
        // "sending", changes nothing and returns false. Body and total are replaced together so
        // that they keep describing the same sale.
        Statement st(db,
                     "UPDATE pos_sale_attempt SET state = 'sending', body = ?3, total = ?4, error = '', updated_at_ms = ?2 "
                     "WHERE client_order_id = ?1 AND state = 'refused'");
        st.bindText(1, key);
        st.bindInt(2, nowMs);
        st.bindText(3, *sealed);
        st.bindInt(4, totalRung(db, body));
        return st.run() && sqlite3_changes(db) == 1;
    });
}

bool PosSaleJournal::markWaiting(const QString& key, const QString& error, int64_t nowMs)
{
    return update("UPDATE pos_sale_attempt SET state = 'waiting', error = ?3, updated_at_ms = ?2 WHERE client_order_id = ?1", key,
                  &error, nullptr, std::nullopt, nowMs);
}

bool PosSaleJournal::markPlaced(const QString& key, const QString& orderId, int64_t orderNo, int64_t total, int64_t nowMs)
{
    return m_db.write([&](sqlite3* db) {
        // Two numbers are stored here and update has room for one, hence the separate statement.
        // The total given replaces the one rung, and shown goes back to 0, so untold lists the
        // sale until markShown.
        Statement st(db,
                     "UPDATE pos_sale_attempt SET state = 'placed', order_id = ?3, order_no = ?4, total = ?5, shown = 0, "
                     "error = '', updated_at_ms = ?2 WHERE client_order_id = ?1");
        st.bindText(1, key);
        st.bindInt(2, nowMs);
        st.bindText(3, orderId);
        st.bindInt(4, orderNo);
        st.bindInt(5, total);
        return st.run() && sqlite3_changes(db) == 1;
    });
}

bool PosSaleJournal::markShown(const QString& key, int64_t nowMs)
{
    // The new updated_at_ms is what forgetPlacedBefore compares, so a sale's age counts from when
    // it was shown, not from when it was rung or placed.
    return update("UPDATE pos_sale_attempt SET shown = 1, updated_at_ms = ?2 WHERE client_order_id = ?1 AND state = 'placed'",
                  key, nullptr, nullptr, std::nullopt, nowMs);
}

bool PosSaleJournal::markRefused(const QString& key, const QString& error, int64_t nowMs)
{
    return update("UPDATE pos_sale_attempt SET state = 'refused', error = ?3, updated_at_ms = ?2 WHERE client_order_id = ?1", key,
                  &error, nullptr, std::nullopt, nowMs);
}

// The condition is joined into the SQL as it stands, so it must be a literal of this class;
// outside values go in through ?1 and ?2.
std::vector<PosSaleJournal::Attempt> PosSaleJournal::select(const char* where, const QString& businessId,
                                                            const QString& userId) const
{
    std::vector<Attempt> rows;
    const QByteArray sql = QByteArray(kColumns) + where + " ORDER BY seq";
    Statement st(m_db.handle(), sql.constData());
    st.bindText(1, businessId);
    st.bindText(2, userId);
    while (st.step() == SQLITE_ROW) {
        Attempt a;
        a.localNo = st.integer(0);
        a.clientOrderId = st.text(1);
        a.businessId = st.text(2);
        a.userId = st.text(3);
        // Needs clientOrderId filled in first, as the label is built from it. A body that does not
        // open leaves the row in the list, with its number, time and total still usable.
        const std::optional<QString> plain = m_open ? m_open(st.text(4), sealLabel(a.clientOrderId)) : std::nullopt;
        a.unreadable = !plain;
        a.body = plain.value_or(QString());
        a.state = stateFrom(st.text(5));
        a.orderId = st.text(6);
        a.orderNo = st.integer(7);
        a.error = st.text(8);
        a.createdAtMs = st.integer(9);
        a.total = st.integer(10);
        a.shown = st.integer(11) != 0;
        rows.push_back(std::move(a));
    }
    return rows;
}

std::optional<PosSaleJournal::Attempt> PosSaleJournal::find(const QString& clientOrderId) const
{
    // The order id travels in the business slot. The test on ?2 is always true, as bindText binds
    // text and not NULL; it merely gives select's second value a place.
    auto rows = select("WHERE client_order_id = ?1 AND ?2 IS NOT NULL", clientOrderId, QString());
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<PosSaleJournal::Attempt> PosSaleJournal::unresolved(const QString& businessId, const QString& userId) const
{
    // Each filter drops out when its id is empty: with only a business given, the sales of all its
    // users are returned.
    return select("WHERE state IN ('sending', 'waiting') AND (?1 = '' OR business_id = ?1) AND (?2 = '' OR user_id = ?2)",
                  businessId, userId);
}

std::vector<PosSaleJournal::Attempt> PosSaleJournal::refused() const
{
    return select("WHERE state = 'refused' AND ?1 IS NOT NULL AND ?2 IS NOT NULL", QString(), QString());
}

std::vector<PosSaleJournal::Attempt> PosSaleJournal::untold() const
{
    return select("WHERE (state IN ('sending', 'waiting') OR (state = 'placed' AND shown = 0)) AND ?1 IS NOT NULL "
                  "AND ?2 IS NOT NULL",
                  QString(), QString());
}

bool PosSaleJournal::forgetPlacedBefore(int64_t beforeMs)
{
    // A sale the cashier was never told of is kept until a notice names it.
    return m_db.write([&](sqlite3* db) {
        Statement st(db, "DELETE FROM pos_sale_attempt WHERE state = 'placed' AND shown = 1 AND updated_at_ms < ?1");
        st.bindInt(1, beforeMs);
        // Finding nothing to delete is also a success, unlike the updates above.
        return st.run();
    });
}
