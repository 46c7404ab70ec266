// 50,000 rows of an order list written by the export building blocks, each beside a bare
// anchor writing the same cells in the same iteration:
// - xlsx: xlsx::Workbook (checked calls, text cut, bytes read back) against libxlsxwriter called
//   directly on pre-encoded UTF-8 cells, file left on disk;
// - CSV: csv::encode (quoting and formula checks per cell) against the same quoting written the
//   plain way with QString and one regular expression, checked to give the same bytes.
// The counters report both times and their ratio.
#include "app/core/export/csv_encoder.h"
#include "app/core/export/xlsx_workbook.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 50000;

struct OrderLine {
    QString orderNo, customer, status, date, total, paid;
    int64_t items;
};

const std::vector<OrderLine>& orders()
{
    static const std::vector<OrderLine> lines = [] {
        static const QString statuses[] = {QStringLiteral("Pending"), QStringLiteral("Preparing"), QStringLiteral("Delivered")};
        std::vector<OrderLine> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            out.push_back({QStringLiteral("#%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                           QStringLiteral("Customer %1, Block %2").arg(i % 977).arg(i % 13), statuses[i % 3],
                           QStringLiteral("Mar %1, 2025").arg(1 + i % 28), QString::number(250 + (i * 97) % 4000),
                           QString::number((i * 31) % 4000), int64_t(1 + i % 9)});
        return out;
    }();
    return lines;
}

const QStringList kHeader{QStringLiteral("Order"), QStringLiteral("Customer"), QStringLiteral("Status"), QStringLiteral("Date"),
                          QStringLiteral("Items"), QStringLiteral("Total"),    QStringLiteral("Paid")};

template <typename Bare, typename Ours>
void compare(benchmark::State& state, Bare bare, Ours ours)
{
    qint64 bareTotal = 0;
    qint64 oursTotal = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bool bareOk = bare();
        const qint64 b = timer.nsecsElapsed();
        timer.restart();
        const bool oursOk = ours();
        const qint64 o = timer.nsecsElapsed();
        if (!bareOk || !oursOk) {
            state.SkipWithError("a writer failed");
            return;
        }
        bareTotal += b;
        oursTotal += o;
        state.SetIterationTime(double(o) / 1e9);
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = double(bareTotal) / n / 1e6;
    state.counters["ours_ms"] = double(oursTotal) / n / 1e6;
    state.counters["ratio"] = bareTotal > 0 ? double(oursTotal) / double(bareTotal) : 0.0;
}

void BM_ExportRowsXlsx50k(benchmark::State& state)
{
    const auto& lines = orders();
    // The anchor's cells, encoded once before timing.
    std::vector<std::array<std::string, 6>> encoded;
    encoded.reserve(lines.size());
    for (const auto& l : lines)
        encoded.push_back({l.orderNo.toStdString(), l.customer.toStdString(), l.status.toStdString(), l.date.toStdString(),
                           l.total.toStdString(), l.paid.toStdString()});
    std::vector<std::string> header;
    for (const QString& h : kHeader)
        header.push_back(h.toStdString());

    const auto bare = [&] {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("bare.xlsx")));
        lxw_workbook* book = workbook_new(path.constData());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Orders");
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        for (lxw_col_t c = 0; c < header.size(); ++c)
            worksheet_write_string(sheet, 0, c, header[c].c_str(), bold);
        for (size_t i = 0; i < encoded.size(); ++i) {
            const auto r = lxw_row_t(i + 1);
            const auto& e = encoded[i];
            worksheet_write_string(sheet, r, 0, e[0].c_str(), nullptr);
            worksheet_write_string(sheet, r, 1, e[1].c_str(), nullptr);
            worksheet_write_string(sheet, r, 2, e[2].c_str(), nullptr);
            worksheet_write_string(sheet, r, 3, e[3].c_str(), nullptr);
            worksheet_write_number(sheet, r, 4, double(lines[i].items), nullptr);
            worksheet_write_string(sheet, r, 5, e[4].c_str(), nullptr);
            worksheet_write_string(sheet, r, 6, e[5].c_str(), nullptr);
        }
        return workbook_close(book) == LXW_NO_ERROR;
    };
    const auto ours = [&] {
        xlsx::Workbook book;
        const auto sheet = book.addSheet(QStringLiteral("Orders"));
        xlsx::Row head(kHeader.begin(), kHeader.end());
        book.append(sheet, head, xlsx::Style::header);
        for (const auto& l : lines)
            book.append(sheet, {l.orderNo, l.customer, l.status, l.date, l.items, l.total, l.paid});
        const auto bytes = book.finish();
        benchmark::DoNotOptimize(bytes.bytes.data());
        return bytes.ok();
    };
    compare(state, bare, ours);
}

