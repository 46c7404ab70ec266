// The print copies of the bundled faces: the same glyphs without hinting, under their own family,
// and the screens' Noto Sans left as it was.
#include "app/core/printing/pdf_font_theme.h"
#include "app/core/printing/print_face.h"

#include <QtCore/QFile>
#include <QtGui/QFont>
#include <QtGui/QPainterPath>
#include <QtGui/QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace print_face_cases {
using printing::printFaceCopy;

namespace {

const QString kFamily = QStringLiteral("Noto Sans Print");

QByteArray bundled(const char* face)
{
    QFile file(QStringLiteral(":/assets/fonts/") + QLatin1String(face));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 be32(const QByteArray& data, qsizetype at)
{
    return quint32(quint8(data[at])) << 24 | quint32(quint8(data[at + 1])) << 16 | quint32(quint8(data[at + 2])) << 8
        | quint32(quint8(data[at + 3]));
}

quint16 be16(const QByteArray& data, qsizetype at)
{
    return quint16(quint8(data[at]) << 8 | quint8(data[at + 1]));
}

// Every glyph of a face with its instruction count, read from its glyph and index tables: simple
// glyphs carry the count after their contour ends, composites flag it on their components.
std::vector<int> instructionCounts(const QRawFont& font)
{
    const QByteArray head = font.fontTable("head");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    const QByteArray maxp = font.fontTable("maxp");
    const bool longOffsets = be16(head, 50) == 1;
    std::vector<int> counts;
    for (int g = 0; g < be16(maxp, 4); ++g) {
        const quint32 start = longOffsets ? be32(loca, 4 * g) : quint32(be16(loca, 2 * g)) * 2;
        const quint32 end = longOffsets ? be32(loca, 4 * g + 4) : quint32(be16(loca, 2 * g + 2)) * 2;
        if (end == start) {
            counts.push_back(0);
            continue;
        }
        const qint16 contours = qint16(be16(glyf, start));
        if (contours >= 0) {
            counts.push_back(be16(glyf, start + 10 + 2 * contours));
            continue;
        }
        qsizetype at = start + 10;
        quint16 flags = 0;
        bool flagged = false;
        do {
            flags = be16(glyf, at);
            flagged = flagged || (flags & 0x0100);
            at += 4 + ((flags & 0x0001) ? 4 : 2) + ((flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0);
        } while (flags & 0x0020);
        counts.push_back(flagged ? 1 : 0);
    }
    return counts;
}

} // namespace

// What prints must not change: each character's glyph has the same outline and advance in the
// copy as in the bundled face, composites (accented letters) among them, and no glyph keeps a
// hinting program.
TEST(PrintFace, EachBundledFaceCopiesWithTheSameOutlinesAndAdvancesAndNoHinting)
{
    const QString sample = QStringLiteral("AgQ%&0123456789 Rs.,:-+>()éÅñüçßœ€₹ŁşĞ«»…ΩЖя");
    for (const char* face : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf", "NotoSans-BoldItalic.ttf"}) {
        SCOPED_TRACE(face);
        const QByteArray original = bundled(face);
        ASSERT_FALSE(original.isEmpty());
        const QByteArray copy = printFaceCopy(original, kFamily);
        ASSERT_FALSE(copy.isEmpty());
        const QRawFont before(original, 1000, QFont::PreferNoHinting);
        const QRawFont after(copy, 1000, QFont::PreferNoHinting);
        ASSERT_TRUE(before.isValid());
        ASSERT_TRUE(after.isValid());
        EXPECT_EQ(before.familyName(), QStringLiteral("Noto Sans"));
        EXPECT_EQ(after.familyName(), kFamily);
        EXPECT_EQ(after.styleName(), before.styleName());
        EXPECT_EQ(after.weight(), before.weight());
        EXPECT_EQ(after.style(), before.style());

        const QList<quint32> glyphs = before.glyphIndexesForString(sample);
        ASSERT_EQ(after.glyphIndexesForString(sample), glyphs);
        const QList<QPointF> advances = before.advancesForGlyphIndexes(glyphs);
        EXPECT_EQ(after.advancesForGlyphIndexes(glyphs), advances);
        for (int i = 0; i < glyphs.size(); ++i) {
            SCOPED_TRACE(sample.mid(i, 1).toStdString());
            EXPECT_NE(glyphs[i], 0u) << "the face draws every sample character";
            EXPECT_EQ(after.pathForGlyph(glyphs[i]), before.pathForGlyph(glyphs[i]));
        }

        EXPECT_FALSE(before.fontTable("fpgm").isEmpty());
        EXPECT_TRUE(after.fontTable("fpgm").isEmpty());
        EXPECT_TRUE(after.fontTable("prep").isEmpty());
        const std::vector<int> originalCounts = instructionCounts(before);
        const std::vector<int> copyCounts = instructionCounts(after);
        ASSERT_EQ(copyCounts.size(), originalCounts.size());
        EXPECT_GT(std::count_if(originalCounts.begin(), originalCounts.end(), [](int n) { return n > 0; }), 100);
        EXPECT_EQ(std::count_if(copyCounts.begin(), copyCounts.end(), [](int n) { return n > 0; }), 0);
    }
}

// A face this cannot read whole gives no copy (the caller then prints with the face as it is)
// rather than a copy with glyphs missing or a read past the end.
TEST(PrintFace, AFaceThatDoesNotReadWholeGivesNoCopy)
{
    const QByteArray face = bundled("NotoSans-Regular.ttf");
    ASSERT_FALSE(face.isEmpty());
    QByteArray pastTheEnd = face;
    // The first table's length, grown past the end of the file.
    pastTheEnd[12 + 12] = char(0x7f);
    QByteArray cff = face;
    cff.replace(0, 4, "OTTO");
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"nothing", {}},
        {"a directory only", face.left(12)},
        {"cut in its middle", face.left(face.size() / 2)},
        {"a table past the end", pastTheEnd},
        {"CFF outlines", cff},
        {"not a font", QByteArray(4096, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(printFaceCopy(c.data, kFamily).isEmpty());
    }
}

// Registering the print copies leaves the screens' Noto Sans (the fallback behind Inter) on the
// hinted bundled face.
TEST(PrintFace, ThePrintFamilyIsItsOwnAndTheScreensNotoSansKeepsItsHinting)
{
    ASSERT_TRUE(printing::PdfFontTheme::load());
    const QFont print = printing::PdfFontTheme::font(printing::TextStyle{10});
    EXPECT_EQ(QRawFont::fromFont(print).familyName(), kFamily);
    EXPECT_TRUE(QRawFont::fromFont(print).fontTable("fpgm").isEmpty());
    for (bool bold : {false, true}) {
        QFont screen(QStringLiteral("Noto Sans"));
        screen.setBold(bold);
        const QRawFont raw = QRawFont::fromFont(screen);
        EXPECT_EQ(raw.familyName(), QStringLiteral("Noto Sans")) << bold;
        EXPECT_FALSE(raw.fontTable("fpgm").isEmpty()) << bold;
    }
}

} // namespace print_face_cases
