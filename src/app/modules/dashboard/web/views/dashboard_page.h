// A dashboard page on large screens, built whole by a region over the page: again, once after the
// frame, whenever what it reads changes (the owner's and the platform team's pages each name what),
// and when its width crosses a step of its layout.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;
namespace fw {
class Region;
}

class DashboardPage : public QWidget {
public:
    ~DashboardPage() override;

protected:
    explicit DashboardPage(const QString& objectName, QWidget* parent);
    // Builds the page the first time; `watch` names what builds it again.
    void start(const std::function<void(fw::Region&)>& watch);
    // The step of the layout a width falls in: a width of another step builds the page again.
    virtual int widthStep(int width) const = 0;
    virtual void rebuild(QVBoxLayout* into) = 0;
    void resizeEvent(QResizeEvent* event) override;

private:
    fw::Region* m_region = nullptr;
    int m_builtWidth = -1;
};
