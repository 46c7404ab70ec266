/*
 * Fixed-point arithmetic on a 64-bit count of ten-thousandths, so 1.05 is held as 10500.
 * Operations widen to 128 bits, round half away from zero where they divide, and clamp the result
 * to the symmetric range through saturate. Parsing is stricter: text or doubles out of range give
 * no value instead of a clamped one. Division by zero does not trap but yields a fixed result.
 */
#include "app/base/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
// The smallest value is -kMax, so negation and absolute values never overflow.
constexpr int64_t kMin = -kMax;

int64_t saturate(__int128 v)
{
    if (v > kMax)
        return kMax;
    if (v < kMin)
        return kMin;
    return static_cast<int64_t>(v);
}

// num / den rounded half away from zero (den != 0).
__int128 divRounded(__int128 num, __int128 den)
{
    __int128 q = num / den;
    __int128 r = num % den;
    if (r != 0) {
        __int128 absR = r < 0 ? -r : r;
        __int128 absD = den < 0 ? -den : den;
        if (2 * absR >= absD)
            q += ((num < 0) != (den < 0)) ? -1 : 1;
    }
    return q;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

Decimal Decimal::fromInt(int64_t whole)
{
    return Decimal(saturate(static_cast<__int128>(whole) * kScale));
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

// Accepts an optional sign, digits with an optional point, and an optional exponent, with blanks
// around the whole. "5." and ".5" pass; ".", "1e" and "1 2" do not.
std::optional<Decimal> Decimal::parse(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const size_t intStart = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    const size_t intEnd = i;
    size_t fracStart = i, fracEnd = i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        fracStart = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        fracEnd = i;
    }
    if (intEnd == intStart && fracEnd == fracStart)
        return std::nullopt; // no digit at all
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        const size_t expStart = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Further exponent digits are still consumed but no longer counted, so a very long
            // exponent cannot overflow.
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (i == expStart)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != s.size())
        return std::nullopt;

    // Each digit weighs 10^(position + exponent); we want the count of ten-thousandths, so a
    // digit lands at power (position + exponent + 4). Digits below power 0 are dropped; the
    // first dropped digit decides the rounding (half away from zero needs nothing more).
    __int128 acc = 0;
    bool roundUp = false;
    // Adds one digit at its power of ten and returns false once the number is too large. For
    // "12.34567" the digits 1 to 6 add up to 123456, and the 7 at power -1 sets roundUp, giving
    // 123457, or 12.3457.
    auto take = [&](char c, long long power) -> bool {
        const int d = c - '0';
        if (power >= 0) {
            // Zeros pass before the power is checked, so "0e50" is 0 and not out of range.
            if (d == 0)
                return true;
            // 10^19 ten-thousandths already exceed the 64-bit maximum; stopping here also keeps
            // the 128-bit weight from overflowing.
            if (power > 18)
                return false;
            __int128 w = 1;
            for (long long k = 0; k < power; ++k)
                w *= 10;
            acc += d * w;
            return acc <= kMax;
        }
        if (power == -1 && d >= 5)
            roundUp = true;
        return true;
    };
    const long long intDigits = static_cast<long long>(intEnd - intStart);
    for (size_t k = intStart; k < intEnd; ++k) {
        const long long position = intDigits - 1 - static_cast<long long>(k - intStart);
        if (!take(s[k], position + exponent + kPlaces))
            return std::nullopt;
    }
    for (size_t k = fracStart; k < fracEnd; ++k) {
        const long long position = -1 - static_cast<long long>(k - fracStart);
        if (!take(s[k], position + exponent + kPlaces))
            return std::nullopt;
    }
    if (roundUp)
        ++acc;
    // Checked again because the rounding step can push a sum that just fitted one past the
    // maximum. The sign is applied last, so rounding works on the magnitude.
    if (acc > kMax)
        return std::nullopt;
    return Decimal(static_cast<int64_t>(negative ? -acc : acc));
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[64];
    // Writes the shortest text that reads back as the same double, so 0.1 becomes exactly 1000
    // ten-thousandths without its binary tail. The text may carry an exponent, which parse
    // accepts.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    if (res.ec != std::errc())
        return std::nullopt;
    if (auto d = parse(std::string_view(buf, static_cast<size_t>(res.ptr - buf))))
        return d;
    // The double nearest the largest value lies just beyond it, and it is what toDouble gives
    // for the values next to the largest: it stands for the largest value, so they read back.
    static const double edge = static_cast<double>(kMax) / kScale;
    if (std::fabs(value) == edge)
        return Decimal(value < 0 ? kMin : kMax);
    return std::nullopt;
}

