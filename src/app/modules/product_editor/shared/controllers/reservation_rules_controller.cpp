/*
 * Binds the text fields of the reservation rules editor to one ReservationRules record. The
 * constructor sets the field rules, subscribes a listener to each text, then calls load() to fill
 * the fields; from then on each readable edit is written straight to the record. m_loading marks
 * changes made by the code itself, which the listeners must not write back. Text that cannot be
 * read as a count or price leaves the record alone, so refusedEntry() has to be asked before a
 * save.
 */
#include "app/modules/product_editor/shared/controllers/reservation_rules_controller.h"
#include "app/base/date_pattern.h"
#include "app/base/typed_value.h"

#include <QtCore/QRegularExpression>

namespace {

// Values under `atLeast` become empty text. load() passes 1, so a stored 0 shows as an empty box
// and 25 shows as "25".
QString reservationWholeText(int64_t value, int64_t atLeast)
{
    return value >= atLeast ? QString::number(value) : QString();
}

constexpr int64_t kMostReservationValue = 999'999'999'999;

// Prices are whole rupees: "12.50" is refused, never read as 1250.
typed::AmountRule reservationPriceRule()
{
    return {.most = kMostReservationValue};
}

// Guests, days and hours are counts: "2.5" or "-3" is refused, never read as 25 or 3.
typed::CountRule reservationCountRule()
{
    return {.most = kMostReservationValue};
}

} // namespace

