// The customer form in the phone layout of the whole program over the local back end: the owner
// adds a customer from the phone's customer list, edits the new customer's phone number from the
// customer's detail, then deletes the customer there. After each step the list is the one shown
// again, and the back end holds what the form sent: the new record, the new number, then nothing.
#include "app/core/constants/routes.h"
#include "app/shell/frame/phone_menu_button.h"
#include "e2e/customers_journey.h"
#include "support/local_backend.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

namespace customers_phone_form_journey_test {

class CustomersPhoneFormJourney : public journey::CustomersJourney {
protected:
    CustomersPhoneFormJourney() { m_phoneLayout = true; }

    void openListFromPhoneMenu()
    {
        ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_MANAGE_CUSTOMERS")));
        ASSERT_TRUE(settleUntil([&] {
            return route() == Routes::MANAGE_CUSTOMERS && shown(QStringLiteral("customer_") + kAyesha);
        })) << route().toStdString()
            << " " << toastText().toStdString();
    }

    // The customers the back end finds by a part of their phone number.
    boost::json::array byPhone(const QString& digits)
    {
        return recorded(QStringLiteral("customers?businessId=") + kDemoBusiness + QStringLiteral("&search=") + digits).as_array();
    }

    void replaceText(const QString& objectName, const QString& text)
    {
        auto* input = find<QLineEdit>(objectName);
        ASSERT_NE(input, nullptr) << objectName.toStdString();
        input->clear();
        typeInto(objectName, text);
    }
};

TEST_F(CustomersPhoneFormJourney, AddedEditedAndDeletedFromThePhoneListAndDetailAsTheBackEndRecords)
{
    openDay();
    m_window->usePhoneFrame();
    signInAsDemo(QStringLiteral("owner"));
    ASSERT_NO_FATAL_FAILURE(openListFromPhoneMenu());
    ASSERT_TRUE(byPhone(QStringLiteral("5550071")).empty());

    // Add Customer, from the bar's menu, opens the form as its own route; Save sends the record
    // and closes it.
    ASSERT_NO_FATAL_FAILURE(chooseFromBarMenu(QStringLiteral("customersMenu"), QStringLiteral("add_customer")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CREATE_UPDATE_CUSTOMER && shown(QStringLiteral("customerSave")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("customerClear")), nullptr) << "the phone's form has its back arrow instead";
    typeInto(QStringLiteral("customerNameInput"), QStringLiteral("Nida Qureshi"));
    typeInto(QStringLiteral("customerPhoneInput"), QStringLiteral("3005550071"));
    screenshot(QStringLiteral("journey_phone_customer_form_light"));
    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS; })) << toastText().toStdString();
    const boost::json::array added = byPhone(QStringLiteral("5550071"));
    ASSERT_EQ(added.size(), 1u);
    const QString id = QString::fromStdString(std::string(added[0].at("id").as_string()));
    EXPECT_EQ(added[0].at("name").as_string(), "Nida Qureshi");
    EXPECT_TRUE(QString::fromStdString(std::string(added[0].at("phoneNo").as_string())).endsWith(QStringLiteral("3005550071")));
    // The list loaded its page again: the new customer is on it (the newest come first).
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customer_") + id) != nullptr; }));

    // Edit from the detail: the form opens on the customer; a save closes form and detail.
    click(shown(QStringLiteral("customer_") + id));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DETAIL && shown(QStringLiteral("customerEditAction")); }));
    click(shown(QStringLiteral("customerEditAction")));
    ASSERT_TRUE(settleUntil([&] {
        auto* name = find<QLineEdit>(QStringLiteral("customerNameInput"));
        return route() == Routes::CREATE_UPDATE_CUSTOMER && name && name->text() == QStringLiteral("Nida Qureshi");
    })) << route().toStdString();
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("customerPhoneInput"))->text(), QStringLiteral("3005550071"));
    setDark(true);
    screenshot(QStringLiteral("journey_phone_customer_form_dark"));
    setDark(false);
    ASSERT_NO_FATAL_FAILURE(replaceText(QStringLiteral("customerPhoneInput"), QStringLiteral("3005550072")));
    click(QStringLiteral("customerSave"));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS; })) << toastText().toStdString();
    EXPECT_TRUE(byPhone(QStringLiteral("5550071")).empty());
    const boost::json::array edited = byPhone(QStringLiteral("5550072"));
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(QString::fromStdString(std::string(edited[0].at("id").as_string())), id) << "updated, not created again";
    EXPECT_EQ(edited[0].at("name").as_string(), "Nida Qureshi");

    // Delete from the detail: asked first, then gone from the back end and the list.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("customer_") + id) != nullptr; }));
    click(shown(QStringLiteral("customer_") + id));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::CUSTOMER_DETAIL && shown(QStringLiteral("customerDeleteAction")); }));
    EXPECT_EQ(labelText(QStringLiteral("customerPhoneRowValue")),
              QString::fromStdString(std::string(edited[0].at("phoneNo").as_string())));
    click(shown(QStringLiteral("customerDeleteAction")));
    pressDialogPrimary();
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_CUSTOMERS && shown(QStringLiteral("customer_") + kAyesha); }))
        << toastText().toStdString();
    EXPECT_TRUE(byPhone(QStringLiteral("5550072")).empty());
    EXPECT_EQ(shown(QStringLiteral("customer_") + id), nullptr);
}

} // namespace customers_phone_form_journey_test
