/*
 * Shows a notice about an inactive business on a dark page and asks for a reason in a small
 * dialog. businessInactiveBlockPage() picks the business and decides whether a profile switch is
 * offered, buildLoginBlockScaffold() turns that into panel content, and Shell centres the panel at
 * each resize with the measures of blockLayout(). The dialog works apart from the page:
 * ReasonPrompt passes its text through acceptedReason() and either closes with the trimmed result
 * or stays open with an error toast.
 */
#include "app/custom_widgets/layout/transparent_scroll_area.h"
#include "app/core/utils/business_date_time.h"
#include "app/shell/frame/inactive_business_dialogs.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/services/business_inactive_handler.h"
#include "app/core/services/status_notices.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/inactive_panel.h"
#include "app/custom_widgets/dialogs/modern_compact_dialog.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/form_field.h"
#include "framework/registry.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace inactive_block {

qreal len(qreal design)
{
    return customSizeScaler(design);
}

// The dark page behind the panel, with its two soft glows standing out of the corners.
class Shell : public QWidget {
public:
    // Takes over the panel: it becomes a child of the scrolled widget and is deleted with the
    // shell. Automatic resizing is off and there is no layout, because resizeEvent() sets the
    // scrolled widget's size and the panel's place itself.
    explicit Shell(InactivePanel* panel) : m_panel(panel)
    {
        setObjectName(QStringLiteral("businessInactiveBlock"));
        m_scroll = transparentScrollArea(QStringLiteral("businessInactiveBlockScroll"), this);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* inner = new QWidget;
        m_scroll->setWidget(inner);
        m_scroll->setWidgetResizable(false);
        panel->setParent(inner);
    }

    InactivePanel* panel() const { return m_panel; }

protected:
    // Places everything by hand: the scroll area fills the shell, the card gets its width from
    // blockLayout(), and its height follows from that width.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_scroll->setGeometry(rect());
        const InactiveBlockLayout layout = BusinessInactiveDialogs::blockLayout(width());
        // The card is the layout's width; its shadow's room lies around it, over the insets.
        const int room = InactivePanel::shadowRoom();
        const int w = qRound(layout.panelWidth) + 2 * room;
        // Width and height both include the shadow's room, since the panel widget draws its shadow
        // inside its own bounds.
        const int h = m_panel->heightForWidth(w);
        const int top = qRound(layout.topInset);
        // The room is taken off the inset because h already holds it, so the card itself keeps the
        // full inset. Unscaled, a card 700 high needs 700 + 2 * 28 = 756: in a shell 600 high the
        // page scrolls and the card starts at 28. A card 400 high fits, and is centred with 100
        // above and below.
        const int innerHeight = qMax(height(), h + 2 * (top - room));
        m_scroll->widget()->resize(width(), innerHeight);
        m_panel->setGeometry((width() - w) / 2, (innerHeight - h) / 2, w, h);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(0x0E1219));
        QLinearGradient surface(rect().topLeft(), rect().bottomRight());
        surface.setColorAt(0, QColor(0x1A2234));
        surface.setColorAt(1, QColor(0x0E1219));
        p.fillRect(rect(), surface);
        // Each centre is written as the circle's outer edge moved back by its radius. Unscaled,
        // the first circle of 280 ends 60 past the right side and 80 above the top, so its centre
        // is at (width - 80, 60); the second, of 220, has its centre at (30, height - 70).
        glow(p, QPointF(width() + len(60) - len(140), -len(80) + len(140)), len(280),
             dialog_parts::withOpacity(QColor(0xEF4444), 0.18));
        glow(p, QPointF(-len(80) + len(110), height() + len(40) - len(110)), len(220),
             dialog_parts::withOpacity(AppColors::primary(), 0.14));
    }

private:
    // A circle whose soft edge spreads 6 % and blurs 45 % of its diameter.
    static void glow(QPainter& p, QPointF centre, qreal diameter, QColor color)
    {
        // For a diameter of 280 this is 140 + 16.8 + 126 = 282.8. The colour stays even up to 140
        // / 282.8, about 0.495 of the way, then fades to nothing at the rim.
        const qreal outer = diameter / 2 + diameter * 0.06 + diameter * 0.45;
        QRadialGradient g(centre, outer);
        QColor clear = color;
        clear.setAlpha(0);
        g.setColorAt(0, color);
        g.setColorAt((diameter / 2) / outer, color);
        g.setColorAt(1, clear);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, outer, outer);
    }

    InactivePanel* m_panel;
    QScrollArea* m_scroll;
};

