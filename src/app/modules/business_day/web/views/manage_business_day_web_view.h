// The manage-business-day page: the main panel (start the day, end it, the active day, the lock
// after an automatic end of day, or the end-of-day report) beside the recent days on large
// screens; on the phone one scrolling column with the recent days folded behind a toggle under
// the cards. All state lives in the controller; the page shows it and forwards taps.
#pragma once

#include "framework/page_fwd.h"
#include "framework/queued_rebuild.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class CustomAppBarCustom;
class ManageBusinessDayController;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;

class ManageBusinessDayWebView : public QWidget {
public:
    static constexpr int kOnePanelBelow = 720;

    enum class Layout { twoPanels, phoneColumn };

    explicit ManageBusinessDayWebView(std::shared_ptr<ManageBusinessDayController> controller, Layout layout = Layout::twoPanels,
                                      QWidget* parent = nullptr);
    ~ManageBusinessDayWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);
    // The phone's page: one column, the history folded.
    static QWidget* phonePage(const fw::RouteContext& ctx);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void scheduleMain();
    void scheduleHistory();
    void rebuildMain();
    void rebuildHistory();
    void applyPanelMode();
    QWidget* mainContent();
    QWidget* openDayPanel();
    QWidget* activeDayPanel();
    QWidget* daySummary();
    // The content itself in the phone's column (which scrolls as a whole), else in a scroll view.
    QWidget* scrolledContent(QWidget* content);
    void buildHistoryPanel(QHBoxLayout* row);
    void rebuildHistoryToggle();
    QWidget* phoneHistory();
    QWidget* notice(const QString& name, const QString& title, const QString& text, const QString& button,
                    std::function<void()> action, bool danger, bool wideButton = false);
    // The phone's cards: the status banner over the form or the active day, by flow.
    void addPhoneCards(QVBoxLayout* column, QWidget* content);
    QWidget* phoneStatusBanner(bool active);
    QWidget* phoneOpenDayCard();
    QWidget* phoneActiveDayCard();
    // The green box of the active day; `headed` puts "Day Active" at its top.
    QWidget* phoneDaySummary(bool headed);
    // The scheduled end-of-day time as a box to tap, which asks for a date and then a time.
    QWidget* scheduledEodBox(QWidget* parent);
    void pickScheduledEodAt();
    void phoneBack();

    std::shared_ptr<ManageBusinessDayController> m_controller;
    const Layout m_layout;
    // The phone's column: the cards, the history's toggle and the unfolded history.
    QVBoxLayout* m_phoneColumn = nullptr;
    // The phone's top bar: back (closes a shown report first) and a refresh icon.
    CustomAppBarCustom* m_phoneBar = nullptr;
    QWidget* m_phoneRefresh = nullptr;
    bool m_picking = false;
    QWidget* m_historyToggle = nullptr;
    QWidget* m_mainPanel = nullptr;
    QWidget* m_historyPanel = nullptr;
    QLabel* m_mainTitle = nullptr;
    QPushButton* m_mainAction = nullptr;
    QVBoxLayout* m_mainBody = nullptr;
    QVBoxLayout* m_historyBody = nullptr;
    QWidget* m_mainContent = nullptr;
    QWidget* m_historyContent = nullptr;
    // Rebuilt after the current event: a button's own click must not delete the button under it.
    fw::QueuedRebuild m_mainRebuild{this, [this] { rebuildMain(); }};
    fw::QueuedRebuild m_historyRebuild{this, [this] { rebuildHistory(); }};
    bool m_showHistoryStep = false; // one panel at a time: the history is the one shown
    fw::SubscriptionBag m_watch;
    fw::SubscriptionBag m_fields;
};
