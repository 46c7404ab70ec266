// The order cards of the rider's home on a phone: the customer on one line and the address as the
// order gives it on at most two, each cut with an ellipsis; "Customer" and "Address not
// available" stand for empty ones, whatever else the shipping address holds. A new order's card
// is bordered in a tint of the primary colour, a delivered one in the palette's border.
#include "app/models/order.h"
#include "app/modules/staff_apps/shared/staff_order_widgets.h"
#include "app/theme/app_colors.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

// Puts one order card at a time on a page of the screen fixture and measures what it really shows:
// the labels' texts and line counts, and a pixel of its border.
class RiderOrderCard : public testsupport::ScreenTest {
protected:
    // An empty border function is a valid argument and asks for the palette's border. The card is
    // looked up after settle(), because the cut depends on the width the layout gives the labels.
    QWidget* cardFor(const Order& order, std::function<QColor()> border)
    {
        QWidget* holder = nullptr;
        showPage([&] {
            holder = new QWidget;
            auto* v = new QVBoxLayout(holder);
            v->setContentsMargins(15, 15, 15, 15);
            v->addWidget(staff_widgets::orderCard(order, QStringLiteral("card"), QStringLiteral("New"), AppColors::primary(), true,
                                                  false, [] {}, holder, {},
                                                  staff_widgets::OrderCardLook{.cutTexts = true, .border = std::move(border)}));
            // Takes the spare height, so the card keeps its own instead of being stretched over
            // the page.
            v->addStretch(1);
            return holder;
        });
        settle();
        return find<QWidget>(QStringLiteral("card"));
    }
    // Wraps the text at the label's present width and divides the height by the line spacing: 40
    // pixels at a spacing of 20 are 2 lines. The 10000 is room enough for these texts to wrap
    // freely.
    static int lines(QLabel* label)
    {
        const QFontMetrics m(label->font());
        return m.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text()).height() / m.lineSpacing();
    }
};

TEST_F(RiderOrderCard, TextsAreCutAndEmptyOnesNamed)
{
    // The width decides where the texts are cut; in a wider window the long ones could fit and the
    // ellipsis checks would fail.
    window()->setFixedSize(412, 860);
    const QString longName = QStringLiteral("Muhammad Abdullah Farooq Siddiqui Khan of the Old Town Bakery Lane");
    const QString longAddress = QStringLiteral("House 14, Street 22, Block C, Phase 6, Defence Housing Authority, near the "
                                               "big water tank and the green mosque, opposite the school gate, Lahore");
    // The first row has a street, and below it a city too, but no address, so the fallback text
    // proves that neither is shown in its place.
    const struct {
        const char* what;
        QString name;
        QString address;
        QString street;
        QString shownName; // whole, or empty when it must be cut
        QString shownAddress;
    } cases[] = {
        {"empty ones", {}, {}, QStringLiteral("Street 9"), QStringLiteral("👤 Customer"), QStringLiteral("📍 Address not available")},
        {"short ones", QStringLiteral("Ayesha"), QStringLiteral("House 3, Gulberg"), {}, QStringLiteral("👤 Ayesha"),
         QStringLiteral("📍 House 3, Gulberg")},
        {"long ones", longName, longAddress, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Order order;
        order.id = QStringLiteral("o1");
        order.receiverInfo.name = c.name;
        order.shippingAddress.address = c.address;
        order.shippingAddress.street = c.street;
        order.shippingAddress.city = c.street.isEmpty() ? QString() : QStringLiteral("Lahore");
        cardFor(order, {});
        auto* who = find<QLabel>(QStringLiteral("cardCustomer"));
        auto* where = find<QLabel>(QStringLiteral("cardAddress"));
        ASSERT_TRUE(who && where);
        EXPECT_EQ(lines(who), 1);
        EXPECT_LE(lines(where), 2);
        // Where exactly a text is cut depends on the font, so the long row is checked for its
        // ellipsis and not for a fixed text.
        if (c.shownName.isEmpty()) {
            EXPECT_TRUE(who->text().endsWith(QChar(0x2026))) << who->text().toStdString();
            EXPECT_TRUE(where->text().endsWith(QChar(0x2026))) << where->text().toStdString();
            // The cut hides the end of the address, so the tooltip has to carry it whole.
            EXPECT_EQ(where->toolTip(), QStringLiteral("📍 ") + longAddress);
        } else {
            EXPECT_EQ(who->text(), c.shownName);
            EXPECT_EQ(where->text(), c.shownAddress);
        }
    }
    screenshot(QStringLiteral("rider_order_card_cut_texts"));
}

TEST_F(RiderOrderCard, TheBorderIsTheOneGivenElseThePalettes)
{
    Order order;
    order.id = QStringLiteral("o1");
    const QColor tint(0x8e, 0xb4, 0xf0);
    for (const bool given : {true, false}) {
        SCOPED_TRACE(given);
        // Both branches are spelled as std::function because the conditional needs one common
        // type. The lambda copies the tint, so it does not depend on the local variable.
        QWidget* card = cardFor(order, given ? std::function<QColor()>([tint] { return tint; }) : std::function<QColor()>());
        const QImage image = card->grab().toImage();
        // Row 0 at half the width lies on the top border, away from the corners.
        const QColor edge = image.pixelColor(image.width() / 2, 0);
        // rgb() leaves the alpha out, so just the colour is compared.
        EXPECT_EQ(edge.rgb(), (given ? tint : AppColors::instance().borderSoft).rgb()) << edge.name().toStdString();
    }
}

} // namespace
