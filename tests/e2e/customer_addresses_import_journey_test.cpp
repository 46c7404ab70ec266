// The owner keeps a customer's delivery addresses in the customer form of the whole program over
// the local back end, through the receiver's address form in the customer records' mode (label
// chips, the map pick, the point typed by hand only with what can form one): a new
// customer's addresses wait until the customer is saved and are then created for it, an address
// the back end refuses stays in the form to be mended and sent with the next Save, and a saved
// customer's address, picked on the map, is saved at once with the place's address, City,
// country and point. The import reads a workbook:
// the example workbook the screen saves to Downloads, chosen in the real file dialog, reaches the
// back end as its three customers; a workbook without the sheet the import reads is refused.
#include "app/core/constants/routes.h"
#include "e2e/customers_journey.h"
#include "e2e/place_search_clicks.h"
#include "support/local_backend.h"
#include "support/table_rows.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace customer_addresses_import_journey_test {

using namespace std::chrono_literals;

const QString kBiz = QStringLiteral("biz-demo-001");

class CustomerAddressesImportJourney : public journey::CustomersJourney {
protected:
    // The contrast ratio (WCAG) of a button's most distinct pixel against the ground its holder
    // paints just left of it: the text's ink against what it is read on; 1 when not shown.
    double textContrast(const QString& name)
    {
        QWidget* button = shown(name);
        if (!button || !button->parentWidget())
            return 1.0;
        const QImage holder = button->parentWidget()->grab().toImage();
        const double ratio = holder.width() / double(button->parentWidget()->width());
        const QRect at = QRectF(QPointF(button->geometry().topLeft()) * ratio, QSizeF(button->size()) * ratio).toRect();
        const QColor ground = holder.pixelColor(std::max(0, at.left() - 2), at.center().y());
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const double g = luminance(ground);
        double best = 1.0;
        // Inside the border: the text and the button's own fill.
        for (int y = at.top() + at.height() / 4; y < at.bottom() - at.height() / 4; ++y)
            for (int x = at.left() + 4; x < at.right() - 4; ++x) {
                const double l = luminance(holder.pixelColor(x, y));
                best = std::max(best, (std::max(l, g) + 0.05) / (std::min(l, g) + 0.05));
            }
        return best;
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CustomersJourney::SetUp());
        // The example file goes to a Downloads folder of the test's own.
        QStandardPaths::setTestModeEnabled(true);
    }
    void TearDown() override
    {
        CustomersJourney::TearDown();
        QStandardPaths::setTestModeEnabled(false);
    }
};

