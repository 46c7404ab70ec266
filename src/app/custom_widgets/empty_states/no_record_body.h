// The empty view of every list, table, detail panel and chart that has nothing to show: a
// picture, a title and, when there is one, a subtitle, centred. NoRecordBody is the bare column;
// CustomNoRecord centres it with side margins and the default texts. Texts are plain text and
// follow the theme live.
#pragma once

#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QSpacerItem;

class NoRecordBody : public QWidget {
public:
    // `icon` (taken over) stands in for the default picture; `pictureSize` is a design length
    // (100 when absent), scaled.
    NoRecordBody(const QString& title, const QString& subtitle, QWidget* icon = nullptr,
                 std::optional<qreal> pictureSize = std::nullopt, QWidget* parent = nullptr);

    // New texts in place (a list whose empty words follow its filter); a blank subtitle goes
    // with its gap.
    void setTexts(const QString& title, const QString& subtitle);

    QLabel* titleLabel() const { return m_title; }
    // Null when the subtitle is blank.
    QLabel* subtitleLabel() const { return m_subtitle; }
    QWidget* picture() const { return m_picture; }

private:
    void applyColours();

    QWidget* m_picture = nullptr;
    QLabel* m_title = nullptr;
    QSpacerItem* m_subtitleGap = nullptr;
    QLabel* m_subtitle = nullptr;
    fw::Subscription m_theme;
};

class CustomNoRecord : public QWidget {
public:
    static QString defaultTitle() { return QStringLiteral("No Record Found"); }
    static QString defaultSubtitle() { return QStringLiteral("We couldn't find any activity at this moment"); }

    explicit CustomNoRecord(const QString& title = defaultTitle(), const QString& subtitle = defaultSubtitle(),
                            QWidget* parent = nullptr);
    // With a caller's icon (taken over) in the picture's place.
    CustomNoRecord(const QString& title, const QString& subtitle, QWidget* icon, QWidget* parent);

    NoRecordBody* body() const { return m_body; }

private:
    NoRecordBody* m_body;
};
