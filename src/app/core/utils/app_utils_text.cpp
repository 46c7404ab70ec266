// The text, product and list helpers of AppUtils.
#include "app/core/utils/app_utils.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/session_view.h"
#include "app/models/category.h"
#include "app/models/customer_orders.h"
#include "app/models/product.h"
#include "app/models/user.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

bool AppUtils::isValidEmail(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[\\w-]+(\\.[\\w-]+)*@[\\w-]+(\\.[\\w-]+)+$"));
    return pattern.match(text).hasMatch();
}

QString AppUtils::newLocalTempKey()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The steps run in a fixed order: the plus code goes first so that an "Unnamed Road," behind it
// becomes the start of the text, where the anchored pattern can find it. "8J5G+2X, Unnamed Road,
// Lahore" becomes "Unnamed Road, Lahore" and then "Lahore".
QString AppUtils::cleanAddressString(const QString& address)
{
    static const QRegularExpression plusCode(QStringLiteral("^[A-Za-z0-9+\\s\\-]{2,}$"));
    static const QRegularExpression commaAndBlanks(QStringLiteral("^,\\s*"));
    static const QRegularExpression unnamed(QStringLiteral("^(Unnamed\\s+(Road|Street)),\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blankRuns(QStringLiteral("\\s{2,}"));

    QString text = address;
    const qsizetype comma = text.indexOf(u',');
    if (comma > 0) {
        // The part before the first comma is dropped only when it holds a "+", consists of
        // letters, digits, blanks, "+" and "-", and is shorter than 26 characters. "12 Main
        // Street, Lahore" has no "+" and stays whole.
        const QString first = text.left(comma);
        if (first.contains(u'+') && plusCode.match(first).hasMatch() && first.size() < 26)
            text = text.mid(comma).remove(commaAndBlanks);
    }
    text.remove(unnamed);
    text.replace(blankRuns, QStringLiteral(" "));
    return text.trimmed();
}

// "Milk ( 1 L ) / Pack" becomes "milk(1 l)/pack". The blank after a ")" survives unless a "/"
// follows, so "Milk (1 L) Pack" gives "milk(1 l) pack". Texts compared by this form must both pass
// through here.
QString AppUtils::normalizeString(const QString& text)
{
    static const QRegularExpression open(QStringLiteral("\\s*\\(\\s*"));
    static const QRegularExpression close(QStringLiteral("\\s+\\)"));
    static const QRegularExpression slash(QStringLiteral("\\s*/\\s*"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString s = text.toLower();
    s.replace(open, QStringLiteral("("));
    s.replace(close, QStringLiteral(")"));
    s.replace(slash, QStringLiteral("/"));
    s.replace(blanks, QStringLiteral(" "));
    return s.trimmed();
}

QString AppUtils::replaceArguments(const QStringList& values, const QString& text)
{
    // One pass over the text: each placeholder takes its value as it stands, so a value that
    // itself holds a placeholder (a customer's note, a product name) is never filled again, and a
    // value is never read as a pattern. "{{value10}}" is value 10, not value 1 followed by "0}}".
    static const QRegularExpression placeholder(QStringLiteral("\\{+value(\\d+)\\}\\}"));
    // `from` marks the end of the last placeholder filled; the text between it and the next one is
    // copied unchanged. With the values "Ali" and "3", "{{value2}} for {{value1}}" gives "3 for
    // Ali".
    QString out;
    qsizetype from = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        bool ok = false;
        const qsizetype n = m.capturedView(1).toLongLong(&ok);
        if (!ok || n < 1 || n > values.size())
            continue;
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += values[n - 1];
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

CityAndCountry AppUtils::getCityAndCountry(const std::vector<PlaceAddressComponent>& components)
{
    CityAndCountry r;
    // The order of the tests is a priority: a component typed both "locality" and "sublocality"
    // sets the city only.
    for (const auto& c : components) {
        if (c.types.contains(QLatin1String("locality")))
            r.city = c.longName;
        else if (c.types.contains(QLatin1String("sublocality")) || c.types.contains(QLatin1String("sublocality_level_1")))
            r.sublocality = c.longName;
        else if (c.types.contains(QLatin1String("route")))
            r.route = c.longName;
        else if (c.types.contains(QLatin1String("street_number")))
            r.streetNumber = c.longName;
        else if (c.types.contains(QLatin1String("country")))
            r.country = c.longName;
    }
    // This waits until the loop is done because a sublocality may come before the locality. The
    // sublocality keeps its own field as well.
    if (r.city.isEmpty() && !r.sublocality.isEmpty())
        r.city = r.sublocality;
    return r;
}

CombinedVariant AppUtils::addProductInfoWithVariant(const CombinedVariant& variant, const Product& product)
{
    // The leading "::" picks the free function of the same name. Without it the call would find
    // this member again and never end.
    return ::addProductInfoWithVariant(variant, product);
}

std::vector<Product> AppUtils::convertProductInfoWithVarients(const Product& product)
{
    if (!product.hasCatalogVariations())
        return {product};
    std::vector<Product> out;
    // The result keeps the order of the combined variants. The quantity field is built anew from
    // the variant's current value, so each copy carries its own count as well as its own price.
    for (const auto& v : product.variations.combinedVariants) {
        Product copy = product.clone();
        copy.sellingPrice = v.price;
        copy.selectedQuantity = ObservableField<int64_t>(v.selectedQuantity.value());
        out.push_back(std::move(copy));
    }
    return out;
}

// The two profile states differ: a business can match as sender or receiver, a user as receiver
// only. Any other state, or no match, gives empty text.
QString AppUtils::getInvoiceHistoryStatus(const CustomerOrders& invoice)
{
    const QString state = session_view::defaultProfileState();
    if (state == QLatin1String("business")) {
        // A missing default business matches nobody, not every record without a sender.
        const QString businessId = session_view::defaultBusinessId();
        if (businessId.isEmpty())
            return {};
        // The sender is tested first, so an invoice the business sent to itself counts as
        // "ALL_RECEIVING".
        if (invoice.senderInfo.id == businessId)
            return QStringLiteral("ALL_RECEIVING");
        if (invoice.receiverInfo.id == businessId)
            return QStringLiteral("ALL_PAYMENT");
    } else if (state == QLatin1String("user")) {
        const User* user = session_view::signedInUser();
        // The empty-id test keeps a user without an id from matching an invoice whose receiver id
        // is empty too.
        if (user && !user->id.isEmpty() && invoice.receiverInfo.id == user->id)
            return QStringLiteral("ALL_PAYMENT");
    }
    return {};
}

// With nobody signed in the answer is false. The role is compared exactly, including its case.
bool AppUtils::isSystemAdminRole()
{
    const User* user = session_view::signedInUser();
    return user && user->role == QLatin1String("SYSTEM_ADMIN");
}

Category AppUtils::allCategoriesOption()
{
    Category c = Category::empty();
    c.id = QStringLiteral("all");
    c.name = TranslationKeys::textAll();
    return c;
}

namespace {
// Both order values are zero and the entry is marked available, so code that sorts or filters by
// these fields can treat it like a stored sub-category. The fixed ids given by the two callers
// tell these entries apart.
SubCategory syntheticSubCategory(const QString& id, const QString& name, const QString& emoji)
{
    SubCategory s;
    s.id = id;
    s.name = name;
    s.emoji = emoji;
    s.showOrder = 0;
    s.orderIndex = 0;
    s.isAvailable = true;
    return s;
}
} // namespace

SubCategory AppUtils::allSubCategoriesOption()
{
    return syntheticSubCategory(QStringLiteral("AllSubCategories"), TranslationKeys::textAll(), QStringLiteral("\U0001F4CB"));
}

SubCategory AppUtils::rawItemsSubCategoriesOption()
{
    return syntheticSubCategory(QStringLiteral("RawItemsSubCategory"), TranslationKeys::textRawItemsTab(),
                                QStringLiteral("\U0001F9EA"));
}
