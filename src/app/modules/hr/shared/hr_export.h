// The HR lists' exports: a workbook or a CSV of the rows a screen shows, named by the list's stem
// and the moment in milliseconds ("payroll_1766265600000.xlsx"), readable by the user alone
// (salaries, absences), in the folder given or the user's Downloads folder.
#pragma once

#include "app/core/export/export_bytes.h"
#include "app/core/export/report_files.h"
#include "framework/life_token.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

namespace hr_export {

// The workbook or the CSV of one list: the business's name, the rows, the day.
using ListWriter = report_export::ExportBytes (*)(const QString& businessName, const std::vector<boost::json::object>& rows,
                                                  const QDate& today);

struct ListFiles {
    QString stem; // the start of the file's name: "payroll_"
    ListWriter excel = nullptr;
    ListWriter csv = nullptr;
    QString saved; // the toast of a saved file
};

// Writes `rows` (the rows the list shows, each as the export reads it) as the workbook or the
// CSV, headed by `businessName` ("Business" when it has none) and today, under `guard`, then
// shows the outcome's toast unless the screen behind `life` has closed.
QCoro::Task<void> exportRows(report_export::ExportGuard& guard, fw::LifeToken life, const QString& folder,
                             const QString& businessName, std::vector<boost::json::object> rows, bool excel, ListFiles files);
// A row of texts under their keys, as the exports read them.
boost::json::object textRow(std::initializer_list<std::pair<const char*, QString>> cells);
// Each record, in order, as the export reads it.
template <typename Record, typename ToRow>
std::vector<boost::json::object> rowsOf(const std::vector<Record>& records, ToRow toRow)
{
    std::vector<boost::json::object> rows;
    rows.reserve(records.size());
    for (const Record& record : records)
        rows.push_back(toRow(record));
    return rows;
}

} // namespace hr_export
