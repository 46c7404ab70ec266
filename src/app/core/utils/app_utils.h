// AppUtils: order-number, money and number formats, and the current-time helpers.
#pragma once

#include "app/base/number_format.h"
#include "app/core/constants/routes.h"
#include "app/models/business.h"
#include "app/models/user.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <optional>
#include <vector>

#include <qcoro/qcorofwd.h>

namespace fw {
class FormField;
}

class Decimal;
class QWidget;
struct Cart;
struct Category;
struct CombinedVariant;
struct CustomerOrders;
struct Product;
struct SubCategory;

// One address component of a place-picker result.
struct PlaceAddressComponent {
    QString longName;
    QStringList types;
    QString shortName;
};

struct CityAndCountry {
    QString city;
    QString country;
    QString sublocality;
    QString route;
    QString streetNumber;
};

class AppUtils {
public:
    static inline const QString kCurrencyPrefix = number_format::kCurrencyPrefix;

    // Order numbers: -1 is "not yet allocated"; numbers below 1 are never shown as numbers.
    static QString formatDatabaseNumber(qint64 number);      // "-----" for -1, else 6 digits
    static QString formatOrderNumberWithHash(qint64 number); // "#000042", "—" below 1
    static QString formatOrderNumberDisplay(qint64 number, const QString& orderId);
    // Any value read as a whole number (else -1): "—" below 1, else as formatOrderNumberWithHash.
    static QString formatOrderNumberFromDynamic(const QVariant& value);
    static QString orderNumberSearchText(qint64 number); // "42 000042 #000042"
    static bool orderNumberMatchesQuery(qint64 number, const QString& query);
    // Nothing: fallback; integer: itself; other number: truncated; text: parsed, else fallback.
    static qint64 coerceToInt(const QVariant& value, qint64 fallback = 0);

    // Money and numbers.
    static QString getAmountWithCurrency(const QString& amount, bool showPrefix = true);
    // "Rs. " and the amount with two decimals, grouped "#,##,###": Rs. 12,34,567.00.
    static QString formatCurrency(double amount);
    static QString formatCurrency(qint64 amount);
    // The same exactly, rounded to hundredths half away from zero (2.005 gives 2.01).
    static QString formatCurrency(Decimal amount);
    // Grouped by thousands: 1,234,567.
    static QString formatIndianNumber(qint64 number);
    // 12 -> "12", 12.5 -> "12.50", 12.345 -> "12.345".
    static QString formatDouble(double value);
    static QString formatDouble(Decimal value);
    static QString formatTaxAmount(const QString& label, double rate); // "GST (17%)"
    // The cart's discount with its kind: "Rs. 150 (10%)", "Rs. 80 (per product)".
    static QString getDiscountAmountWithCurrencyAndPercentage(const Cart& cart, bool showPrefix = true);
    static QString getStringOrEmpty(qint64 value);      // "" for 0 and -1
    static QString getStringOrEmptyValue(double value); // "" for 0 and -1; 12 -> "12.0"
    // Nothing, a bool or an unparsable text: the default; a number: itself; text: parsed.
    static double parseAmount(const QVariant& value, double defaultValue = 0);
    static double parseAmountAsDouble(const QVariant& value) { return parseAmount(value, 0.0); }
    // "EEEE, MMMM d, yyyy" in de_DE for German, else en_US: Tuesday, March 5, 2024.
    static QString formatDateWithLocale(const QDateTime& value, const QString& language = {});

    // The number in its international form; empty when invalid, after an error toast with the
    // validation message when showError is set.
    static QString formatPhoneNumber(const QString& text, bool showError);
    // The number typed into a phone field after the prefix the field shows in front of it (the
    // dial code when none is given), in its international form; an empty or invalid one gives
    // empty text after the error toast "Invalid phone number entered".
    static QString getFormattedPhoneNumberUsingPrefix(const fw::FormField& field, const QString& prefix = {});

    // ---- text, product and list helpers ----
    // Letters, digits, "_" and "-" in dot-separated parts, two or more parts after the "@".
    static bool isValidEmail(const QString& text);
    // A new random version-4 UUID: the temporary key of unsaved lines and records.
    static QString newLocalTempKey();
    // Drops a leading plus code and a leading "Unnamed Road,"; blanks made single and trimmed.
    static QString cleanAddressString(const QString& address);
    // Lower case, no blanks around "(" and "/" or before ")", single blanks, trimmed.
    static QString normalizeString(const QString& text);
    // Each "{{valueN}}" (one or more opening braces) replaced by value N, counting from 1; a
    // missing value gives empty text.
    static QString replaceArguments(const QStringList& values, const QString& text);
    // Walks the components in order; a later one of the same kind wins; the sublocality stands
    // in for a missing city.
    static CityAndCountry getCityAndCountry(const std::vector<PlaceAddressComponent>& components);
    // A copy of the variant carrying the product's identity, price and selected quantity.
    static CombinedVariant addProductInfoWithVariant(const CombinedVariant& variant, const Product& product);
    // One copy of the product per combined variant, priced and counted as that variant; the
    // product alone when it has none.
    static std::vector<Product> convertProductInfoWithVarients(const Product& product);
    // "ALL_RECEIVING", "ALL_PAYMENT" or empty text, from the default profile's point of view.
    static QString getInvoiceHistoryStatus(const CustomerOrders& invoice);
    // The signed-in user's role is "SYSTEM_ADMIN".
    static bool isSystemAdminRole();
    // The synthetic first entries of category and sub-category tabs.
    static Category allCategoriesOption();
    static SubCategory allSubCategoriesOption();
    static SubCategory rawItemsSubCategoriesOption();

    // Date-time to its UTC ISO text with milliseconds: 2024-03-05T14:07:09.120Z.
    static QString toMapTimeStamp(const QDateTime& value);
    static QDateTime getCurrentDateStamp(); // now, local
    static QDateTime getDayStartTime();     // today 00:00:00.000 local
    static QDateTime getDayEndTime();       // today 23:59:59.999 local
};
