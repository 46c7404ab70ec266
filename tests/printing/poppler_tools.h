// Reads a PDF back with poppler's command-line tools (argument vectors, never a shell): what a
// printer or a reader would see, not what our own model says.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace popplertest {

struct PdfFile {
    QTemporaryDir dir;
    QString path;
    explicit PdfFile(const QByteArray& bytes)
    {
        path = dir.filePath(QStringLiteral("doc.pdf"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Page size:" of pdfinfo, in points, for one page (1-based).
inline QSizeF pageSize(const QString& path, int page = 1)
{
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), path});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("Page")) || !line.contains(QStringLiteral("size:")))
            continue;
        const QStringList words = line.mid(line.indexOf(QStringLiteral("size:")) + 5).simplified().split(QLatin1Char(' '));
        if (words.size() >= 3)
            return {words[0].toDouble(), words[2].toDouble()};
    }
    return {};
}

inline int pageCount(const QString& path)
{
    for (const QString& line : run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

inline QString infoField(const QString& path, const QString& field)
{
    for (const QString& line : run(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

struct FontRow {
    QString name;
    bool embedded = false;
};

// pdffonts' table: name first, then "emb" is the third of the last five columns.
inline std::vector<FontRow> fonts(const QString& path)
{
    std::vector<FontRow> rows;
    const QStringList lines = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList cols = lines[i].simplified().split(QLatin1Char(' '));
        if (cols.size() < 6)
            continue;
        rows.push_back({cols.first(), cols[cols.size() - 5] == QLatin1String("yes")});
    }
    return rows;
}

// The text of the pages in reading order (-layout keeps a row's cells on one line), lines trimmed
// and blanks collapsed, empty lines dropped.
inline QStringList textLines(const QString& path, int first = 0, int last = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << path << QStringLiteral("-");
    QStringList lines;
    for (const QString& line : run(QStringLiteral("pdftotext"), args).split(QLatin1Char('\n'))) {
        // The PDF keeps the font's ligatures ("ff" as one glyph); compare the letters they stand for.
        const QString simple = line.normalized(QString::NormalizationForm_KC).simplified();
        if (!simple.isEmpty() && simple != QStringLiteral("\f"))
            lines.append(simple);
    }
    return lines;
}

// The first page as pdftoppm draws it in grey at `dpi`: the bytes of a PGM picture.
inline QByteArray renderedPage(const QString& path, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-singlefile"), path, prefix});
    QFile file(prefix + QStringLiteral(".pgm"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace popplertest
