// The report palette: the colours of report tables, zebra rows, borders, key-figure accents and
// period chips. Each getter reads the theme's dark flag when it is called, so a report drawn
// after a change of look takes the new colours without being told.
#pragma once

#include <QtGui/QColor>

#include <array>

class ReportTheme {
public:
    static QColor tableRowOdd();
    // Also the background of the report's cards and sections.
    static QColor tableRowEven();
    // Also the border of the report's cards and sections, and of the summary strip.
    static QColor tableBorder();
    // The dark slate in the light look and the light slate in the dark one: the reverse of
    // tableBorder. Also the colour of captions.
    static QColor tableOuterBorder();
    static QColor captionText() { return tableOuterBorder(); }
    static QColor tableCellText();
    static QColor tableHeaderBg();
    // The muted panel behind the one-line summary strip.
    static QColor summaryStripBg();

    // The same in both looks; the first is the program's primary colour.
    static std::array<QColor, 8> kpiAccentColors();
    static std::array<QColor, 5> dateChipColors();
    // The accent of the item at `index` of a row of cards, taken in turn.
    static QColor kpiAccentAt(int index);

    // Zebra rows: the odd colour at an odd index, the even colour at an even one (0 is even).
    static QColor tableRowColor(int index);
};
