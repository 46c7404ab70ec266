#include "app/modules/customers/shared/customer_management_logic.h"

#include "app/base/decimal.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"

#include <QtCore/QStringDecoder>

namespace CustomerManagementLogic {

void applyWalkInFlags(CustomerInfo& customer, bool defaultFlag, bool walkInFlag)
{
    customer.walkInCounterCustomer = walkInFlag;
    customer.defaultWalkInCounterCustomer = walkInFlag && defaultFlag;
}

QString formatPosCustomerTags(const CustomerInfo& customer, const QString& separator)
{
    QStringList tags;
    if (customer.walkInCounterCustomer)
        tags << QStringLiteral("Walk-in");
    if (customer.defaultWalkInCounterCustomer)
        tags << QStringLiteral("Default POS");
    return tags.join(separator);
}

QString minorMoney(int64_t minor)
{
    return AppUtils::formatCurrency(Decimal::fromRaw(minor * 100));
}

std::optional<int64_t> settlementAmount(const QString& typed, int64_t remainingMinor)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    for (QChar c : text)
        if (!c.isDigit())
            return std::nullopt;
    const int64_t whole = text.toLongLong();
    // The typed amount is whole units; the balance is in hundredths.
    if (whole < 1 || whole > remainingMinor / 100)
        return std::nullopt;
    return whole;
}

QStringList parseCsvLine(const QString& line)
{
    QStringList fields;
    QString current;
    bool quoted = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            fields << current;
            current.clear();
        } else
            current += c;
    }
    fields << current;
    return fields;
}

std::optional<std::vector<SampleCustomerData>> readCsvRows(const QByteArray& bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    std::vector<SampleCustomerData> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList f = parseCsvLine(line);
        auto at = [&f](int n) { return n < f.size() ? f.at(n).trimmed() : QString(); };
        if (at(0).isEmpty())
            continue;
        rows.push_back({int(i + 1), at(0), at(1), at(2), at(3)});
    }
    return rows;
}

QStringList phoneErrors(const std::vector<SampleCustomerData>& rows)
{
    QStringList errors;
    for (const SampleCustomerData& row : rows) {
        const QString prefix = QStringLiteral("Row %1: ").arg(row.line);
        if (row.phoneNo.isEmpty()) {
            errors << prefix + QStringLiteral("Phone No is required");
            continue;
        }
        const PhoneValidationResult checked = PhoneNumberUtils::validateAndFormat(row.phoneNo);
        if (!checked.isValid || checked.formatted.trimmed().isEmpty())
            errors << prefix + QStringLiteral("Invalid phone number format");
    }
    return errors;
}

QString phoneErrorSummary(const QStringList& errors)
{
    QString text = QStringLiteral("Please fix the following errors:\n") + errors.mid(0, 5).join(QLatin1Char('\n'));
    if (errors.size() > 5)
        text += QStringLiteral("\n... and %1 more errors").arg(errors.size() - 5);
    return text;
}

QString importSuccessText(int created, int updated)
{
    if (created > 0 && updated > 0)
        return QStringLiteral("%1 new customers added and %2 customers updated successfully").arg(created).arg(updated);
    if (created > 0)
        return QStringLiteral("%1 customers uploaded successfully").arg(created);
    if (updated > 0)
        return QStringLiteral("%1 customers updated successfully").arg(updated);
    return QStringLiteral("Customers processed successfully");
}

} // namespace CustomerManagementLogic
