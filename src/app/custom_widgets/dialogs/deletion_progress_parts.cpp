/*
 * Builds the inside of a deletion dialog's card from top to bottom and sets up the card around it.
 * A `Look` carries the colours, icon and heading of one state of a run; `addBandStatusAndLog`
 * turns it into the band, the status row and the log, and `addOutcome` appends the result box
 * beneath them. Both return nothing and keep no pointers: the widgets belong to their Qt parents,
 * and their object names, built from `names`, are how a part can be found again later.
 */
#include "app/custom_widgets/dialogs/deletion_progress_parts.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/emoji/pakistani_food_emoji_groups.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

namespace deletion_progress_parts {

namespace {

// A rounded panel filled with one colour and edged with another, both read when drawn so that
// it follows the theme; `topOnly` rounds its top corners alone (the band on the card's top).
class TintedPanel : public QWidget {
public:
    TintedPanel(kitcards::ModeColor fill, std::optional<kitcards::ModeColor> edge, bool topOnly, QWidget* parent)
        : QWidget(parent), m_fill(std::move(fill)), m_edge(std::move(edge)), m_topOnly(topOnly)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = customSizeScaler(m_topOnly ? 20 : 10);
        // Drawn half a pixel inside the widget, so that the one-pixel edge lies on whole pixels
        // and its outer half is not clipped at the border.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, radius, radius);
        if (m_topOnly) {
            // Uniting the rounded box with a plain rectangle over its lower half squares the
            // bottom corners. Qt limits a corner radius to half the box, so the rectangle covers
            // both lower curves even in a low band, and the upper ones stay round.
            QPainterPath lower;
            lower.addRect(box.adjusted(0, box.height() / 2, 0, 0));
            path = path.united(lower);
        }
        // The colours are resolved here and not in the constructor, so a repaint after a theme
        // change is enough to show the new ones.
        painter.fillPath(path, m_fill.now());
        if (m_edge) {
            painter.setPen(QPen(m_edge->now(), 1));
            painter.drawPath(path);
        }
    }

private:
    kitcards::ModeColor m_fill;
    std::optional<kitcards::ModeColor> m_edge;
    bool m_topOnly;
};

// Qt would otherwise guess the format from the text. As plain text, a business name such as
// "<b>A</b>" appears letter for letter instead of turning bold.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

void inkOf(QLabel* label, const kitcards::ModeColor& ink)
{
    // Works on a copy of the label's palette and replaces the text role alone, so the other roles
    // keep what they had.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink.now());
    label->setPalette(palette);
}

} // namespace

Look deleting(QString heading)
{
    // The fields are filled by position: light tint, light ink, dark tint, dark ink. Each number
    // is 0xAARRGGBB, and a colour written without its leading FF would come out transparent,
    // because `QColor::fromRgba` keeps the alpha.
    return {0xFFCDE1FF, 0xFF1D4ED8, 0xFF1E3A8A, 0xFFBFDBFE, MaterialIcon::deleteOutline, std::move(heading), true};
}

Look succeeded()
{
    // `busy` is left at its default of false here and in `failed`, which is what removes the
    // spinner once the run has ended.
    return {0xFFECFDF3, 0xFF15803D, 0xFF14532D, 0xFFBBF7D0, MaterialIcon::checkCircleOutline, QStringLiteral("Deletion Successful")};
}

Look failed()
{
    return {0xFFFFF5F5, 0xFFDC2626, 0xFF7F1D1D, 0xFFFECACA, MaterialIcon::error, QStringLiteral("Deletion Failed")};
}

