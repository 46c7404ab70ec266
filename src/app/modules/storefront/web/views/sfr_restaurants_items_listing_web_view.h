// The large-window storefront: the top bar (where it delivers, sign-in), the restaurant's header,
// the search and tabs, the menu as a two-column grid of cards, and the cart panel beside it (under
// it below 720 pixels). The pop-ups it opens over itself are the program's own (programPopups).
#pragma once

#include "framework/controller_view.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

class QFontMetrics;
class SfrItemsListingWebController;
class SfrStorefrontPopups;

class SfrRestaurantsItemsListingWebView : public fw::ControllerView<SfrItemsListingWebController> {
public:
    explicit SfrRestaurantsItemsListingWebView(std::shared_ptr<SfrItemsListingWebController> controller,
                                               QWidget* parent = nullptr);
    ~SfrRestaurantsItemsListingWebView() override;
    // The program's pop-ups over the storefront: the product page, the booking pages, the
    // checkout, the voucher screen, questions, the restaurant's panels and the place picker.
    static std::shared_ptr<SfrStorefrontPopups> programPopups();

    // Where a card of the catalogue's two columns sits in its row, and its controls.
    enum class CardPart { card, control, minus, plus, book };
    static QRect cardRect(const QRect& rowRect, int column, CardPart part = CardPart::card);
    // A cart line's controls in its row.
    enum class LinePart { minus, plus, edit, remove };
    static QRect lineRect(const QRect& rowRect, LinePart part);
    // Where line `line` of a cart line's options text goes (empty: no room left for it).
    static QRect optionsLineRect(const QRect& rowRect, int line, int lineHeight);
    // A cart line's options text as drawn in a row `rowWidth` wide: a piece a line, a piece wider
    // than its line wrapped at its words.
    static QStringList optionsLines(const QString& optionsText, const QFontMetrics& metrics, int rowWidth);
    // The height of a cart line `rowWidth` wide: its picture's, or more, so that every line of its
    // options text stands above the quantity's row.
    static int cartLineHeight(const QString& optionsText, const QFontMetrics& metrics, int rowWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
