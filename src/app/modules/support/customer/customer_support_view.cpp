/*
 * Lays out the customer support page from the contacts held by its controller. buildScreen stacks
 * the app bar over a scrolling body; the small helpers above it make the labels, cards, rows and
 * section headings in the kit's colours. Each contact that is not empty becomes a tappable row or
 * icon whose handler calls back into the controller. The headings, the cards and the footer appear
 * only when there is something to put under them. The page is built once from the contacts and
 * watches nothing, so a later change to them would not show.
 */
#include "app/modules/support/customer/customer_support_view.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/custom_widgets/layout/column_scroll_area.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/cards/tap_row.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/modules/support/customer/customer_support_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace customer_support_view {

using kitcards::CardText;

int px(qreal design)
{
    // The scaled size is cut down to whole pixels, not rounded: at a scale of 1.25, 15 becomes
    // 18.75 and then 18.
    return int(customSizeScaler(design));
}

// The label is made without a parent; the layout it is added to hands it to a widget. An empty
// name leaves the object name unset.
CardText* text(const QString& value, qreal size, int weight, kitcards::ModeColor ink, const QString& name = {})
{
    auto* label = new CardText(value, size, weight, ink, CardText::Lines::Wrap);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// Returns the frame and, through `rows`, the layout inside it. The caller adds its content to that
// layout, which belongs to the frame. The side margins are 0 so that each row sets its own inset
// and its tap area reaches the card's edges.
kitcards::ThemedCard* card(QVBoxLayout** rows)
{
    auto* frame = new kitcards::ThemedCard(
        {.borderWidth = 1, .border = kit::formBorder(), .radius = customSizeScaler(14), .fill = kit::formSurface()});
    *rows = new QVBoxLayout(frame);
    (*rows)->setContentsMargins(0, px(4), 0, px(4));
    (*rows)->setSpacing(0);
    return frame;
}

// A line between two rows, 20 short of each side.
QWidget* divider()
{
    // The line sits in a holder because the card's layout has no side margins; the holder's own
    // margins make the inset.
    auto* holder = new QWidget;
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(px(20), 0, px(20), 0);
    auto* line = new kitcards::ThemedCard({.fill = kit::formBorder()});
    line->setFixedHeight(1);
    h->addWidget(line);
    return holder;
}

// Label on two fifths of the width, value right-aligned on the other three, the whole row a tap.
QWidget* contactRow(const QString& name, const QString& label, const QString& value, std::function<void()> onTap)
{
    auto* row = new kitcards::TapRow(std::move(onTap));
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(px(20), px(14), px(20), px(14));
    h->setSpacing(px(12));
    h->addWidget(text(label, 14, 600, kit::formInk()), 2);
    // The same colour is given for both modes, so the value keeps the primary colour whichever
    // mode is on.
    auto* shown = new CardText(value, 14, 500, kitcards::ModeColor{AppColors::primary(), AppColors::primary()},
                               CardText::Lines::Wrap);
    // The suffix lets the value be found apart from its row: "supportEmail" names the row and
    // "supportEmailValue" the text in it.
    shown->setObjectName(name + QStringLiteral("Value"));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setMaximumHeight(px(44)); // two lines at most
    h->addWidget(shown, 3);
    return row;
}

// Only the heading gets the object name; the line under it stays unnamed. The heading is put in
// capitals here, so callers pass it in normal case.
QWidget* section(const QString& label, const QString& line, const QString& name)
{
    auto* holder = new QWidget;
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, px(8), 0, 0);
    v->setSpacing(px(4));
    v->addWidget(text(label.toUpper(), 12, 700, kit::formMutedInk(), name));
    v->addWidget(text(line, 13, 400, kit::formMutedInk()));
    return holder;
}

} // namespace customer_support_view

