// The end-of-day report's figures, each described once: the files' label, its kind, how it is
// read from the day, and where the report screen shows it under which text. The screen speaks
// shorter than the files ("Cash" where the files say "Cash sales", "Opening" for "Opening
// balance"), so a figure carries both texts; the CSV, workbook and PDF rows and the screen's
// tables are all drawn from this one list, and a figure is never written out twice.
#pragma once

#include "app/base/decimal.h"
#include "app/models/business_day.h"

#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

namespace eod_report {

enum class FigureKind { text, count, money };

// The parts of the report screen that show figures.
enum class ScreenPlace {
    orderFigures,   // the three large figures over the orders table
    orderTable,     // the orders table ("Count")
    paymentMethods, // the payment methods table ("Amount")
    paymentsTotal,  // its footer row
    adjustments,    // the adjustments table ("Amount")
    drawer,         // the three cash drawer highlights
    costs,          // the cost rows
};

// Where the screen shows a figure and under which text; `order` places it among the figures of
// that place (ties keep the files' order).
struct ScreenSpot {
    ScreenPlace place;
    QString label;
    int order = 0;
    bool emphasised = false;
};

struct Figure {
    std::string key; // the summary's key it reads ("cashSales"); "businessDate" for the date
    QString fileLabel;
    FigureKind kind = FigureKind::money;
    std::function<Decimal(const BusinessDay&)> number; // count and money
    std::function<QString(const BusinessDay&)> text;   // text
    std::vector<ScreenSpot> screen;
};

// The 24 figures in the files' order, labels looked up now (call on the UI thread).
std::vector<Figure> figures();

// The figure as the files write it: money with two decimals and no currency, counts whole or
// with one decimal, texts as stored.
QString fileValue(const Figure& figure, const BusinessDay& day);

// One line of a screen place: the screen's text and the figure's value.
struct ScreenLine {
    std::string key;
    QString label;
    FigureKind kind = FigureKind::money;
    Decimal value;
    bool emphasised = false;
};
std::vector<ScreenLine> screenLines(ScreenPlace place, const BusinessDay& day);

} // namespace eod_report