int64_t Decimal::roundedHalfAwayFromZero() const
{
    return static_cast<int64_t>(divRounded(m_raw, kScale));
}

// Multiplies first and divides once, so only the final result is rounded: 10.5 times 1 over 3 is
// 105000 / 30000, which gives 4. A zero divisor gives 0.
int64_t Decimal::timesWholeRounded(int64_t whole, int64_t divisor) const
{
    if (divisor == 0)
        return 0;
    // |raw| and |whole| are below 2^63, so the product fits in 127 bits.
    return saturate(divRounded(static_cast<__int128>(m_raw) * whole, static_cast<__int128>(divisor) * kScale));
}

Decimal Decimal::roundedTo(int places) const
{
    if (places >= kPlaces)
        return *this;
    if (places < 0)
        places = 0;
    int64_t unit = 1;
    for (int k = places; k < kPlaces; ++k)
        unit *= 10;
    // For 1.235 at two places the unit is 100: 12350 / 100 rounds to 124, and times 100 that is
    // 12400, or 1.24. Near the limits rounding outwards can leave the range, hence the clamp.
    return Decimal(saturate(divRounded(m_raw, unit) * unit));
}

QString Decimal::toString() const
{
    const uint64_t absRaw = m_raw < 0 ? static_cast<uint64_t>(-m_raw) : static_cast<uint64_t>(m_raw);
    // The sign is written separately, since the whole part of a value such as -0.5 is 0 and would
    // lose it.
    QString out = m_raw < 0 ? QStringLiteral("-") : QString();
    out += QString::number(absRaw / kScale);
    uint64_t frac = absRaw % kScale;
    if (frac != 0) {
        // Padding keeps the leading zeros of the fraction: 10500 leaves 500, which becomes "0500"
        // and then "05", so the text is 1.05 and not 1.5.
        QString digits = QString::number(frac).rightJustified(kPlaces, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        out += QLatin1Char('.') + digits;
    }
    return out;
}

QString Decimal::toFixed(int places) const
{
    places = std::clamp(places, 0, static_cast<int>(kPlaces));
    const Decimal r = roundedTo(places);
    const uint64_t absRaw = r.m_raw < 0 ? static_cast<uint64_t>(-r.m_raw) : static_cast<uint64_t>(r.m_raw);
    // The sign comes from the rounded value, so -0.004 at two places is "0.00" without a minus.
    QString out = r.m_raw < 0 ? QStringLiteral("-") : QString();
    out += QString::number(absRaw / kScale);
    if (places > 0) {
        const QString digits = QString::number(absRaw % kScale).rightJustified(kPlaces, QLatin1Char('0'));
        out += QLatin1Char('.') + digits.left(places);
    }
    return out;
}

Decimal Decimal::operator+(Decimal o) const
{
    return Decimal(saturate(static_cast<__int128>(m_raw) + o.m_raw));
}

Decimal Decimal::operator-(Decimal o) const
{
    return Decimal(saturate(static_cast<__int128>(m_raw) - o.m_raw));
}

Decimal Decimal::operator*(Decimal o) const
{
    // (a / S) * (b / S) = (a * b / S) / S: one division by the scale, rounded.
    return Decimal(saturate(divRounded(static_cast<__int128>(m_raw) * o.m_raw, kScale)));
}

Decimal Decimal::operator*(int64_t whole) const
{
    // A whole factor carries no scale, so nothing is divided or rounded; the product is exact
    // unless it is clamped.
    return Decimal(saturate(static_cast<__int128>(m_raw) * whole));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.m_raw == 0)
        return Decimal();
    // Scaling the dividend first keeps the four places: 1 / 3 is 10000 * 10000 / 30000, rounded to
    // 3333, or 0.3333.
    return Decimal(saturate(divRounded(static_cast<__int128>(m_raw) * kScale, o.m_raw)));
}
