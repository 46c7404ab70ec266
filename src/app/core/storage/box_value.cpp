/*
 * Converts a stored variant to the kind a caller wants. Each reader tests the held alternative
 * first, then the kinds it can convert, and falls through to an empty optional when none fits.
 * Nothing here keeps state or changes the value passed in, so calls can come in any order.
 */
#include "app/core/storage/box_value.h"

#include <QtCore/QLocale>

#include <boost/json.hpp>

#include <cmath>

namespace storage {

namespace {

// Shortest text that reads back as the same double, with ".0" on whole values (12 -> "12.0").
QString doubleText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    // Large or tiny values come out in exponent form, such as 1e+20; appending ".0" there would
    // spoil the number, so only plain digits get it.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'E'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

QString textForm(const BoxValue& value)
{
    struct Visitor {
        QString operator()(const QString& s) const { return s; }
        QString operator()(bool b) const { return b ? QStringLiteral("true") : QStringLiteral("false"); }
        QString operator()(qint64 i) const { return QString::number(i); }
        QString operator()(double d) const { return doubleText(d); }
        // Elements are neither quoted nor escaped, so the one-element list "a, b" and the two
        // elements "a" and "b" both print as [a, b]. The result is for reading, not for parsing
        // back.
        QString operator()(const QStringList& l) const { return u'[' + l.join(QStringLiteral(", ")) + u']'; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<QStringList> readStringList(const BoxValue& value)
{
    if (const auto* list = std::get_if<QStringList>(&value))
        return *list;
    const auto* text = std::get_if<QString>(&value);
    if (!text)
        return std::nullopt;
    const QByteArray utf8 = text->toUtf8();
    boost::system::error_code ec;
    // With an error code passed, malformed text, the empty string included, is reported through ec
    // instead of an exception.
    boost::json::value parsed = boost::json::parse(std::string_view(utf8.constData(), size_t(utf8.size())), ec);
    if (ec || !parsed.is_array())
        return std::nullopt;
    QStringList out;
    // Other elements are skipped: ["a", 1, "b"] gives a and b, and [1, 2] gives an empty list
    // rather than nothing.
    for (const auto& element : parsed.get_array())
        if (element.is_string())
            out.append(QString::fromUtf8(element.get_string().data(), qsizetype(element.get_string().size())));
    return out;
}

std::optional<qint64> readInt(const BoxValue& value)
{
    if (const auto* i = std::get_if<qint64>(&value))
        return *i;
    if (const auto* d = std::get_if<double>(&value)) {
        // Casting a double outside the qint64 range is undefined behaviour; the bound sits just
        // under the limit of about 9.223e18.
        if (!std::isfinite(*d) || std::fabs(*d) >= 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(std::trunc(*d));
    }
    if (const auto* s = std::get_if<QString>(&value)) {
        bool ok = false;
        // The whole text must be an integer: " 42 " gives 42, but "12.5" gives nothing, although
        // the double 12.5 gives 12.
        const qint64 parsed = s->trimmed().toLongLong(&ok, 10);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

std::optional<bool> readBool(const BoxValue& value)
{
    if (const auto* b = std::get_if<bool>(&value))
        return *b;
    if (const auto* i = std::get_if<qint64>(&value))
        return *i != 0;
    if (const auto* s = std::get_if<QString>(&value)) {
        const QString lower = s->toLower();
        if (lower == QLatin1String("true"))
            return true;
        if (lower == QLatin1String("false"))
            return false;
        bool ok = false;
        const qint64 parsed = s->trimmed().toLongLong(&ok, 10);
        // A failed parse also returns 0, so ok must be tested too; without it "yes" would read as
        // false.
        return !(ok && parsed == 0);
    }
    return std::nullopt;
}

std::optional<double> readDouble(const BoxValue& value)
{
    if (const auto* d = std::get_if<double>(&value))
        return *d;
    if (const auto* i = std::get_if<qint64>(&value))
        return static_cast<double>(*i);
    if (const auto* s = std::get_if<QString>(&value)) {
        bool ok = false;
        const double parsed = s->trimmed().toDouble(&ok);
        if (ok)
            return parsed;
    }
    return std::nullopt;
}

} // namespace storage