void addBandStatusAndLog(QVBoxLayout* into, const QString& names, const Look& look, const QString& subject, const QString& status,
                         const QStringList& lines)
{
    // The new widgets take the layout's parent widget as theirs, so `into` has to be installed on
    // a widget, directly or through an outer layout, before this is called.
    QWidget* holder = into->parentWidget();
    // `ModeColor` takes the light colour first and the dark one second, whereas `Look` lists both
    // light colours before the dark ones; the pairs are put together here.
    const kitcards::ModeColor ink{QColor::fromRgba(look.ink), QColor::fromRgba(look.darkInk)};
    auto* band = new TintedPanel({QColor::fromRgba(look.tint), QColor::fromRgba(look.darkTint)}, std::nullopt, true, holder);
    band->setObjectName(names + QStringLiteral("Band"));
    auto* bandRow = new QHBoxLayout(band);
    const int pad = int(customSizeScaler(16));
    bandRow->setContentsMargins(pad, pad, pad, pad);
    bandRow->setSpacing(int(customSizeScaler(12)));
    auto* icon = new kitcards::GlyphIcon(look.icon, 28, ink, band);
    icon->setObjectName(names + QStringLiteral("BandIcon"));
    bandRow->addWidget(icon, 0, Qt::AlignVCenter);
    // This layout starts without a parent; `bandRow->addLayout` below takes ownership of it, while
    // the labels already belong to the band.
    auto* words = new QVBoxLayout;
    words->setSpacing(int(customSizeScaler(2)));
    QLabel* heading = plainLabel(look.heading, band);
    heading->setObjectName(names + QStringLiteral("Heading"));
    heading->setFont(dialog_parts::dialogFont(18, QFont::DemiBold));
    inkOf(heading, ink);
    words->addWidget(heading);
    QLabel* title = plainLabel(subject, band);
    title->setObjectName(names + QStringLiteral("Subject"));
    // Undoes the wrapping set by `plainLabel`, so the subject stays on one line under the heading.
    title->setWordWrap(false);
    title->setFont(dialog_parts::dialogFont(14, QFont::Normal));
    words->addWidget(title);
    // The stretch of 1 gives the words all the spare width, which pushes the spinner to the far
    // end of the band.
    bandRow->addLayout(words, 1);
    if (look.busy) {
        auto* spinner = new KitSpinner(customSizeScaler(20), 2, QColor::fromRgba(0xFF1D4ED8), band);
        spinner->setObjectName(names + QStringLiteral("Spinner"));
        bandRow->addWidget(spinner, 0, Qt::AlignVCenter);
    }
    into->addWidget(band);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(int(customSizeScaler(8)));
    statusRow->addWidget(new kitcards::GlyphIcon(MaterialIcon::infoOutline, 18, {AppColors::primary(), AppColors::primary()}, holder), 0,
                         Qt::AlignTop);
    // The status gets two lines at most; a longer one ends in an ellipsis, though its accessible
    // name still holds the full text.
    auto* statusLine = new dialog_parts::TextBlock(status, dialog_parts::dialogFont(14, QFont::Medium), 0xFF374151, 0xFFE5E7EB, 1.3, 2, holder);
    statusLine->setObjectName(names + QStringLiteral("Status"));
    statusRow->addWidget(statusLine, 1);
    into->addLayout(statusRow);

    auto* log = new QListWidget(holder);
    log->setObjectName(names + QStringLiteral("Log"));
    // It takes what the card leaves; in a short window it shrinks before anything is cut.
    log->setMinimumHeight(int(customSizeScaler(120)));
    // A long line wraps inside the box rather than running past its edge.
    log->setWordWrap(true);
    log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The steps' coloured circles come from the colour emoji font: left to the system's
    // fallback they are drawn from a plain symbol font, grey and black.
    QFont logFont = log->font();
    QStringList families = appThemeFontFamilies();
    // The emoji family goes last, so that letters and digits still come from the app's own fonts
    // and only characters those lack reach it.
    families << colorEmojiFontFamily();
    logFont.setFamilies(families);
    log->setFont(logFont);
    if (lines.isEmpty()) {
        // The placeholder is an ordinary list item: a log without lines has a count of 1, not 0.
        log->addItem(QStringLiteral("Initializing..."));
        log->item(0)->setTextAlignment(Qt::AlignCenter);
    } else {
        log->addItems(lines);
    }
    // New lines are expected at the end of `lines`, so the bottom is where the latest one is.
    log->scrollToBottom();
    into->addWidget(log, 1);
}

// Appends a box on each call and removes none, so it is meant to be called once for each built
// body. `ok` picks the fill, edge, ink and icon together, each colour as a light and dark pair.
void addOutcome(QVBoxLayout* into, const QString& names, bool ok, const QString& text)
{
    QWidget* holder = into->parentWidget();
    const kitcards::ModeColor fill = ok ? kitcards::ModeColor{QColor::fromRgba(0xFFECFDF3), QColor::fromRgba(0xFF14532D)}
                                        : kitcards::ModeColor{QColor::fromRgba(0xFFFFF5F5), QColor::fromRgba(0xFF7F1D1D)};
    const kitcards::ModeColor edge = ok ? kitcards::ModeColor{QColor::fromRgba(0xFF99FDD0), QColor::fromRgba(0xFF166534)}
                                        : kitcards::ModeColor{QColor::fromRgba(0xFFFFC2AB), QColor::fromRgba(0xFF991B1B)};
    const kitcards::ModeColor ink = ok ? kitcards::ModeColor{QColor::fromRgba(0xFF15803D), QColor::fromRgba(0xFF86EFAC)}
                                       : kitcards::ModeColor{QColor::fromRgba(0xFFDC2626), QColor::fromRgba(0xFFFCA5A5)};
    auto* box = new TintedPanel(fill, edge, false, holder);
    box->setObjectName(names + QStringLiteral("OutcomeBox"));
    auto* row = new QHBoxLayout(box);
    const int pad = int(customSizeScaler(12));
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(int(customSizeScaler(8)));
    row->addWidget(new kitcards::GlyphIcon(ok ? MaterialIcon::checkCircle : MaterialIcon::error, 20, ink, box), 0, Qt::AlignTop);
    QLabel* outcome = plainLabel(text, box);
    outcome->setObjectName(names + QStringLiteral("Outcome"));
    inkOf(outcome, ink);
    row->addWidget(outcome, 1);
    into->addWidget(box);
}

kit::SheetCore sheet(const QString& names)
{
    kit::SheetCore core;
    core.names = names;
    core.placement = kit::SheetPlacement::Centre;
    core.dismissible = false;
    core.bodyHeading = true;
    core.primaryAcross = true;
    // The outcome box joins the body when the run ends: the card grows to hold it.
    core.followsBodyHeight = true;
    core.primaryText = QStringLiteral("OK");
    // The same word as the primary text, so the button does not change its reading while the sheet
    // is busy.
    core.busyText = QStringLiteral("OK");
    // Starting from a scale of 1.0 leaves nothing to grow: the card fades without changing its
    // size.
    core.motion = PopDialogMotion{.length = fw::Millis(300), .fromScale = 1.0, .leaves = true};
    core.shape = PopDialogShape{.maxCardWidth = 600, .maxHeightShare = 0.8, .barrierOpacity = 0.5, .barrierLabel = QString()};
    return core;
}

} // namespace deletion_progress_parts
