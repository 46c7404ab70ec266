// CustomText: the one text component of the program. It shows one text, plain (never rich), in
// the caller's style or in the default style, wraps it at word boundaries over at most
// `maxLines` lines and ends what does not fit as `overflow` says. A tap action makes it
// tappable; either hover flag hands the text, its padding and its tap action to the kit's hover
// wrapper (HoverTextWrapper, controls/hover_card.h), which draws the hover look: with both
// `enableHover` and `showHoverUnderline`, an underline grows under the text (and fades in) while
// the pointer rests on it, and shrinks back when it leaves.
//
// Leading white space of the text is dropped (trailing white space stays). The default style is
// 14 px (not scaled), weight `fontWeight` (400 with `enableHover`), in the foreground colour of
// the theme in force when painting, so a switch of the theme mode recolours it at once. A given
// style is used as it is; `liveStyle`, when set, is asked again whenever the theme mode changes
// (pass it a lambda reading CustomFontStyle to follow the theme).
#pragma once

#include "app/theme/custom_font_style.h"
#include "framework/subscription.h"

#include <QtCore/QMarginsF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class HoverTextWrapper;
class QTextLayout;

enum class TextOverflow { Clip, Ellipsis, Fade, Visible };

struct CustomTextOptions {
    std::optional<TextStyle> style;
    std::function<TextStyle()> liveStyle; // wins over `style` when set
    int fontWeight = 400;
    int maxLines = 1000;
    Qt::Alignment textAlign = Qt::AlignLeading;
    std::optional<TextOverflow> overflow; // clip when absent
    QMarginsF padding;
    std::function<void()> onTap;
    bool enableHover = false;
    bool showHoverUnderline = false;
    std::chrono::milliseconds hoverDuration{200};
    std::optional<QColor> underlineColor; // the default text colour when absent
    qreal underlineRadius = 4;
    qreal underlineGap = 4;
};

class CustomText : public QWidget {
public:
    explicit CustomText(const QString& text, CustomTextOptions options = {}, QWidget* parent = nullptr);
    ~CustomText() override;

    // The text as shown (leading white space dropped).
    const QString& shownText() const { return m_text; }
    void setText(const QString& text);
    // The style the text is drawn with now.
    TextStyle effectiveStyle() const;
    // The lines the text takes at the current width, after the line limit.
    int shownLineCount() const;
    // Whether the last shown line was cut short (more text than the lines hold).
    bool isTruncated() const;
    // The hover wrapper the text sits in when a hover flag is set, else null.
    HoverTextWrapper* hoverWrapper() const { return m_wrapper; }
    const CustomTextOptions& options() const { return m_options; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    // Leading white space (spaces, tabs, line breaks) removed; trailing kept.
    static QString stripLeading(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Layout;
    // Lays the text out for a text width; cached by width and style.
    const Layout& layoutFor(qreal textWidth) const;

    QString m_text;
    CustomTextOptions m_options;
    bool m_pressed = false;
    // With a hover flag: the plain text drawn inside the wrapper; this widget only holds them.
    CustomText* m_inner = nullptr;
    HoverTextWrapper* m_wrapper = nullptr;
    mutable std::unique_ptr<Layout> m_layout;
    fw::Subscription m_themeSub;
};