TEST_F(CustomerAddressesImportJourney, ANewCustomersAddressesWaitForSaveAndAreThenCreatedForIt)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressNone")) != nullptr; }));

    // No address before the name and phone an address needs.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressAdd")) != nullptr; }));
    click(shown(QStringLiteral("customerAddressAdd")));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("Name and phone number are required before adding a shipping address."));
    })) << toastText().toStdString();
    EXPECT_EQ(find(QStringLiteral("receiverAddressTextInput")), nullptr) << "the address form did not open";

    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Hina Baig"));
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("3005550031"));
    // The receiver's address form in the customer records' mode: the contact is the customer's,
    // shown and not asked; the label is a chip.
    const auto openAddressForm = [&] {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressAdd")) != nullptr; }));
        click(shown(QStringLiteral("customerAddressAdd")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressTextInput")) != nullptr; }))
            << toastText().toStdString();
        EXPECT_EQ(shown(QStringLiteral("receiverAddressNameInput")), nullptr) << "the name is the customer's";
        EXPECT_EQ(labelText(QStringLiteral("receiverContactName")), QStringLiteral("Hina Baig"));
        EXPECT_EQ(labelText(QStringLiteral("receiverContactPhone")), QStringLiteral("+923005550031"));
        EXPECT_EQ(shown(QStringLiteral("receiverAddressTabBar")), nullptr) << "no saved addresses offered here";
    };
    const auto addAddress = [&](const QString& label, const QString& text, const QString& lat, const QString& lng) {
        ASSERT_NO_FATAL_FAILURE(openAddressForm());
        click(QStringLiteral("receiverAddressLabel_") + label);
        ASSERT_TRUE(e2e::typeIntoEditor([this] { settle(); }, QStringLiteral("receiverAddressTextInput"), text));
        typeInto(QStringLiteral("receiverAddressLatitudeInput"), lat);
        typeInto(QStringLiteral("receiverAddressLongitudeInput"), lng);
        click(QStringLiteral("receiverAddressSave"));
        ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("receiverAddressTextInput")) == nullptr; }))
            << toastText().toStdString();
    };
    addAddress(QStringLiteral("home"), QStringLiteral("House 9, Street 3"), QStringLiteral("33.7296"), QStringLiteral("73.0553"));
    // A point off the globe is refused in the form, which stays open; what cannot form a
    // coordinate does not even get in.
    ASSERT_NO_FATAL_FAILURE(openAddressForm());
    screenshot(QStringLiteral("journey_customer_address_form"));
    ASSERT_TRUE(e2e::typeIntoEditor([this] { settle(); }, QStringLiteral("receiverAddressTextInput"),
                                    QStringLiteral("Office 2, Blue Area")));
    typeInto(QStringLiteral("receiverAddressLatitudeInput"), QStringLiteral("1a3x3.7.,"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("receiverAddressLatitudeInput"))->text(), QStringLiteral("133.7"))
        << "only what can form a coordinate is kept as it is typed";
    typeInto(QStringLiteral("receiverAddressLongitudeInput"), QStringLiteral("73.06"));
    click(QStringLiteral("receiverAddressSave"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Enter a valid latitude between -90 and 90.")); }))
        << toastText().toStdString();
    ASSERT_NE(shown(QStringLiteral("receiverAddressTextInput")), nullptr);
    click(QStringLiteral("receiverAddressLabel_work"));
    typeInto(QStringLiteral("receiverAddressLatitudeInput"), QStringLiteral("33.71"));
    click(QStringLiteral("receiverAddressSave"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddress_1")) != nullptr; })) << toastText().toStdString();

    // The first one mended before Save: it keeps its place.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressUpdate_0")) != nullptr; }));
    click(shown(QStringLiteral("customerAddressUpdate_0")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressTextInput")) != nullptr; }));
    EXPECT_EQ(e2e::editorText(QStringLiteral("receiverAddressTextInput")), QStringLiteral("House 9, Street 3"));
    ASSERT_TRUE(e2e::typeIntoEditor([this] { settle(); }, QStringLiteral("receiverAddressTextInput"),
                                    QStringLiteral("House 10, Street 3")));
    click(QStringLiteral("receiverAddressSave"));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("customerAddress_0")).contains(QStringLiteral("House 10")); }))
        << labelText(QStringLiteral("customerAddress_0")).toStdString();
    EXPECT_TRUE(labelText(QStringLiteral("customerAddress_1")).contains(QStringLiteral("Office 2, Blue Area")));
    EXPECT_TRUE(labelText(QStringLiteral("customerAddress_0")).contains(QStringLiteral("+923005550031")))
        << "the contact is the customer's";
    EXPECT_NE(find(QStringLiteral("customerAddressPendingNote")), nullptr);
    screenshot(QStringLiteral("journey_customer_addresses_pending"));
    setDark(true);
    screenshot(QStringLiteral("journey_customer_addresses_pending_dark"));
    // The address buttons read in the dark look: their text stands out from the card under them.
    for (const char* name : {"customerAddressAdd", "customerAddressUpdate_0", "customerAddressUpdate_1"})
        EXPECT_GE(textContrast(QString::fromLatin1(name)), 4.5) << name;
    setDark(false);
    EXPECT_FALSE(backendSaw(QStringLiteral("REQ POST /api/v1/shipping-addresses"))) << "nothing is sent before Save";

    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers 200")); }))
        << toastText().toStdString();
    const auto found = recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550031"));
    ASSERT_EQ(found.as_array().size(), 1u);
    const QString hina = QString::fromStdString(std::string(found.as_array()[0].at("id").as_string()));
    ASSERT_TRUE(settleUntil([&] {
        return m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/shipping-addresses 200")).size() == 2;
    })) << toastText().toStdString();
    const auto saved = recorded(QStringLiteral("shipping-addresses?linkedWithId=") + hina).at("ShippingAddresses");
    ASSERT_EQ(saved.as_array().size(), 2u);
    std::map<std::string, const boost::json::object*> byLabel;
    for (const auto& a : saved.as_array())
        byLabel[std::string(a.at("label").as_string())] = &a.as_object();
    ASSERT_EQ(byLabel.size(), 2u);
    EXPECT_EQ(byLabel["Home"]->at("address").as_string(), "House 10, Street 3");
    EXPECT_EQ(byLabel["Home"]->at("latitude").as_string(), "33.7296");
    EXPECT_EQ(byLabel["Work"]->at("address").as_string(), "Office 2, Blue Area");
    for (const auto& [label, a] : byLabel) {
        EXPECT_EQ(a->at("fullName").as_string(), "Hina Baig") << label;
        EXPECT_EQ(a->at("contactNo").as_string(), "+923005550031") << label;
        EXPECT_EQ(a->at("linkedWithId").as_string(), hina.toStdString()) << label;
    }

    // Opened again: her addresses come from the server, and a new one is saved at once.
    ASSERT_TRUE(settleUntil([&] { return customerRow(QStringLiteral("Hina Baig")) >= 0; }));
    ASSERT_NO_FATAL_FAILURE(clickCustomerRow(QStringLiteral("Hina Baig")));
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("customerAddress_1")) && !shown(QStringLiteral("customerAddressLoading"));
    })) << toastText().toStdString();
    EXPECT_EQ(find(QStringLiteral("customerAddressPendingNote")), nullptr);
    // This one picked on the map, under a label of the owner's own.
    ASSERT_NO_FATAL_FAILURE(openAddressForm());
    click(QStringLiteral("receiverAddressLabel_other"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressCustomLabelInput")) != nullptr; }));
    typeInto(QStringLiteral("receiverAddressCustomLabelInput"), QStringLiteral("Shop"));
    ASSERT_EQ(e2e::pickInDesktopAddressPicker([this] { settle(); }, QStringLiteral("receiverAddressPickOnMap"),
                                              QStringLiteral("G-9"), QStringLiteral("G-9 Markaz, Islamabad")),
              "")
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] {
        return find<QLineEdit>(QStringLiteral("receiverAddressLatitudeInput"))->text() == QLatin1String("33.6917");
    }));
    EXPECT_EQ(e2e::editorText(QStringLiteral("receiverAddressTextInput")), QStringLiteral("G-9 Markaz, Islamabad"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("receiverAddressLongitudeInput"))->text(), QStringLiteral("73.0297"));
    screenshot(QStringLiteral("journey_customer_address_place_found"));
    click(QStringLiteral("receiverAddressSave"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("receiverAddressTextInput")) == nullptr; }))
        << toastText().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddress_2")) != nullptr; })) << toastText().toStdString();
    const auto three = recorded(QStringLiteral("shipping-addresses?linkedWithId=") + hina).at("ShippingAddresses");
    ASSERT_EQ(three.as_array().size(), 3u);
    const boost::json::object* shop = nullptr;
    for (const auto& a : three.as_array())
        if (a.at("label").as_string() == "Shop")
            shop = &a.as_object();
    ASSERT_NE(shop, nullptr) << boost::json::serialize(three);
    EXPECT_EQ(shop->at("address").as_string(), "G-9 Markaz, Islamabad") << boost::json::serialize(*shop);
    EXPECT_EQ(shop->at("city").as_string(), "Islamabad");
    EXPECT_EQ(shop->at("country").as_string(), "Pakistan");
    EXPECT_EQ(shop->at("latitude").as_string(), "33.6917");
    EXPECT_EQ(shop->at("longitude").as_string(), "73.0297");
    EXPECT_EQ(shop->at("fullName").as_string(), "Hina Baig");
    EXPECT_EQ(shop->at("contactNo").as_string(), "+923005550031");
    screenshot(QStringLiteral("journey_customer_addresses_saved"));

    // A walk-in customer keeps no addresses: the section goes.
    click(QStringLiteral("customerWalkIn"));
    ASSERT_TRUE(settleUntil([&] {
        QWidget* section = find(QStringLiteral("customerAddresses"));
        return section && !section->isVisible();
    }));
}

