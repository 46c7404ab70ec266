// The platform operator's page on one business: the organisation's businesses to switch between,
// the business's identity with what may be done to it, its figures for the chosen period, its
// information and the platform's settings of it. The page keeps nothing: it shows the controller.
#pragma once

#include "framework/page_fwd.h"
#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class BusinessDetailStatisticsController;
class QVBoxLayout;

namespace fw {
class Region;
} // namespace fw

class BusinessDetailStatisticsView : public fw::ControllerView<BusinessDetailStatisticsController> {
public:
    explicit BusinessDetailStatisticsView(std::shared_ptr<BusinessDetailStatisticsController> controller, QWidget* parent = nullptr);
    ~BusinessDetailStatisticsView() override;

    // A status or approval code as its word: "01" Active, "02" Inactive, "10" Pending; any other
    // code unchanged.
    static QString codeWord(const QString& code);
    // A tax rate with at least one digit after the point: 16 is "16.0%".
    static QString percentText(const QString& decimalText);
    // The width classes the page is laid out for; a resize that changes none keeps the page.
    static int widthClass(int contentWidth);
    // The width left for the page's content in a view `viewWidth` wide (W): the page's padding
    // and the scroll bar's room taken off.
    static int contentWidth(int viewWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild(QVBoxLayout* into);
    QWidget* branchStrip(int width);
    QWidget* hero(int width);
    QWidget* heroActions();
    QWidget* filterRow(int width);
    QWidget* kpiStrip(bool animate);
    QWidget* statSections(int width, bool animate);
    QWidget* infoPanel();
    QWidget* configPanel();
    QWidget* orgUsersPanel();
    void buildOrgUsers(QVBoxLayout* into);
    void buildConfig(QVBoxLayout* into);

    fw::Region* m_region = nullptr;
    int m_builtClass = -1;
    // The load whose blocks have made their entry: the page built again for its width (or for a
    // switch of look) shows them standing.
    std::optional<int> m_enteredLoad;
    fw::Subscription m_scrollKeep;
    int m_scrollTop = 0;
};

QWidget* businessDetailStatisticsPage(const fw::RouteContext& ctx);
