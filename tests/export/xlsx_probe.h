// Reads an xlsx file back with a real spreadsheet reader (openpyxl, run by the system's Python)
// and returns what it saw as JSON: the sheets in order, the sheet it opens on, and per sheet its
// merged ranges and every cell with its kind and style.
#pragma once

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <vector>
#include <QtCore/QString>

namespace testsupport {

inline constexpr char kXlsxProbe[] = R"PY(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": book.sheetnames, "active": book.active.title, "cells": {}, "merges": {}}
def rgb(c):
    return c.rgb if c is not None and isinstance(c.rgb, str) else None
for ws in book.worksheets:
    out["merges"][ws.title] = sorted(str(r) for r in ws.merged_cells.ranges)
    cells = []
    for row in ws.iter_rows():
        for c in row:
            if c.value is None:
                continue
            fill = c.fill.fgColor.rgb if c.fill is not None and c.fill.fill_type == "solid" else None
            cells.append({"ref": c.coordinate, "type": c.data_type, "value": c.value,
                          "bold": bool(c.font.b), "size": c.font.sz, "color": rgb(c.font.color), "fill": fill})
    out["cells"][ws.title] = cells
json.dump(out, sys.stdout)
)PY";

// The reader's view of the file, or a null value (and the reason in `error`) when it failed.
inline boost::json::value probeXlsx(const QString& path, QString* error = nullptr)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kXlsxProbe), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        if (error)
            *error = QString::fromUtf8(python.readAllStandardError());
        return nullptr;
    }
    return boost::json::parse(python.readAllStandardOutput().toStdString());
}

// The reader's view of a workbook's bytes, written to a temporary file first.
inline boost::json::value probeXlsxBytes(const QByteArray& bytes, QString* error = nullptr)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("cannot write ") + path;
        return nullptr;
    }
    file.close();
    return probeXlsx(path, error);
}

// The cell at `ref` of `sheet` in a probe's result, or null.
inline const boost::json::object* probedCell(const boost::json::value& probe, const char* sheet, const char* ref)
{
    for (const auto& cell : probe.at("cells").at(sheet).as_array())
        if (cell.at("ref").as_string() == ref)
            return &cell.as_object();
    return nullptr;
}

// One cell a test expects: where it is, its kind as the reader names it ("s" text, "n" number)
// and its value.
struct ExpectedCell {
    const char* sheet;
    const char* ref;
    const char* type;
    boost::json::value value;
};

inline void expectCells(const boost::json::value& probe, const std::vector<ExpectedCell>& cells)
{
    for (const ExpectedCell& cell : cells) {
        const auto* read = probedCell(probe, cell.sheet, cell.ref);
        if (!read) {
            ADD_FAILURE() << "no cell " << cell.sheet << " " << cell.ref;
            continue;
        }
        EXPECT_EQ(read->at("type"), cell.type) << cell.sheet << " " << cell.ref;
        EXPECT_EQ(read->at("value"), cell.value) << cell.sheet << " " << cell.ref;
    }
}

} // namespace testsupport
