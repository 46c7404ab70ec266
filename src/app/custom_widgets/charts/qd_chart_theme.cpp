/*
 * Supplies the colours, gradients, axis numbers and texts that chart cards share. An axis is built
 * in steps: the largest value gives a rounded top, the top gives a label step, and the step gives
 * the tick positions. Choosing the step formats each candidate label and reads the text back, so a
 * change to the compact number format also changes which steps axes use. The same tick text
 * measures the room kept left of the plot. Colours pass through a luminance test first, so
 * near-white ones are tinted before they are shaded or faded.
 */
#include "app/base/number_format.h"
#include "app/custom_widgets/charts/qd_chart_theme.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qd_chart_theme_detail {

// The kit cannot reach the core's amount helpers; the chart's currency form is the program's
// one prefix followed by the amount.
const QString kChartCurrencyPrefix = number_format::kCurrencyPrefix;

// Turns an 8-bit sRGB channel into linear light, which the luminance weights require. Values up to
// 10 take the straight segment, the rest the power curve.
double chartLuminanceChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The fewest decimals (at most 3) that write `a` exactly; 3 when none does.
int chartExactDecimals(double a)
{
    // The tolerance absorbs binary rounding after scaling. For 0.25 the tries give 0.25, 2.5 and
    // 25; only the last is whole, so the answer is 2.
    for (int d = 0; d < 3; ++d) {
        const double scale = std::pow(10.0, d);
        if (std::abs(std::round(a * scale) - a * scale) < 1e-6)
            return d;
    }
    return 3;
}

QString chartFixedText(double a, int decimals)
{
    return QString::number(a, 'f', decimals);
}

// The compact form: K and M above a thousand and a million, `scaledDecimals` choosing the
// decimals of the number before the suffix, `plainDecimals` those of a number under a thousand.
QString chartCompactText(double v, const std::function<int(double)>& scaledDecimals,
                         const std::function<int(double)>& plainDecimals)
{
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    const double magnitude = std::abs(v);
    const QString sign = v < 0 ? QStringLiteral("-") : QString();
    if (magnitude >= 1'000'000)
        return sign + chartFixedText(magnitude / 1'000'000, scaledDecimals(magnitude / 1'000'000)) + QLatin1Char('M');
    if (magnitude >= 1000)
        return sign + chartFixedText(magnitude / 1000, scaledDecimals(magnitude / 1000)) + QLatin1Char('K');
    const QString text = chartFixedText(magnitude, plainDecimals(magnitude));
    // A small negative such as -0.3 rounds to "0" without decimals, and the sign is dropped so
    // that it never reads "-0".
    return text == QLatin1String("0") ? text : sign + text;
}

} // namespace qd_chart_theme_detail

using namespace qd_chart_theme_detail;

const std::array<QColor, 8>& QdChartTheme::palette()
{
    // The order matters: entry 4 is the default accent, and colorAt hands colours out by position,
    // so moving an entry recolours existing charts.
    static const std::array<QColor, 8> colours{QColor::fromRgb(0x0891B2), QColor::fromRgb(0xF97316), QColor::fromRgb(0x059669),
                                               QColor::fromRgb(0x7C3AED), QColor::fromRgb(0x4F46E5), QColor::fromRgb(0xDC2626),
                                               QColor::fromRgb(0xD97706), QColor::fromRgb(0x64748B)};
    return colours;
}

QColor QdChartTheme::defaultAccent()
{
    return palette()[4];
}

QColor QdChartTheme::cardBorder()
{
    return AppColors::instance().borderStrong;
}

QColor QdChartTheme::textMuted()
{
    return AppColors::instance().shade600;
}

QColor QdChartTheme::textStrong()
{
    return AppColors::instance().shade950;
}

QColor QdChartTheme::tooltipBackground()
{
    return colourAtOpacity(resolveColor(QColor::fromRgb(0x334155), QColor::fromRgb(0x0F172A)), 0.96);
}

QColor QdChartTheme::cardSurface()
{
    return AppColors::instance().cardSurface;
}

QColor QdChartTheme::softSurface()
{
    return AppColors::instance().shade100;
}

QColor QdChartTheme::colorAt(int index)
{
    const int n = int(palette().size());
    // In C++ the remainder keeps the sign of the index: -1 % 8 is -1, adding 8 gives 7, and the
    // second remainder brings 8 or more back into range.
    return palette()[std::size_t(((index % n) + n) % n)];
}

QColor QdChartTheme::accentSoft(const QColor& c)
{
    QColor soft = c.toRgb();
    soft.setAlpha(28);
    return soft;
}

double QdChartTheme::luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * chartLuminanceChannel(rgb.red()) + 0.7152 * chartLuminanceChannel(rgb.green())
        + 0.0722 * chartLuminanceChannel(rgb.blue());
}