TEST_F(CustomerAddressesImportJourney, AnAddressTheBackEndRefusesStaysInTheFormAndGoesWithTheNextSave)
{
    m_backend.expectRefusal({"POST", "shipping-addresses", 422, "the address the back end refuses"});

    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Rashid Mir"));
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("3005550041"));
    const auto addAddress = [&](const QString& text) {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressAdd")) != nullptr; }));
        click(shown(QStringLiteral("customerAddressAdd")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressTextInput")) != nullptr; }));
        ASSERT_TRUE(e2e::typeIntoEditor([this] { settle(); }, QStringLiteral("receiverAddressTextInput"), text));
        // The delivery price depends on the point here: one is needed.
        typeInto(QStringLiteral("receiverAddressLatitudeInput"), QStringLiteral("33.70"));
        typeInto(QStringLiteral("receiverAddressLongitudeInput"), QStringLiteral("73.05"));
        click(QStringLiteral("receiverAddressSave"));
        ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("receiverAddressTextInput")) == nullptr; }));
    };
    addAddress(QStringLiteral("Plot 1, I-8"));
    // Longer than the back end keeps.
    addAddress(QStringLiteral("Plot 2 ") + QString(500, QLatin1Char('x')));
    addAddress(QStringLiteral("Plot 3, I-10"));

    click(QStringLiteral("customerSave"));
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/shipping-addresses 422")); }))
        << toastText().toStdString();
    pressDialogPrimary();
    const auto found = recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550041"));
    ASSERT_EQ(found.as_array().size(), 1u);
    const QString rashid = QString::fromStdString(std::string(found.as_array()[0].at("id").as_string()));
    const auto addressesOf = [&] {
        QStringList texts;
        const boost::json::value listed = recorded(QStringLiteral("shipping-addresses?linkedWithId=") + rashid);
        for (const auto& a : listed.at("ShippingAddresses").as_array())
            texts << QString::fromStdString(std::string(a.at("address").as_string()));
        texts.sort();
        return texts;
    };
    EXPECT_EQ(addressesOf(), QStringList{QStringLiteral("Plot 1, I-8")}) << "the first was created; the rest wait";

    // The form now edits the customer it created, with the two addresses still waiting.
    ASSERT_TRUE(settleUntil(
        [&] { return shown(QStringLiteral("customerAddress_2")) && !shown(QStringLiteral("customerAddressLoading")); }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerNameInput"))->text(), QStringLiteral("Rashid Mir"));
    EXPECT_NE(find(QStringLiteral("customerAddressPendingNote")), nullptr);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customerAddressUpdate_1")) != nullptr; }));
    click(shown(QStringLiteral("customerAddressUpdate_1")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressTextInput")) != nullptr; }));
    ASSERT_TRUE(e2e::typeIntoEditor([this] { settle(); }, QStringLiteral("receiverAddressTextInput"),
                                    QStringLiteral("Plot 2, I-9")));
    click(QStringLiteral("receiverAddressSave"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("receiverAddressTextInput")) == nullptr; }));
    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] {
        return backendSaw(QStringLiteral("REQ PUT /api/v1/customers/") + rashid + QStringLiteral(" 200"))
            && addressesOf().size() == 3;
    })) << toastText().toStdString();
    EXPECT_EQ(addressesOf(),
              (QStringList{QStringLiteral("Plot 1, I-8"), QStringLiteral("Plot 2, I-9"), QStringLiteral("Plot 3, I-10")}));
    EXPECT_EQ(recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=5550041")).as_array().size(), 1u)
        << "the customer was not created twice";
}