// The prompt's card; it owns the field model the text field is bound to.
class ReasonPrompt : public QWidget {
public:
    // The handle is copied into both button actions, so they can close the dialog after this
    // constructor has returned.
    explicit ReasonPrompt(const fw::DialogHandle& handle)
    {
        setObjectName(QStringLiteral("inactiveReasonPrompt"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        kit::TextInputOptions options;
        options.name = QStringLiteral("inactiveReason");
        options.hintText = TranslationKeys::textBusinessInactiveReasonFieldHint();
        options.showLabel = false;
        options.minLines = 3;
        options.maxLines = 4;
        m_input = new kit::TextInputField(m_field, options);
        auto* spacerTop = new QWidget;
        spacerTop->setFixedHeight(qRound(len(18)));
        auto* spacerBottom = new QWidget;
        spacerBottom->setFixedHeight(qRound(len(18)));
        const QColor primary = AppColors::primary();
        layout->addWidget(ModernCompactDialog::card({
            ModernCompactDialog::hero(static_cast<MaterialIcon>(0xe745), dialog_parts::withOpacity(primary, 0.12), primary,
                                      TranslationKeys::textBusinessInactiveReasonHint(),
                                      TranslationKeys::textBusinessInactiveReasonTitle()),
            spacerTop,
            m_input,
            spacerBottom,
            ModernCompactDialog::actionRow(
                TranslationKeys::textCancel(), TranslationKeys::textContinue(), [handle] { handle.close(); },
                [this, handle] {
                    // Only an accepted reason closes the dialog with a value; Cancel closes it
                    // with none, which is how the caller tells them apart. A rejected text leaves
                    // the dialog open with what was typed.
                    if (const std::optional<QString> reason = BusinessInactiveDialogs::acceptedReason(m_input->getCustomText()))
                        handle.close(*reason);
                    else
                        fw::toastError(TranslationKeys::textBusinessInactiveReasonTooShort());
                }),
        }));
    }
    // Members are destroyed after this body but before the QWidget base deletes its children. Left
    // to that order, the input would outlive m_field, so the children are deleted here.
    ~ReasonPrompt() override
    {
        // The field widget reads the model until it goes: it goes first.
        delete layout();
        // Direct children only: each of them deletes its own descendants, and listing those too
        // would delete them twice.
        qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    }

private:
    fw::FormField m_field;
    kit::TextInputField* m_input = nullptr;
};

} // namespace inactive_block

// The break at 720 is compared with the real window width, while the lengths are scaled. Unscaled,
// a 1000 wide window gives 1000 - 80 = 920, limited to 760; a 600 wide one gives 560; a 300 wide
// one is raised to 320. At 719 and at 720 the card is 640 wide, so it does not jump at the break.
InactiveBlockLayout BusinessInactiveDialogs::blockLayout(qreal windowWidth)
{
    using namespace inactive_block;
    const bool wide = windowWidth >= 720;
    InactiveBlockLayout layout;
    layout.sideInset = len(wide ? 40 : 20);
    layout.topInset = len(28);
    layout.maxWidth = len(wide ? 760 : 640);
    layout.panelWidth = dialog_parts::clampedLength(windowWidth - 2 * layout.sideInset, len(320), layout.maxWidth);
    return layout;
}

// Returns a widget without a parent, which the caller has to place or delete. An empty onSwitch
// leaves the switch fields of the content untouched, and a business without a marking time leaves
// markedAt as it was.
QWidget* BusinessInactiveDialogs::buildLoginBlockScaffold(const Business& business, std::function<void()> onLogout,
                                                          std::function<void()> onSwitch)
{
    InactivePanelContent content;
    content.title = TranslationKeys::textBusinessInactiveTitle();
    content.businessName = business.name;
    content.reason = business.inactiveReason;
    if (business.inactiveMarkedAt)
        content.markedAt = business.inactiveMarkedAt->toLocalTime(); // the viewer's own clock
    content.note = TranslationKeys::textBusinessInactiveLoginBlockNote();
    content.primaryLabel = TranslationKeys::textYesLogout();
    content.primaryAction = std::move(onLogout);
    if (onSwitch) {
        content.switchAllowed = true;
        content.secondaryLabel = TranslationKeys::textChangeProfile();
        content.secondaryAction = std::move(onSwitch);
    }
    return new inactive_block::Shell(new InactivePanel(std::move(content)));
}

// The length is measured after trimming, so blanks around the text cannot make up the minimum: "
// closed  " counts as 6. Blanks between words do count. The trimmed text is what the caller
// receives.
std::optional<QString> BusinessInactiveDialogs::acceptedReason(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() < kMinimumReasonLength)
        return std::nullopt;
    return trimmed;
}

// The card is built with the handle of the dialog that holds it, so its buttons close that same
// dialog.
fw::DialogHandle BusinessInactiveDialogs::promptInactiveReason()
{
    return ModernCompactDialog::show(
        [](const fw::RouteContext& ctx) -> QWidget* { return new inactive_block::ReasonPrompt(ctx.dialog()); }, 480);
}

// Does nothing when no ProfileSwitcher is registered.
void BusinessInactiveDialogs::openSwitchProfileFlow()
{
    if (const auto switcher = fw::Registry::instance().find<ProfileSwitcher>())
        switcher->openSwitchProfileFlow();
}

QWidget* businessInactiveBlockPage(const fw::RouteContext& ctx)
{
    // The business in the route's arguments wins; without one the default business is shown.
    // value_or() evaluates its argument either way, so the default is fetched even when it is not
    // used.
    const Business business =
        fw::argValue<Business>(ctx.arguments, QStringLiteral("business")).value_or(BusinessContext::getDefaultBusiness());
    // Stays empty when the business has no other active one beside it, and an empty action is what
    // tells buildLoginBlockScaffold() to offer no switch.
    std::function<void()> onSwitch;
    if (!BusinessInactiveHandler::otherActiveBusinesses(business.id).empty())
        onSwitch = [] { BusinessInactiveDialogs::openSwitchProfileFlow(); };
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("businessInactiveBlockPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The log-out action holds a plain pointer to the page. It is stored in a panel inside that
    // page, so the button goes when the page goes.
    layout->addWidget(BusinessInactiveDialogs::buildLoginBlockScaffold(
        business, [page] { fw::spawn(status_services::signOut(page), QStringLiteral("inactive-block-logout")); },
        std::move(onSwitch)));
    return page;
}