QColor QdChartTheme::lerp(const QColor& a, const QColor& b, double t)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    // Opacity is mixed like the other channels, so shading a translucent colour also makes it
    // denser: 0.5 moved 0.1 of the way toward opaque black becomes 0.55.
    auto mix = [t](float from, float to) { return from + (to - from) * float(t); };
    return QColor::fromRgbF(mix(x.redF(), y.redF()), mix(x.greenF(), y.greenF()), mix(x.blueF(), y.blueF()),
                            mix(x.alphaF(), y.alphaF()));
}

QColor QdChartTheme::enhanceSeriesColor(const QColor& c, const QColor& blend)
{
    // Luminance decides, not lack of colour, so pure yellow (about 0.93) is tinted too. White with
    // the default accent becomes about (216, 214, 249).
    return luminance(c) > 0.82 ? lerp(c, blend, 0.22) : c;
}

QColor QdChartTheme::enhancePieColor(const QColor& c, const QColor& accent)
{
    return luminance(c) > 0.82 ? lerp(c, accent, 0.28) : c;
}

QLinearGradient QdChartTheme::barRodGradient(const QColor& c, const QColor& blend)
{
    const QColor e = enhanceSeriesColor(c, blend);
    // y grows downward in the box, so starting at 1 puts stop 0, the darker end, at the foot of
    // the bar.
    QLinearGradient gradient(0.5, 1, 0.5, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, lerp(e, Qt::black, 0.1));
    gradient.setColorAt(1, lerp(e, Qt::white, 0.18));
    return gradient;
}

QLinearGradient QdChartTheme::lineAreaGradient(const QColor& c)
{
    // No blend colour is taken here, so near-white lines always fade from a tint of the default
    // accent.
    const QColor e = enhanceSeriesColor(c);
    QLinearGradient gradient(0.5, 0, 0.5, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, colourAtOpacity(e, 0.34));
    gradient.setColorAt(1, colourAtOpacity(e, 0.02));
    return gradient;
}

double qdNiceAxisMax(double x)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 1.
    if (!(x > 0) || !std::isfinite(x))
        return 1;
    const double h = x * 1.08;
    // Splits h into f times a power of ten. For x = 100, h is 108, e is 2 and f is 1.08, so the
    // factor is 2 and the top 200. If the logarithm of an exact power falls just short, f comes
    // out near 10 and the factor 10 still gives the same top.
    const int e = int(std::floor(std::log(h) / std::log(10.0)));
    const double f = e >= 0 ? h / std::pow(10.0, e) : h * std::pow(10.0, -e);
    double factor = 10;
    for (const double step : {1.0, 2.0, 2.5, 5.0}) {
        if (f <= step) {
            factor = step;
            break;
        }
    }
    // Dividing by a whole power of ten keeps 0.5 and 0.25 exact where multiplying by 0.1 would not.
    return e >= 0 ? factor * std::pow(10.0, e) : factor / std::pow(10.0, -e);
}

namespace {

// True when formatChartAxisValue's text reads back as v itself (25, 1.5K; not 2.5 as "3").
bool chartAxisValueIsExact(double v)
{
    const QString text = formatChartAxisValue(v);
    double scale = 1;
    QStringView number(text);
    if (text.endsWith(QLatin1Char('K')))
        scale = 1000;
    else if (text.endsWith(QLatin1Char('M')))
        scale = 1'000'000;
    if (scale != 1)
        number.chop(1);
    bool read = false;
    const double back = number.toDouble(&read) * scale;
    return read && std::abs(back - v) <= 1e-9 * std::max(1.0, std::abs(v));
}

} // namespace

double qdChartYInterval(double maxY)
{
    if (!(maxY > 0))
        return 1;
    // A small top is its own step: an axis up to 0.25 is labelled at 0 and 0.25 only.
    if (maxY <= 1)
        return maxY;
    // The top itself may go unlabelled here: up to 2.5 the labels are 0, 1 and 2.
    if (maxY <= 5)
        return 1;
    // Quarters of the top where the compact text writes each of them exactly (25, 250, 2.5K);
    // otherwise fifths (2, 4, 6 rather than 2.5 shown as "3"), halves, or the top alone. A label
    // then always reads its line's value, and the axis keeps the compact K/M texts.
    for (const int parts : {4, 5, 2}) {
        // For a top of 10, quarters fail because 2.5 does not survive the compact text, and fifths
        // give 2. For 200, quarters pass at once with 50.
        const double step = maxY / parts;
        bool exact = true;
        for (int k = 1; k <= parts && exact; ++k)
            exact = chartAxisValueIsExact(k * step);
        if (exact)
            return step;
    }
    return maxY;
}