QDate ReservationRulesController::readReservationDay(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Either way round: the date field shows "dd-MM-yyyy", stored rules hold "yyyy-MM-dd".
    static const QRegularExpression isoShape(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$"));
    // The shape decides which format is tried first: "2030-3-7" is read as yyyy-M-d, "07-03-2030"
    // as d-M-yyyy. The other format is tried when the first gives no valid date, for instance for
    // a day that does not exist, and the result is then invalid as well.
    const QString first = isoShape.match(t).hasMatch() ? QStringLiteral("yyyy-M-d") : QStringLiteral("d-M-yyyy");
    const QString second = first == QLatin1String("yyyy-M-d") ? QStringLiteral("d-M-yyyy") : QStringLiteral("yyyy-M-d");
    QDate d = QDate::fromString(t, first);
    if (!d.isValid())
        d = QDate::fromString(t, second);
    return d;
}

ReservationRulesController::ReservationRulesController(ReservationRules* rules) : m_rules(rules)
{
    const QString required = QStringLiteral("This field is required");
    for (fw::FormField* f : {&reservationDateField, &maxGuestsField, &openingTimeField, &closingTimeField, &adultPriceField,
                             &childPrice10To18Field, &childPriceBelow10Field})
        f->setRequired(true, required);
    // Counts and prices stay as typed; what they cannot read is refused under the field.
    for (fw::FormField* f : {&maxGuestsField, &advanceBookingDaysField, &minAdvanceHoursField})
        typed::makeCountField(*f, reservationCountRule());
    for (fw::FormField* f : {&adultPriceField, &childPrice10To18Field, &childPriceBelow10Field})
        typed::makeAmountField(*f, reservationPriceRule());
    m_listeners += reservationDateField.text.subscribe([this](const QString& t) {
        if (m_loading)
            return;
        const QDate day = readReservationDay(t);
        // Unlike the numbers, a day that cannot be read empties the record's value, so an old date
        // does not stay behind the text on screen.
        m_rules->reservationDate = day.isValid() ? date_pattern::qt(day, QStringLiteral("yyyy-MM-dd")) : QString();
    });
    // Both readers give no value for text they refuse, and writeWhole() takes that as leave the
    // record alone.
    auto count = [](const QString& t) { return typed::readCount(t, reservationCountRule()).value; };
    auto price = [](const QString& t) { return typed::readAmount(t, reservationPriceRule()).value; };
    m_listeners +=
        maxGuestsField.text.subscribe([this, count](const QString& t) { writeWhole(count(t), &ReservationRules::maxPartySize); });
    m_listeners +=
        adultPriceField.text.subscribe([this, price](const QString& t) { writeWhole(price(t), &ReservationRules::adultPrice); });
    m_listeners += childPrice10To18Field.text.subscribe(
        [this, price](const QString& t) { writeWhole(price(t), &ReservationRules::childPrice10To18); });
    m_listeners += childPriceBelow10Field.text.subscribe(
        [this, price](const QString& t) { writeWhole(price(t), &ReservationRules::childPriceBelow10); });
    m_listeners += advanceBookingDaysField.text.subscribe(
        [this, count](const QString& t) { writeWhole(count(t), &ReservationRules::advanceBookingDays); });
    m_listeners += minAdvanceHoursField.text.subscribe(
        [this, count](const QString& t) { writeWhole(count(t), &ReservationRules::minAdvanceBookingHours); });
    // Blank text keeps the last opening time in the record; other text is stored trimmed, just as
    // typed.
    m_listeners += openingTimeField.text.subscribe([this](const QString& t) {
        if (!m_loading && !t.trimmed().isEmpty())
            m_rules->openingTime = t.trimmed();
    });
    m_listeners += closingTimeField.text.subscribe([this](const QString& t) {
        if (!m_loading && !t.trimmed().isEmpty())
            m_rules->closingTime = t.trimmed();
    });
    load();
}

// Shared by all count and price listeners; `member` names the record field that the text belongs
// to.
void ReservationRulesController::writeWhole(std::optional<int64_t> value, int64_t ReservationRules::*member)
{
    if (m_loading)
        return;
    // An emptied box keeps the value the record holds; a refused text does too, and
    // refusedEntry() then holds the save back.
    if (value)
        m_rules->*member = *value;
}

std::optional<QString> ReservationRulesController::refusedEntry()
{
    std::optional<QString> first;
    // The loop does not stop at the first refusal, because validate() has to run on each filled
    // field for it to show its own error. The message returned follows the order of this list.
    for (fw::FormField* f : {&maxGuestsField, &adultPriceField, &childPrice10To18Field, &childPriceBelow10Field,
                             &advanceBookingDaysField, &minAdvanceHoursField}) {
        // Only the typed readers' refusals: an empty required box is the record checks' to name.
        if (f->text.value().trimmed().isEmpty()) {
            f->clearError();
            continue;
        }
        if (f->validate())
            continue;
        if (!first)
            first = f->error.value();
    }
    return first;
}

void ReservationRulesController::load()
{
    // Without this flag, filling the fields would run the listeners against the record being read.
    // A stored day that cannot be read, for example, is shown as empty text, and the date listener
    // would then erase it from the record.
    m_loading = true;
    const ReservationRules& r = *m_rules;
    const QDate day = readReservationDay(r.reservationDate);
    reservationDateField.text.set(day.isValid() ? date_pattern::qt(day, QStringLiteral("dd-MM-yyyy")) : QString());
    maxGuestsField.text.set(reservationWholeText(r.maxPartySize, 1));
    openingTimeField.text.set(r.openingTime);
    closingTimeField.text.set(r.closingTime);
    adultPriceField.text.set(reservationWholeText(r.adultPrice, 1));
    childPrice10To18Field.text.set(reservationWholeText(r.childPrice10To18, 1));
    childPriceBelow10Field.text.set(reservationWholeText(r.childPriceBelow10, 1));
    advanceBookingDaysField.text.set(reservationWholeText(r.advanceBookingDays, 1));
    minAdvanceHoursField.text.set(reservationWholeText(r.minAdvanceBookingHours, 1));
    // Required fields that the record left empty should not open with an error, so errors are
    // cleared after the texts are set.
    for (fw::FormField* f : {&reservationDateField, &maxGuestsField, &openingTimeField, &closingTimeField, &adultPriceField,
                             &childPrice10To18Field, &childPriceBelow10Field})
        f->clearError();
    m_loading = false;
    // The box is derived, not stored: one child price of 1 or more ticks it, and two prices of 0
    // leave it clear.
    cbAllowChildren.set(r.childPrice10To18 >= 1 || r.childPriceBelow10 > 0);
}

void ReservationRulesController::setAllowChildren(bool on)
{
    cbAllowChildren.set(on);
    if (on)
        return;
    // The prices are zeroed directly because emptying the fields would not do it: empty text gives
    // no value, and writeWhole() then keeps the old price. Turning children on again does not
    // bring the earlier prices back.
    m_rules->childPrice10To18 = 0;
    m_rules->childPriceBelow10 = 0;
    m_loading = true;
    childPrice10To18Field.text.set({});
    childPriceBelow10Field.text.set({});
    m_loading = false;
}

void ReservationRulesController::setOpeningTime(std::optional<QTime> time)
{
    // Setting the text runs the field's listener, which is what carries the picked time into the
    // record.
    if (time && time->isValid())
        openingTimeField.text.set(date_pattern::qt(*time, QStringLiteral("HH:mm")));
}

void ReservationRulesController::setClosingTime(std::optional<QTime> time)
{
    if (time && time->isValid())
        closingTimeField.text.set(date_pattern::qt(*time, QStringLiteral("HH:mm")));
}
