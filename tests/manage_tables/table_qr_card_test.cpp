// The printed QR card of a table: its link is printed as the letters a guest would type.
#include "app/modules/manage_tables/shared/views/table_qr_dialog.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"

#include "../export/pdf_text.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace table_qr_card_test {

TEST(TableQrCard, TheLinkIsPrintedLetterForLetterInTheProgramsFace)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (tools/deps installs poppler-utils)";
    applyAppTheme(false, false);
    // An "x" between two figures is where the theme's face would put a multiplication sign.
    for (const QString& slug : {QStringLiteral("MpnpddOm8x4mbVoB"), QStringLiteral("6x6nVPA0-t9Do8dg"),
                               QStringLiteral("ksy9x479O3HMW7IF"), QStringLiteral("abcDEF0123456789")}) {
        const QString link = QStringLiteral("https://order.example.com/t/") + slug;
        const testsupport::PdfText card = testsupport::readPdf(TableQrDialogs::tableQrPdf(QStringLiteral("Garden 1"), link));
        EXPECT_EQ(card.lines.join(u'|').toStdString(),
                  "Garden 1|" + link.toStdString() + "|Scan to see the menu and order at this table.");
    }
}

} // namespace table_qr_card_test
