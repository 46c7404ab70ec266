// Decimal: the one fixed-point number for amounts that may carry a fraction (unit costs,
// rates, percentages, quantities by weight, split amounts). It holds a signed 64-bit count of
// ten-thousandths, so 12.5 is 125000 and every value with up to four decimals is exact.
// Whole-unit money stays in int64_t; this type is for the fractional cases only.
#pragma once

#include <QtCore/QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

class Decimal {
public:
    static constexpr int kPlaces = 4;
    static constexpr int64_t kScale = 10000;

    constexpr Decimal() = default;

    // The value with the given number of ten-thousandths.
    static constexpr Decimal fromRaw(int64_t tenThousandths) { return Decimal(tenThousandths); }
    // A whole number. Values beyond the range (about ±9.2e14) saturate.
    static Decimal fromInt(int64_t whole);

    // Parses decimal text: optional blanks around it, an optional sign, digits with an optional
    // point, an optional exponent ("1.5e3"). Digits beyond the fourth decimal are rounded half
    // away from zero. Gives nothing for anything else (also "NaN", "Infinity", "" or a value
    // outside the range).
    static std::optional<Decimal> parse(std::string_view text);
    static std::optional<Decimal> parse(const QString& text);
    static std::optional<Decimal> parse(const char* text) { return parse(std::string_view(text)); }
    // A binary number taken by its shortest round-trip decimal text (0.1 becomes exactly 0.1,
    // not 0.1000000000000000055…), then parsed as above. Nothing for NaN, infinities, overflow.
    static std::optional<Decimal> fromDouble(double value);

    constexpr int64_t raw() const { return m_raw; }
    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }

    // Whole part, toward zero (12.9 gives 12, -12.9 gives -12).
    constexpr int64_t truncated() const { return m_raw / kScale; }
    // Nearest whole number, halves away from zero (2.5 gives 3, -2.5 gives -3).
    int64_t roundedHalfAwayFromZero() const;
    // The same rounding to `places` decimals (0 to 4).
    Decimal roundedTo(int places) const;
    // This value times `whole`, divided by `divisor`, rounded once to a whole number, halves away
    // from zero: a percentage of an amount is exact (1.15 % of 1000 is 11.5, so 12), where rounding
    // the quotient to four decimals first could move a value across the half. Saturates at the
    // 64-bit limits; a divisor of 0 gives 0.
    int64_t timesWholeRounded(int64_t whole, int64_t divisor = 1) const;

    // Shortest text: "12.5", "3", "-0.0625"; no exponent, no trailing zeros.
    QString toString() const;
    // Fixed number of decimals (0 to 4), rounded half away from zero: toFixed(2) of 2.005 is "2.01".
    QString toFixed(int places) const;
    // For the wire only (JSON numbers) and for drawing: never for arithmetic.
    double toDouble() const { return static_cast<double>(m_raw) / kScale; }

    // Arithmetic. Sums and differences are exact. A product is rounded to four decimals, halves
    // away from zero; a quotient likewise. Division by zero gives zero (callers guard it where
    // it matters). Results beyond the range saturate at the limits instead of wrapping.
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator-() const { return Decimal(-m_raw); }
    Decimal operator*(Decimal o) const;
    Decimal operator*(int64_t whole) const;
    Decimal operator/(Decimal o) const;
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }

    friend constexpr bool operator==(Decimal a, Decimal b) { return a.m_raw == b.m_raw; }
    friend constexpr auto operator<=>(Decimal a, Decimal b) { return a.m_raw <=> b.m_raw; }

private:
    constexpr explicit Decimal(int64_t raw) : m_raw(raw) {}
    int64_t m_raw = 0;
};
