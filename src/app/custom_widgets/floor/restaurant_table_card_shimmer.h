// The grey, shimmering outlines of table cards shown while the tables load: the desktop table
// screen's loading view (a title block, then two floors of six cards, three a row, drawn like
// the table cards). A pure drawing: it reads no state and calls nothing.
#pragma once

#include "framework/signal.h"

#include <QtWidgets/QWidget>

// The desktop table screen's loading view, laid out for the width it is given.
class ManageTablesDashboardShimmer : public QWidget {
public:
    explicit ManageTablesDashboardShimmer(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::Subscription m_theme;
};
