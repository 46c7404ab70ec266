/*
 * Keeps the country chosen in the intro and supplies the list it is chosen from. The list is built
 * once out of Qt's locale territories, cut down to real country codes, sorted by English name and
 * then shared by all callers. A search folds the query and the names in the same way and copies
 * out the matches, and a pick writes the flag and the name into two observable fields.
 */
#include "app/modules/intro/shared/controllers/app_intro_select_country_s2_controller.h"

#include "app/core/constants/routes.h"
#include "app/custom_widgets/fields/country_code_picker.h"
#include "framework/navigator.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>

#include <algorithm>

namespace {

// Two-letter codes Qt's territory list carries that name no country: unions, regions and
// codes reserved for other uses.
bool introIsCountryCode(const QString& code)
{
    static const QStringList notCountries = {QStringLiteral("AC"), QStringLiteral("CP"), QStringLiteral("DG"),
                                             QStringLiteral("EA"), QStringLiteral("EU"), QStringLiteral("EZ"),
                                             QStringLiteral("IC"), QStringLiteral("QO"), QStringLiteral("TA"),
                                             QStringLiteral("UN"), QStringLiteral("XA"), QStringLiteral("XB")};
    // The length test comes first so that at(0) and at(1) stay in range, and an empty code ends
    // here. isUpper() also accepts capitals outside ASCII, which the comparison with 'Z' turns
    // away.
    if (code.size() != 2 || !code.at(0).isUpper() || !code.at(1).isUpper() || code.at(0) > QLatin1Char('Z')
        || code.at(1) > QLatin1Char('Z'))
        return false;
    return !notCountries.contains(code);
}

// Lower case without accents, so that "Réunion" typed finds "Reunion" and the other way round.
QString introFolded(const QString& text)
{
    // Form D splits "é" into "e" and a combining accent, which the loop then drops: "Réunion"
    // becomes "reunion". A letter that has no such split, like "ø", stays as it is.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c.toCaseFolded());
    return folded;
}

} // namespace

AppIntroSelectCountryS2Controller::AppIntroSelectCountryS2Controller(fw::Navigator* navigator)
    : countryName(QStringLiteral("Pakistan")),
      countryFlag(kit::flagEmoji(QStringLiteral("PK"))),
      m_navigator(navigator)
{}

void AppIntroSelectCountryS2Controller::selectCountry(const IntroCountry& country)
{
    // The flag goes first, so whoever reacts to the new name already finds the flag that belongs
    // to it.
    countryFlag.set(country.flag);
    countryName.set(country.name);
}

void AppIntroSelectCountryS2Controller::continueToOnboarding()
{
    if (m_navigator)
        m_navigator->toNamed(Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2);
}

const std::vector<IntroCountry>& AppIntroSelectCountryS2Controller::worldCountries()
{
    // A local static: built on the first call, by one thread only, and alive until the program
    // ends, so the returned reference may be kept.
    static const std::vector<IntroCountry> countries = [] {
        std::vector<IntroCountry> list;
        // AnyTerritory stands for no particular territory, so the walk starts one after it;
        // LastTerritory itself is included.
        for (int t = int(QLocale::AnyTerritory) + 1; t <= int(QLocale::LastTerritory); ++t) {
            const auto territory = QLocale::Territory(t);
            const QString code = QLocale::territoryToCode(territory);
            if (!introIsCountryCode(code))
                continue;
            list.push_back({code, QLocale::territoryToString(territory), kit::flagEmoji(code)});
        }
        // Collation instead of plain code-unit order puts "Åland Islands" among the A names and
        // not after "Zimbabwe".
        QCollator collator{QLocale(QLocale::English)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(list.begin(), list.end(),
                  [&](const IntroCountry& a, const IntroCountry& b) { return collator.compare(a.name, b.name) < 0; });
        return list;
    }();
    return countries;
}

std::vector<IntroCountry> AppIntroSelectCountryS2Controller::searchCountries(const QString& query)
{
    // Trimmed before the empty test below, so a query of spaces alone also gives the full list.
    const QString wanted = introFolded(query.trimmed());
    std::vector<IntroCountry> found;
    for (const IntroCountry& country : worldCountries())
        if (wanted.isEmpty() || introFolded(country.name).contains(wanted))
            found.push_back(country);
    return found;
}