void buildScreen(CustomerSupportView& view)
{
    view.setObjectName(QStringLiteral("customerSupportView"));
    using namespace customer_support_view;
    // The handlers below each take a copy of this shared pointer, so the controller is there for
    // as long as a row can be tapped.
    auto c = view.sharedController();
    auto* outer = kit::flatLayout<QVBoxLayout>(&view, 0);
    outer->addWidget(new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("support.back"), std::any{}); },
        QStringLiteral("Customer Support"), {}, &view));

    auto* body = new kitcards::ThemedCard(kitcards::CardFrameLook{});
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(px(15), px(24), px(15), px(24));
    v->setSpacing(px(10));
    v->addWidget(text(QStringLiteral("How can we help?"), 22, 800, kit::formInk(), QStringLiteral("supportHeading")));
    v->addWidget(text(QStringLiteral("Our team is here to assist you with orders, account issues, or any questions about Morvessa."),
                      14, 400, kit::formMutedInk()));

    // A reference into the controller, valid here because `c` holds it. The handlers outlive this
    // function, so they copy the address they need instead of capturing this reference.
    const CustomerSupportController::Contacts& contacts = c->contacts();
    // Only the ways this installation names: a row with nowhere to go is not offered.
    std::vector<QWidget*> rows;
    // The rows have no parent yet. They are gathered first because the heading and the card depend
    // on whether there are any, and each one gets its owner when it is added to the card below.
    if (!contacts.email.isEmpty())
        rows.push_back(contactRow(QStringLiteral("supportEmail"), fw::text(QStringLiteral("Email")), contacts.email, [c] { c->openEmail(); }));
    if (!contacts.website.isEmpty())
        rows.push_back(contactRow(QStringLiteral("supportWebsite"), fw::text(QStringLiteral("Website")), contacts.website,
                                  [c, address = contacts.website] { c->openUrl(address); }));
    // The chat row shows a fixed phrase instead of its address, and its handler passes none: the
    // controller uses the one it holds.
    if (!contacts.liveChat.isEmpty())
        rows.push_back(contactRow(QStringLiteral("supportLiveChat"), QStringLiteral("Live chat"), QStringLiteral("Open support chat"),
                                  [c] { c->openInAppWebView(); }));
    if (!rows.empty()) {
        v->addWidget(section(QStringLiteral("Get in touch"), QStringLiteral("For queries, feedback or partnership-we-re happy to help."),
                             QStringLiteral("supportGetInTouch")));
        QVBoxLayout* cardRows = nullptr;
        auto* contactCard = card(&cardRows);
        contactCard->setObjectName(QStringLiteral("supportContactCard"));
        for (size_t i = 0; i < rows.size(); ++i) {
            // Lines go between rows only: three rows get two lines, before the second and the
            // third, and a single row gets none.
            if (i > 0)
                cardRows->addWidget(divider());
            cardRows->addWidget(rows[i]);
        }
        v->addWidget(contactCard);
    }

    struct Social {
        const char* name;
        const char* asset;
        QString page;
    };
    // The order here is the order of the icons on the page. To add a network, its address must
    // also be present in Contacts.
    const Social socials[] = {{"supportInstagram", "assets/common/svgs/ic_instagram.svg", contacts.instagram},
                              {"supportFacebook", "assets/common/svgs/ic_facebook.svg", contacts.facebook},
                              {"supportYoutube", "assets/common/svgs/ic_youtube.svg", contacts.youtube}};
    // This layout is filled before it is known whether any icon will be in it, so it has no owner
    // until the social card takes it.
    auto* icons = new QHBoxLayout;
    icons->setContentsMargins(px(16), px(16), px(16), px(16));
    icons->setSpacing(px(24));
    // Equal stretches before and after the icons keep them centred, whatever their number.
    icons->addStretch(1);
    int socialCount = 0;
    for (const Social& social : socials) {
        if (social.page.isEmpty())
            continue;
        ++socialCount;
        auto* tap = new kitcards::TapRow([c, page = social.page] { c->openUrl(page); });
        tap->setObjectName(QString::fromLatin1(social.name));
        tap->radius = 28;
        // The tap area is larger than the picture: 56 against 48 leaves 4 design units on each
        // side of the icon.
        tap->setFixedSize(px(56), px(56));
        auto* t = new QHBoxLayout(tap);
        t->setContentsMargins(0, 0, 0, 0);
        t->addWidget(new SvgColorChanger({.assetPath = QString::fromLatin1(social.asset), .width = px(48), .height = px(48)}), 0,
                     Qt::AlignCenter);
        icons->addWidget(tap);
    }
    icons->addStretch(1);
    if (socialCount > 0) {
        v->addWidget(section(QStringLiteral("You can also find us at"),
                             QStringLiteral("Stay updated with tips, offers and news from Morvessa."), QStringLiteral("supportFindUs")));
        QVBoxLayout* cardRows = nullptr;
        auto* socialCard = card(&cardRows);
        socialCard->setObjectName(QStringLiteral("supportSocialCard"));
        // From here the card owns the icon layout, and the icons become children of the card.
        cardRows->addLayout(icons);
        v->addWidget(socialCard);
    } else {
        // No card took the layout, so it must be deleted by hand. It holds only the two stretches
        // in this case, so no widget is lost.
        delete icons;
    }

    // The reply within a day is promised only where the installation names a way to write to the
    // team (e-mail, the site or the chat); the social pages take no questions.
    if (!rows.empty()) {
        v->addSpacing(px(12));
        auto* footer = text(QStringLiteral("We aim to respond within 24 hours. Thank you for choosing Morvessa."), 13, 500,
                            kit::formMutedInk(), QStringLiteral("supportFooter"));
        footer->setAlignment(Qt::AlignHCenter);
        v->addWidget(footer);
    }
    // Takes up the spare height on a tall window, so the blocks above keep their own heights and
    // stay at the top.
    v->addStretch(1);

    auto* scroll = kit::columnScrollArea(QStringLiteral("supportScroll"));
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
}
