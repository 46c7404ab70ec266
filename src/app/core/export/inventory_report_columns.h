// The stock report's tables that its screen and its files both show (the stock alerts, the top
// products by stock-in and the history), each column said once: the record's key, its header on
// screen and in the files, the kind of value it holds, its width on screen and its share of the
// PDF's width. The kind decides how each place writes the value: money in minor units is the
// figure as sent in the files and an amount in rupees on screen, a stock status is its label in
// the files and a pill on screen.
#pragma once

#include "app/base/json/json_read.h"
#include "app/core/export/xlsx_workbook.h"

#include <QtCore/QString>

#include <string>
#include <vector>

namespace inventory_columns {

enum class Kind {
    name,        // a product's name: "—" when missing, everywhere
    code,        // an event type: as sent in the files (empty when missing), "—" on screen
    moment,      // a date-time: as sent in the files, on the business's clock on screen
    count,       // a quantity: as sent in the files (a number cell in the workbook)
    minorAmount, // money in minor units: as sent in the files, in rupees on screen
    stockStatus, // "In Stock", "Low Stock" or "Out of Stock" in the files; a pill on screen
    vendor,      // empty in the CSV and the workbook and "—" in the PDF when missing
    lineCost,    // the line's cost in minor units when the record has one (0 included), else
                 // the unit price under `alsoKey` as sent (rupees on screen)
};

struct Column {
    QString name; // the screen's column
    std::string key;
    QString fileHeader;
    QString screenHeader;
    Kind kind = Kind::name;
    int screenWidth = 100;
    int pdfParts = 0; // 0: left out of the PDF
    std::string alsoKey = {};

    // Figures stand right-aligned in the PDF.
    bool numeric() const;
};

struct Table {
    std::string source; // the report's list the rows come from
    std::vector<Column> columns;
};

const Table& stockAlerts();
const Table& topProducts();
// The history; with the product column in all-products scope.
Table history(bool withProduct);

// A cell as the files write it: the CSV's text, the workbook's cell, the PDF's text.
struct FileCell {
    QString text;
    xlsx::Cell cell;
    QString pdfText;
};
FileCell fileCell(const Column& column, const jsonio::Object& record);

// "In Stock", "Low Stock", "Out of Stock" for the status codes (any case), another code as
// sent, "—" when missing.
QString stockStatusLabel(const jsonio::Value* value);

} // namespace inventory_columns
