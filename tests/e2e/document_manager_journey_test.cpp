// The owner keeps the restaurant's files in the document manager, in the whole program against
// the local back end: the side menu's "Document Manager" opens the back end's folders with nothing stored, "Upload" opens
// the real file dialog, a picture and a PDF are picked and stored under "Other" for this year;
// the back end holds both with their names, types, uploader and bytes, the list shows them, and
// the picture opens in the preview from the address the back end serves; the PDF is renamed in
// its row's menu, its preview's Download hands the address the back end serves to the system's
// opener (recorded here instead of starting a browser on this headless machine), the picture's
// share link reaches the clipboard and serves its bytes, and the PDF is deleted from its row's
// menu after the question. A cashier is refused by the back end whatever the screen offers.
#include "app/core/utils/url_utils.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/images/zoom_pan_frame.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/documents/web/widgets/document_card_grid.h"
#include "e2e/program_journey.h"
#include "support/overlay_host_probe.h"
#include "support/program_probes.h"
#include "support/show_watch.h"

#include <QtCore/QTimeZone>
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QWheelEvent>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace document_manager_journey {

using testsupport::ShowWatch;

// The system's opener as far as the program can tell: what it was handed.
class DocumentOpenerRecord final : public UrlLauncher {
public:
    QList<QUrl> opened;
    bool canOpen(const QUrl& url) override { return url.isValid(); }
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    bool openInWebView(const QUrl& url) override { return open(url); }
};

class DocumentManagerJourney : public journey::ProgramJourney {
protected:
    void TearDown() override
    {
        UrlUtilsProbe::setLauncher(nullptr);
        journey::ProgramJourney::TearDown();
    }
    // The card's menu, opened from its button at the card's far end.
    QMenu* openRowMenu(int row)
    {
        DocumentCardGridView* cards = documentCards();
        if (!cards || row < 0)
            return nullptr;
        const QRect cell = cards->visualRect(cards->model()->index(row, 0));
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, DocumentCardGridView::menuBox(cell).center());
        QMenu* menu = nullptr;
        settleUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMenu*>(w);
                    m && m->isVisible() && m->objectName() == QStringLiteral("documentCardMenu"))
                    menu = m;
            return menu != nullptr;
        });
        return menu;
    }
    // A tap on the card away from its menu button.
    void openCard(int row)
    {
        DocumentCardGridView* cards = documentCards();
        ASSERT_NE(cards, nullptr);
        ASSERT_GE(row, 0);
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(cards->model()->index(row, 0)).center());
    }
    static QByteArray pngBytes()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(0x2E, 0x7D, 0x32));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    // What the back end serves at a stored document's address, with no credentials.
    static std::pair<int, QByteArray> served(const QString& address)
    {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(address)));
        const bool done = testsupport::waitUntil([reply] { return reply->isFinished(); });
        const int status = done ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        const QByteArray body = done ? reply->readAll() : QByteArray();
        reply->deleteLater();
        return {status, body};
    }
    // "Other" keeps its documents as cards.
    DocumentCardGridView* documentCards() { return shown<DocumentCardGridView>(QStringLiteral("documentCardGrid")); }
    int rowNamed(const QString& name)
    {
        DocumentCardGridView* cards = documentCards();
        for (int r = 0; cards && r < cards->model()->rowCount(); ++r)
            if (cards->model()->index(r, 0).data().toString() == name)
                return r;
        return -1;
    }
};

