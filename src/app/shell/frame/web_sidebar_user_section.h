// The user band at the top of the large-screen sidebar columns: the signed-in user's picture or
// initials, name and a second line. Two kinds exist: the business column's band
// (WebSidebarUserSection: the second line is the default business's name, else the user's linked
// business name) and the console column's band (WebShellSidebarUserSection: a given subtitle).
// The band reacts to no pointer action, apart from the name's tooltip in the compact layout.
//
// Layout follows the width given: labelled (40 avatar, name and second line) when not compact and
// at least 140 wide; otherwise the avatar alone, centred, 32 when at least 72 wide and 28 when
// narrower, with the name as a tooltip. Lengths are design sizes, scaled.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class SidebarHoverTip;

// Initials of a name: trimmed and split on runs of white space; no part gives "?", one part its
// first two user-perceived characters, two or more the first character of the first and of the
// last part; upper case.
QString sidebarUserInitials(const QString& name);

// Who the band shows.
struct SidebarUserIdentity {
    QString name;     // "User" when the signed-in user has none
    QString ownName;  // the user's own name, trimmed (empty when none): the initials come from it
    QString subtitle; // empty: no second line
    QString imageUrl; // trimmed; empty: initials
};

// The avatar of nominal design size `nominal` (drawn at that size scaled): the picture at the
// address cut to a circle (the person glyph on a light brand tint when it cannot be loaded), or
// without an address the initials on a brand gradient.
class SidebarUserAvatar : public QWidget {
public:
    SidebarUserAvatar(const SidebarUserIdentity& who, qreal nominal, QWidget* parent = nullptr);
    qreal nominal() const { return m_nominal; }
    const QString& initials() const { return m_initials; }
    bool showsPicture() const { return m_picture != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_nominal;
    QString m_initials;
    QWidget* m_picture = nullptr;
};

class SidebarUserBand : public QWidget {
public:
    enum class Layout { labelled, compact };

    bool compact() const { return m_compact; }
    void setCompact(bool compact);
    const SidebarUserIdentity& identity() const { return m_who; }
    Layout currentLayout() const { return m_layout; }
    SidebarUserAvatar* avatar() const { return m_avatar; }
    // Reads the session again (on show and when asked).
    void refresh();

    QSize sizeHint() const override;

protected:
    SidebarUserBand(bool compact, QWidget* parent);
    virtual SidebarUserIdentity readIdentity() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout(bool force = false);
    qreal avatarNominalFor(int width) const;

    bool m_compact;
    SidebarUserIdentity m_who;
    Layout m_layout = Layout::labelled;
    SidebarUserAvatar* m_avatar = nullptr;
    SidebarHoverTip* m_tip = nullptr;
};

// The business column's band.
class WebSidebarUserSection : public SidebarUserBand {
public:
    explicit WebSidebarUserSection(bool compact, QWidget* parent = nullptr);
    // The identity of the signed-in user and the default business.
    static SidebarUserIdentity businessIdentity();

protected:
    SidebarUserIdentity readIdentity() const override { return businessIdentity(); }
};

// The console column's band, with the subtitle it is given (trimmed).
class WebShellSidebarUserSection : public SidebarUserBand {
public:
    WebShellSidebarUserSection(bool compact, QString subtitle, QWidget* parent = nullptr);

protected:
    SidebarUserIdentity readIdentity() const override;

private:
    QString m_subtitle;
};
