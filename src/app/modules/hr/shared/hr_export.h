// The HR lists' exports: a workbook or a CSV of the rows a screen shows, named by the list's stem
// and the moment in milliseconds ("payroll_1766265600000.xlsx"), readable by the user alone
// (salaries, absences), in the folder given or the user's Downloads folder.
#pragma once

#include "app/core/export/export_bytes.h"
#include "app/core/export/export_guard.h"

#include <QtCore/QString>

#include <functional>
#include <initializer_list>
#include <utility>

namespace boost::json {
class object;
}

namespace hr_export {

report_export::ExportJob job(const QString& folder, const QString& stem, bool excel,
                             std::function<report_export::ExportBytes(bool excel)> write);
// The toast of the outcome: its success text, "Export failed. Please try again.", or nothing
// for a press dropped while another export ran.
void announce(const report_export::ExportOutcome& outcome);
// A row of texts under their keys, as the exports read them.
boost::json::object textRow(std::initializer_list<std::pair<const char*, QString>> cells);

} // namespace hr_export
