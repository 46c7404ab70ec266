/*
 * Turns typed message text into simple HTML and back, and builds the text sent to one customer.
 * The way back keeps inner line breaks but loses bold, italic and underline. The functions are
 * pure: they share no state and return new strings.
 */
#include "app/modules/customer_reach/shared/controllers/customer_reach_message.h"

#include <QtCore/QRegularExpression>


namespace customer_reach_message {

QString plainToSimpleHtml(const QString& text)
{
    // Escaping must come first: a typed "<b>" becomes "&lt;b&gt;" and is restored below, while "<b
    // class=x>" matches no pattern and stays visible text.
    QString html = text.toHtmlEscaped();
    // The tags the toolbar writes, given back after the escape; nothing else becomes markup.
    static const char* const kTags[] = {"b", "i", "u"};
    for (const char* tag : kTags) {
        const QString name = QString::fromLatin1(tag);
        html.replace(QStringLiteral("&lt;%1&gt;").arg(name), QStringLiteral("<%1>").arg(name), Qt::CaseInsensitive);
        html.replace(QStringLiteral("&lt;/%1&gt;").arg(name), QStringLiteral("</%1>").arg(name), Qt::CaseInsensitive);
    }
    static const QRegularExpression kBreak(QStringLiteral("&lt;br\\s*/?&gt;"), QRegularExpression::CaseInsensitiveOption);
    html.replace(kBreak, QStringLiteral("<br/>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return QStringLiteral("<p>") + html + QStringLiteral("</p>");
}

QString htmlToPlainMessage(const QString& html)
{
    static const QRegularExpression kBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kParagraphEnd(QStringLiteral("</p>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kTag(QStringLiteral("<[^>]+>"));
    QString out = html;
    out.replace(kBreak, QStringLiteral("\n"));
    out.replace(kParagraphEnd, QStringLiteral("\n"));
    // Tags go before entities are decoded, so "1 &lt; 2 &gt; 0" survives as "1 < 2 > 0" instead of
    // losing its middle as a tag.
    out.remove(kTag);
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Decoded last so nothing is decoded twice: "&amp;lt;" ends as "&lt;", not "<".
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out.trimmed();
}

QString wizardMessage(const QString& personalized, const QString& plainMessage, const QString& customerName,
                      const QString& imageUrl)
{
    QString message = personalized;
    // A blank personalized text, even only spaces, falls back to the shared message; only that
    // fallback has its name placeholder filled.
    if (personalized.trimmed().isEmpty()) {
        message = plainMessage;
        message.replace(QStringLiteral("{{name}}"), customerName.isEmpty() ? QStringLiteral("Customer") : customerName);
    }
    // The contains check keeps a link already in the text from appearing twice.
    if (!imageUrl.isEmpty() && !message.contains(imageUrl))
        message += QStringLiteral("\n\n") + imageUrl;
    return message;
}

} // namespace customer_reach_message