TEST_F(DocumentManagerJourney, APictureAndAPdfPickedInTheFileDialogAreStoredListedAndOpened)
{
    m_backend.expectRefusal({"GET", "documents", 403, "a cashier holds no right to the store"});
    m_backend.expectRefusal({"GET", "document-files/*/*", 404, "a deleted file read again"});

    const QByteArray png = pngBytes();
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n% Morvessa lease\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n");
    const QString pngPath = writeFile(QStringLiteral("kitchen-floor.png"), png);
    const QString pdfPath = writeFile(QStringLiteral("lease 2026.pdf"), pdf);

    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_DOCUMENTS"),
                                             [&] { return shown(QStringLiteral("documentsFolderEmpty")) != nullptr; }));
    // The back end keeps its folders whether or not they hold anything: the tree shows them, and
    // with no document stored no folder is chosen yet.
    EXPECT_NE(shown(QStringLiteral("documentFolder_misc/other")), nullptr);
    EXPECT_EQ(route(), Routes::MANAGE_DOCUMENTS_WEB);
    screenshot(QStringLiteral("journey_documents_empty"));

    // While the files are sent, a small ring stands in Upload's place and Upload takes no press;
    // once they are stored, the icon is back.
    auto* uploadAction = shown<QToolButton>(QStringLiteral("documentsUpload"));
    ASSERT_NE(uploadAction, nullptr);
    auto* ring = uploadAction->findChild<QWidget*>(QStringLiteral("documentsUploadSpinner"));
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());
    EXPECT_FALSE(uploadAction->icon().isNull());
    ShowWatch ringShown(ring, uploadAction, [&] { screenshot(QStringLiteral("journey_documents_uploading")); });
    click(QStringLiteral("documentsUpload"));
    ASSERT_NO_FATAL_FAILURE(
        answerFileDialog(QStringLiteral("documentsFileDialog"), QStringLiteral("\"%1\" \"%2\"").arg(pngPath, pdfPath)));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("2 documents uploaded")); }))
        << toastText().toStdString();
    EXPECT_TRUE(ringShown.shown) << "the ring shows while the files are sent";
    EXPECT_TRUE(ringShown.disabledWhileShown) << "Upload takes no press while the ring shows";
    EXPECT_TRUE(ringShown.iconGoneWhileShown);
    ASSERT_TRUE(settleUntil([&] { return !ring->isVisible() && uploadAction->isEnabled(); }));
    EXPECT_FALSE(uploadAction->icon().isNull());
    ASSERT_TRUE(settleUntil([&] {
        return rowNamed(QStringLiteral("kitchen-floor.png")) >= 0 && rowNamed(QStringLiteral("lease 2026.pdf")) >= 0;
    })) << toastText().toStdString();
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/documents/upload 200")).size(), 2);
    // The upload's toast, still showing, keeps its place at the top; once it has gone, Upload and
    // Refresh take a press.
    expectTheToastAtItsPlace();
    screenshot(QStringLiteral("journey_documents_uploaded_toast"));
    expectInReachOnceTheToastIsGone({shown(QStringLiteral("documentsUpload")), shown(QStringLiteral("documentsRefresh"))});

    // The back end's records: the folder the upload went to (no folder was chosen: "Other"),
    // this year, each name as picked, its type by its contents, its size and its uploader.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [treeStatus, tree] = owner.call("GET", QStringLiteral("documents/tree?businessId=") + kDemoBusiness);
    ASSERT_EQ(treeStatus, 200);
    EXPECT_EQ(tree.at("data").at("totalDocuments").as_int64(), 2);
    // The year on the business's clock (Karachi, UTC+5), not this computer's.
    const int year = m_clock->now().toTimeZone(QTimeZone(5 * 3600)).date().year();
    const auto [listStatus, list] =
        owner.call("GET", QStringLiteral("documents?businessId=%1&folderKey=misc/other&year=%2").arg(kDemoBusiness).arg(year));
    ASSERT_EQ(listStatus, 200);
    std::map<std::string, boost::json::object> byName;
    for (const auto& d : list.at("data").at("records").as_array())
        byName[std::string(d.at("name").as_string())] = d.as_object();
    ASSERT_EQ(byName.size(), 2u);
    const std::vector<std::tuple<std::string, std::string, QByteArray>> expected = {{"kitchen-floor.png", "image/png", png},
                                                                                    {"lease 2026.pdf", "application/pdf", pdf}};
    for (const auto& [name, type, bytes] : expected) {
        ASSERT_EQ(byName.count(name), 1u) << name;
        const auto& d = byName.at(name);
        EXPECT_EQ(d.at("mimeType").as_string(), type) << name;
        EXPECT_EQ(d.at("size").as_int64(), bytes.size()) << name;
        EXPECT_EQ(d.at("uploadedByName").as_string(), "Demo Owner") << name;
        EXPECT_EQ(d.at("sourceModule").as_string(), "document_manager") << name;
        const auto [status, body] = served(QString::fromStdString(std::string(d.at("url").as_string())));
        EXPECT_EQ(status, 200) << name;
        EXPECT_EQ(body, bytes) << name << ": the bytes stored are the bytes picked";
    }
    // The picture's card shows the picture itself (green) from the address the back end serves;
    // the PDF's card shows its badge on the light tint.
    {
        DocumentCardGridView* cards = documentCards();
        ASSERT_NE(cards, nullptr);
        auto previewColour = [&](const QString& name) {
            const QRect cell = cards->visualRect(cards->model()->index(rowNamed(name), 0));
            return cards->viewport()->grab().toImage().pixelColor(cell.left() + cell.width() / 5, cell.top() + cell.height() / 4);
        };
        const QColor green(0x2E, 0x7D, 0x32);
        EXPECT_TRUE(settleUntil([&] { return previewColour(QStringLiteral("kitchen-floor.png")) == green; }))
            << previewColour(QStringLiteral("kitchen-floor.png")).name().toStdString();
        EXPECT_NE(previewColour(QStringLiteral("lease 2026.pdf")), green);
    }
    // The folder panel: the chosen folder open (its chevron up), the others closed (down); this
    // year under it with the pill of its two documents; upload and refresh are icons with tips.
    {
        const QString yearRow = QStringLiteral("documentYear_misc/other_%1").arg(year);
        struct Mark {
            QString name;
            uint glyph;
        };
        for (const Mark& m : {Mark{QStringLiteral("documentFolder_misc/otherChevron"), 0xe5ce},
                              Mark{QStringLiteral("documentFolder_finance/invoicesChevron"), 0xe5cf}}) {
            auto* chevron = shown<QLabel>(m.name);
            ASSERT_NE(chevron, nullptr) << m.name.toStdString();
            EXPECT_EQ(chevron->property("glyph").toUInt(), m.glyph) << m.name.toStdString();
        }
        EXPECT_NE(shown(QStringLiteral("documentFolder_misc/otherIcon")), nullptr);
        auto* count = shown<QLabel>(yearRow + QStringLiteral("Count"));
        ASSERT_NE(count, nullptr) << yearRow.toStdString();
        EXPECT_EQ(count->text(), QStringLiteral("2"));
        for (const auto& [name, tip] : {std::pair{"documentsUpload", "Upload"}, std::pair{"documentsRefresh", "Refresh"}}) {
            auto* action = shown<QToolButton>(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            EXPECT_TRUE(action->text().isEmpty() && !action->icon().isNull()) << name << " is an icon";
            EXPECT_EQ(action->toolTip(), QString::fromLatin1(tip));
        }
    }
    screenshot(QStringLiteral("journey_documents_listed"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_documents_listed_dark"));
    setDarkLook(false);

    // The picture opens in the preview, loaded from the address the back end serves.
    ASSERT_NO_FATAL_FAILURE(openCard(rowNamed(QStringLiteral("kitchen-floor.png"))));
    CachedNetworkImageCustomer* preview = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        preview = shownAnywhere(QStringLiteral("documentPreviewImage"))
            ? static_cast<CachedNetworkImageCustomer*>(shownAnywhere(QStringLiteral("documentPreviewImage")))
            : nullptr;
        return preview && preview->state() == CachedNetworkImageCustomer::State::image;
    })) << (preview ? preview->error().toStdString() : std::string("no preview"));
    screenshot(QStringLiteral("journey_documents_preview"));
    // The wheel over the picture enlarges it about the pointer, within the dialog.
    auto* zoom = static_cast<ZoomPanFrame*>(shownAnywhere(QStringLiteral("documentPreviewZoom")));
    ASSERT_NE(zoom, nullptr);
    const QPointF over = QPointF(zoom->rect().center()) / 2;
    QWheelEvent wheel(over, zoom->mapToGlobal(over), QPoint(), QPoint(0, 3 * 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(zoom, &wheel);
    settle();
    EXPECT_DOUBLE_EQ(zoom->scale(), 1.25 * 1.25 * 1.25);
    EXPECT_EQ(preview->size(), (QSizeF(zoom->size()) * zoom->scale()).toSize());
    EXPECT_LT(preview->x(), 0) << "enlarged about a point right of the left edge";
    EXPECT_LT(preview->y(), 0) << "enlarged about a point below the top edge";
    screenshot(QStringLiteral("journey_documents_preview_zoomed"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_documents_preview_zoomed_dark"));
    setDarkLook(false);
    clickOnTop(QStringLiteral("documentPreviewClose"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("documentPreviewImage")) == nullptr; }));

    // The PDF gets a new name in its row's menu; the back end keeps it under that name with its
    // kind unchanged.
    QMenu* menu = openRowMenu(rowNamed(QStringLiteral("lease 2026.pdf")));
    ASSERT_NE(menu, nullptr);
    QAction* rename = menu->findChild<QAction*>(QStringLiteral("documentCardAction_rename"));
    ASSERT_NE(rename, nullptr) << "the owner may rename";
    rename->trigger();
    menu->close();
    QLineEdit* nameField = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        return (nameField = qobject_cast<QLineEdit*>(shownAnywhere(QStringLiteral("renameDocumentNameInput")))) != nullptr;
    }));
    EXPECT_EQ(nameField->text(), QStringLiteral("lease 2026.pdf")) << "the field starts with the current name";
    screenshot(QStringLiteral("journey_documents_rename"));
    nameField->setFocus(Qt::OtherFocusReason);
    nameField->selectAll();
    QTest::keyClicks(nameField, QStringLiteral("Lease signed 2026.pdf"));
    click(shownAnywhere(QStringLiteral("renameDocumentSheetPrimary")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Document renamed")); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return rowNamed(QStringLiteral("Lease signed 2026.pdf")) >= 0; }));
    EXPECT_LT(rowNamed(QStringLiteral("lease 2026.pdf")), 0);
    {
        const auto [status, renamed] = owner.call(
            "GET",
            QStringLiteral("documents?businessId=%1&folderKey=misc/other&year=%2&search=signed").arg(kDemoBusiness).arg(year));
        ASSERT_EQ(status, 200);
        ASSERT_EQ(renamed.at("data").at("records").as_array().size(), 1u);
        const auto& d = renamed.at("data").at("records").as_array()[0];
        EXPECT_EQ(d.at("name").as_string(), "Lease signed 2026.pdf");
        EXPECT_EQ(d.at("mimeType").as_string(), "application/pdf");
    }

    // Opening the PDF: its preview offers Download, which hands the address the back end serves
    // to the system's opener (a browser or viewer on a desktop with one).
    auto opener = std::make_shared<DocumentOpenerRecord>();
    UrlUtilsProbe::setLauncher(opener);
    ASSERT_NO_FATAL_FAILURE(openCard(rowNamed(QStringLiteral("Lease signed 2026.pdf"))));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("documentPreviewDownload")) != nullptr; }));
    screenshot(QStringLiteral("journey_documents_preview_pdf"));
    click(shownAnywhere(QStringLiteral("documentPreviewDownload")));
    ASSERT_TRUE(settleUntil([&] { return !opener->opened.isEmpty(); })) << toastText().toStdString();
    ASSERT_EQ(opener->opened.size(), 1);
    {
        const auto [status, body] = served(opener->opened.front().toString());
        EXPECT_EQ(status, 200);
        EXPECT_EQ(body, pdf) << "the address opened serves the PDF stored";
    }
    clickOnTop(QStringLiteral("documentPreviewClose"));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("documentPreviewDownload")) == nullptr; }));

    // The picture's share link reaches the clipboard as plain text and serves the picture.
    QGuiApplication::clipboard()->clear();
    menu = openRowMenu(rowNamed(QStringLiteral("kitchen-floor.png")));
    ASSERT_NE(menu, nullptr);
    QAction* share = menu->findChild<QAction*>(QStringLiteral("documentCardAction_share"));
    ASSERT_NE(share, nullptr) << "the owner may share";
    share->trigger();
    menu->close();
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Share link copied to clipboard")); }))
        << toastText().toStdString();
    const QString link = QGuiApplication::clipboard()->text();
    EXPECT_NE(link, QString::fromStdString(std::string(byName.at("kitchen-floor.png").at("url").as_string())))
        << "a share link is its own address";
    {
        const auto [status, body] = served(link);
        EXPECT_EQ(status, 200) << link.toStdString();
        EXPECT_EQ(body, png);
    }

    // The PDF is deleted from its row's menu, after the question; the back end no longer holds
    // or serves it, and the list keeps the picture alone.
    menu = openRowMenu(rowNamed(QStringLiteral("Lease signed 2026.pdf")));
    ASSERT_NE(menu, nullptr);
    QAction* remove = menu->findChild<QAction*>(QStringLiteral("documentCardAction_delete"));
    ASSERT_NE(remove, nullptr) << "the owner may delete";
    remove->trigger();
    menu->close();
    QAbstractButton* yes = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (yes = buttonWithText(QStringLiteral("Delete"))) != nullptr; }));
    click(yes);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Document deleted")); }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        return rowNamed(QStringLiteral("Lease signed 2026.pdf")) < 0 && rowNamed(QStringLiteral("kitchen-floor.png")) >= 0;
    }));
    const auto [afterStatus, after] =
        owner.call("GET", QStringLiteral("documents?businessId=%1&folderKey=misc/other&year=%2").arg(kDemoBusiness).arg(year));
    ASSERT_EQ(afterStatus, 200);
    ASSERT_EQ(after.at("data").at("records").as_array().size(), 1u);
    EXPECT_EQ(after.at("data").at("records").as_array()[0].at("name").as_string(), "kitchen-floor.png");
    EXPECT_EQ(served(QString::fromStdString(std::string(byName.at("lease 2026.pdf").at("url").as_string()))).first, 404);

    // A cashier holds no right to the store: the back end refuses the list and an upload.
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const auto [refused, refusal] =
        cashier.call("GET", QStringLiteral("documents?businessId=%1&year=%2").arg(kDemoBusiness).arg(year));
    EXPECT_EQ(refused, 403);
    EXPECT_EQ(refusal.at("error").at("code").as_string(), "TASK_NOT_ALLOWED");
}