std::vector<double> qdChartYTicks(double minY, double maxY, double interval)
{
    std::vector<double> ticks;
    if (!(interval > 0) || !(maxY >= minY))
        return ticks;
    // Positions are whole multiples of the step counted from the bottom, so rounding never drifts.
    const long long first = std::llround(std::ceil(minY / interval - 1e-9));
    // k counts steps from 0, not from minY, so 0 gets a tick whenever the range spans it: from -30
    // to 100 by 25 the ticks run -25, 0, 25 up to 100.
    for (long long k = first;; ++k) {
        const double y = double(k) * interval;
        // The slack keeps the top tick when the product lands a hair above it, as 3 * 0.1 does
        // against 0.3.
        if (y > maxY + 1e-9 * std::max(1.0, std::abs(maxY)))
            break;
        ticks.push_back(y);
    }
    return ticks;
}

double qdChartLeftReservedSize(double maxY)
{
    std::vector<double> positions{0, maxY};
    const double t = qdChartYInterval(maxY);
    if (t > 0 && maxY > 0) {
        // Stops a hundredth of a step short of the top, which is already in the list, so rounding
        // cannot add it twice.
        for (int k = 1; k * t < maxY - 0.01 * t; ++k)
            positions.push_back(k * t);
    }
    return qdChartLeftReservedSizeFor(positions);
}

double qdChartLeftReservedSizeFor(const std::vector<double>& positions)
{
    const QFontMetricsF metrics(TextStyle{.color = {}, .weight = 400, .size = 11}.font());
    double widest = 0;
    for (const double y : positions)
        widest = std::max(widest, metrics.horizontalAdvance(formatChartAxisTick(y)));
    // Texts up to 26 wide get the minimum of 52; beyond 58 the reserve stays at 84 however long
    // the label is.
    return std::clamp(widest + 26, 52.0, 84.0);
}

// The decimal rule sees the number before the suffix, so 1000 reads "1.0K" and 15000 "15K". Below
// 1000 fractions are rounded away.
QString formatChartAxisValue(double v)
{
    return chartCompactText(
        v, [](double a) { return a >= 10 ? 0 : 1; }, [](double) { return 0; });
}

// 12500 would lose its half in the compact form, so it falls back to exact decimals and reads
// "12.5K".
QString formatChartAxisTick(double v)
{
    // An axis whose top is 1 or less steps in fractions the compact text would round to 0 or 1.
    return chartAxisValueIsExact(v) ? formatChartAxisValue(v) : chartCompactText(v, chartExactDecimals, chartExactDecimals);
}

QString qdFormatTooltipValue(bool isCurrency, double value)
{
    const bool finite = std::isfinite(value);
    const bool whole = finite && value == std::round(value);
    if (isCurrency) {
        if (!finite)
            return kChartCurrencyPrefix + QStringLiteral("0");
        return kChartCurrencyPrefix + QString::number(value, 'f', whole ? 0 : 2);
    }
    if (!finite)
        return QStringLiteral("0");
    // Money has already returned above and is written out in full; only plain numbers are
    // shortened.
    if (std::abs(value) >= 1000)
        return formatChartAxisValue(value);
    return QString::number(value, 'f', whole ? 0 : 1);
}

std::vector<int> qdPieDisplayPercents(const std::vector<double>& values)
{
    std::vector<int> wholes(values.size(), 0);
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    // Without a positive total there is nothing to share out, and every entry stays 0; this also
    // avoids dividing by zero.
    if (values.empty() || !(total > 0))
        return wholes;
    std::vector<double> remainders(values.size());
    int sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double raw = values[i] / total * 100;
        wholes[i] = int(std::floor(raw));
        remainders[i] = raw - wholes[i];
        sum += wholes[i];
    }
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort gives equal remainders to the earlier entry first. Three equal values floor
    // to 33 each, 99 in all, and the first becomes 34.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    // Each floor loses less than 1, so for values that are not negative the shortfall is smaller
    // than their count and one pass suffices.
    for (const std::size_t i : order) {
        if (sum >= 100)
            break;
        ++wholes[i];
        ++sum;
    }
    return wholes;
}

std::vector<QdChartSlice> qdChartSlicesFromMap(const std::vector<std::pair<QString, double>>& entries,
                                               const std::function<QString(const QString&)>& labelForKey)
{
    std::vector<QdChartSlice> slices;
    slices.reserve(entries.size());
    // The size is read before the push, so it is the entry's own position; the ninth entry starts
    // the palette again. Without labelForKey the key itself is the label.
    for (const auto& [key, value] : entries)
        slices.push_back({labelForKey ? labelForKey(key) : key, value, QdChartTheme::colorAt(int(slices.size()))});
    return slices;
}

QString qdFormatMonthLabel(const QString& s)
{
    // Cuts by position without checking the format, so the caller must pass text that starts with
    // a four-digit year and a separator.
    return s.size() < 7 ? s : s.mid(5);
}