TEST_F(CustomerAddressesImportJourney, TheExampleWorkbookSavedToDownloadsIsImportedThroughTheFileDialog)
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    ASSERT_FALSE(downloads.isEmpty());
    for (const QString& old : QDir(downloads).entryList({QStringLiteral("customers_import_example*.xlsx")}, QDir::Files))
        QFile::remove(QDir(downloads).filePath(old));
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    openFromSideMenu();
    click(QStringLiteral("customersImport"));
    ASSERT_TRUE(settleUntil(
        [&] { return find(QStringLiteral("customersImportSelectFile")) && find(QStringLiteral("customersImportSelectFile"))->isVisible(); }));
    click(QStringLiteral("customersImportExample"));
    ASSERT_TRUE(settleUntil([&] { return toastText() == QStringLiteral("Example file downloaded successfully"); }))
        << toastText().toStdString();
    const QString example = QDir(downloads).filePath(QStringLiteral("customers_import_example.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(example));

    // A CSV given the name of a workbook is read as one and refused; nothing is loaded.
    const QString notWorkbook = writeFile(QStringLiteral("customers.xlsx"), "Name,Phone No\nAli,+923001234501\n");
    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(notWorkbook);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Failed to process Excel file.")); }))
        << toastText().toStdString();
    EXPECT_EQ(testsupport::shownTable(QStringLiteral("customersImportTable")), nullptr);

    click(QStringLiteral("customersImportSelectFile"));
    answerFileDialog(example);
    ASSERT_TRUE(settleUntil([&] {
        return labelText(QStringLiteral("customersImportBanner")).contains(QStringLiteral("Total 3 customers loaded"));
    })) << labelText(QStringLiteral("customersImportBanner")).toStdString()
        << " / " << toastText().toStdString();
    screenshot(QStringLiteral("journey_customers_import_workbook"));
    click(QStringLiteral("customersImportSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return backendSaw(QStringLiteral("REQ POST /api/v1/customers/bulk 200")); }))
        << toastText().toStdString();
    const std::pair<const char*, const char*> expected[] = {
        {"1234501", "Ali Raza"}, {"1234502", "Sara Ahmed"}, {"1234503", "Omar Farooq"}};
    for (const auto& [phone, name] : expected) {
        const auto listed =
            recorded(QStringLiteral("customers?businessId=") + kBiz + QStringLiteral("&search=") + QLatin1String(phone));
        ASSERT_EQ(listed.as_array().size(), 1u) << phone;
        EXPECT_EQ(listed.as_array()[0].at("name").as_string(), name);
        EXPECT_EQ(listed.as_array()[0].at("phoneNo").as_string(), std::string("+92300") + phone);
    }
}

// The credit book opened from the side menu in the dark theme, as a person sees it: screenshots
// of the list and of Ayesha's detail, and the texts drawn in the theme's colours (light text on
// the dark cards), not in the light theme's.
TEST_F(CustomerAddressesImportJourney, TheCreditBookReadsInTheDarkTheme)
{
    openDay();
    signInAsDemo(QStringLiteral("owner"));
    setDark(true);
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_FINANCIAL_MANAGEMENT"), QStringLiteral("ID_BD_CREDIT_BOOK"),
                     [&] { return shown(QStringLiteral("creditRow_") + kAyesha) != nullptr; });
    screenshot(QStringLiteral("journey_credit_book_list_dark"));
    click(shown(QStringLiteral("creditRow_") + kAyesha));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("creditBookRecordPayment")) != nullptr; }));
    settle(300ms);
    screenshot(QStringLiteral("journey_credit_book_detail_dark"));
    // Every text of the row is lighter than the window behind the page.
    const QColor window = m_window->palette().color(QPalette::Window);
    QWidget* row = shown(QStringLiteral("creditRow_") + kAyesha);
    ASSERT_NE(row, nullptr);
    for (QLabel* label : row->findChildren<QLabel*>()) {
        if (label->text().trimmed().isEmpty() || !label->isVisible())
            continue;
        EXPECT_GT(label->palette().color(label->foregroundRole()).lightness(), window.lightness()) << label->text().toStdString();
    }
    setDark(false);
}

} // namespace customer_addresses_import_journey_test
