// The list of place suggestions shared by the address bar's floating card, the search sheet and
// the place search box: one painted row per suggestion (no widget per row). In the card and the
// sheet a pin in a soft primary circle leads the description's first part on the main line and
// the rest under it; the card follows the palette, the sheet's rows are white on the splash
// orange. In the place search box (Tile) a pin in the body text colour leads the description on
// one line, the part that matched the typed text bolder than the rest.
#pragma once

#include "app/shell/location/search_provider.h"
#include "framework/list_model.h"
#include "framework/row_delegate.h"
#include "framework/rx_collections.h"

#include <QtWidgets/QListView>

#include <functional>

namespace kit {

enum class SuggestionLook { Floating, Sheet, Tile };

class AddressSuggestionDelegate final : public fw::RowDelegate<PlacePrediction> {
public:
    explicit AddressSuggestionDelegate(SuggestionLook look, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The height of that row (as tall as its content); null: a row of one line.
    int rowHeight(const PlacePrediction* row) const;
    using fw::RowDelegate<PlacePrediction>::rowHeight;
    // The row under a press (-1: none): the sheet's rows show their tap ripple while pressed.
    void setPressedRow(int row) { m_pressedRow = row; }

protected:
    void paintRow(QPainter* painter, const QStyleOptionViewItem& option, const PlacePrediction& row) const override;

private:
    SuggestionLook m_look;
    int m_pressedRow = -1;
};

class AddressSuggestionList final : public QListView {
public:
    // Mirrors `suggestions` (which must outlive the list); a tapped row goes to `onTap`.
    AddressSuggestionList(SuggestionLook look, const fw::RxList<PlacePrediction>& suggestions,
                          std::function<void(const PlacePrediction&)> onTap, QWidget* parent = nullptr);

    // The height all rows take, with the list's own space above and below.
    int contentHeight() const;
    // The row's rectangle in the list's viewport (tests click it).
    QRect rowRect(int row) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SuggestionLook m_look;
    fw::ListModel<PlacePrediction> m_model;
    AddressSuggestionDelegate m_delegate;
    std::function<void(const PlacePrediction&)> m_onTap;
};

} // namespace kit