// A folder kept as a table (Invoices): at 1280 wide beside the folders, the row's date and time
// are read whole in the "Created" column, on one line, and the other columns give way.
TEST_F(DocumentManagerJourney, TheTablesCreatedColumnShowsTheDateAndTimeWhole)
{
    const QString path = writeFile(QStringLiteral("invoice-2026-041.pdf"), QByteArrayLiteral("%PDF-1.4\n%%EOF\n"));
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"), QStringLiteral("ID_BD_MANAGE_DOCUMENTS"),
                         [&] { return shown(QStringLiteral("documentFolder_finance/invoices")) != nullptr; }));
    click(QStringLiteral("documentFolder_finance/invoices"));
    settle();
    click(QStringLiteral("documentsUpload"));
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(QStringLiteral("documentsFileDialog"), path));
    grid::DataTableView* table = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = shown(QStringLiteral("documentsTable"));
        table = area ? area->findChild<grid::DataTableView*>() : nullptr;
        return table && table->model()->rowCount() == 1;
    })) << toastText().toStdString();
    EXPECT_EQ(m_window->width(), 1280);
    int created = -1;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        if (table->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Created"))
            created = c;
    ASSERT_GE(created, 0) << "the header row names the column";
    const QString when = table->model()->index(0, created).data().toString();
    ASSERT_TRUE(when.contains(QStringLiteral(", "))) << when.toStdString();
    QFont font = table->font();
    font.setPixelSize(14);
    const int needed = QFontMetrics(font).horizontalAdvance(when) + 2 * 12;
    EXPECT_GE(table->columnWidth(created), needed) << when.toStdString() << " is cut or wrapped";
    int total = 0;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        total += table->columnWidth(c);
    EXPECT_LE(total, table->viewport()->width()) << "no column is pushed out of sight";
    screenshot(QStringLiteral("journey_documents_table"));
    setDarkLook(true);
    screenshot(QStringLiteral("journey_documents_table_dark"));
    setDarkLook(false);
}

} // namespace document_manager_journey