void BM_ExportRowsCsv50k(benchmark::State& state)
{
    const auto& lines = orders();
    csv::Rows rows;
    rows.reserve(lines.size() + 1);
    rows.push_back(kHeader);
    for (const auto& l : lines)
        rows.push_back({l.orderNo, l.customer, l.status, l.date, QString::number(l.items), l.total, l.paid});
    // A few cells of each kind the writer treats apart, so the check that both write the same bytes
    // covers formulas, the number forms left bare, inner quotes and outer blanks.
    rows.push_back({QStringLiteral("=SUM(A1:A9)"), QStringLiteral("say \"hi\", then"), QStringLiteral("+23.5%"),
                    QStringLiteral("-17"), QStringLiteral("-"), QStringLiteral(" padded "), QStringLiteral("+5")});

    // The anchor does the writer's work the plain way, as a careful hand-written encoder would: the
    // output reserved once, one scan of a cell for a comma, a quote or a line break (an outer
    // blank too), and a cell that a spreadsheet would read as a formula given a leading "'"
    // (the writer's own number forms, "-17", "2.5" and "+23.5%", stay bare), its quotes doubled
    // when quoted, the whole turned into UTF-8 at the end. A bare join would be a floor: the
    // customer column has commas, so it would write a different, broken file.
    const QRegularExpression plainNumber(QStringLiteral("^(-?[0-9]+([.][0-9]+)?|[-+]?[0-9]+([.][0-9]+)?%)$"));
    const auto bareBytes = [&] {
        qsizetype size = 0;
        for (const QStringList& row : rows)
            for (const QString& cell : row)
                size += cell.size() + 3;
        QString out;
        out.reserve(size + 2 * qsizetype(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            if (r)
                out += QLatin1String("\r\n");
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                if (c)
                    out += QLatin1Char(',');
                const QString& cell = rows[r][c];
                if (cell.isEmpty())
                    continue;
                const char16_t first = cell.front().unicode();
                const bool formula = first != 0 && first < 128 && std::strchr("=+-@\t\r", char(first)) != nullptr
                    && cell != QLatin1String("-") && !plainNumber.match(cell).hasMatch();
                const bool quote =
                    first == u' ' || cell.back() == QLatin1Char(' ') || std::any_of(cell.begin(), cell.end(), [](QChar ch) {
                        return ch == QLatin1Char(',') || ch == QLatin1Char('"') || ch == QLatin1Char('\n')
                            || ch == QLatin1Char('\r');
                    });
                if (quote)
                    out += QLatin1Char('"');
                if (formula)
                    out += QLatin1Char('\'');
                if (quote && cell.contains(QLatin1Char('"')))
                    out += QString(cell).replace(QLatin1Char('"'), QLatin1String("\"\""));
                else
                    out += cell;
                if (quote)
                    out += QLatin1Char('"');
            }
        }
        return out.toUtf8();
    };
    if (bareBytes() != csv::encode(rows)) {
        state.SkipWithError("the anchor and the writer wrote different files");
        return;
    }
    const auto bare = [&] {
        const QByteArray bytes = bareBytes();
        benchmark::DoNotOptimize(bytes.data());
        return !bytes.isEmpty();
    };
    const auto ours = [&] {
        const QByteArray bytes = csv::encode(rows);
        benchmark::DoNotOptimize(bytes.data());
        return !bytes.isEmpty();
    };
    compare(state, bare, ours);
}

} // namespace

BENCHMARK(BM_ExportRowsXlsx50k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_ExportRowsCsv50k)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
