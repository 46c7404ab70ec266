// The campaign message as the editor holds it: the user's text with a small set of tags typed
// into it ("<b>", "<i>", "<u>" with their closing tags, and "<br/>"). Everything else the user
// typed is text: it is escaped before it becomes markup, so a "<" in an offer, or a customer's
// name that looks like a tag, reaches the e-mail as the characters typed.
#pragma once

#include <QtCore/QString>

namespace customer_reach_message {

// The HTML form: the text escaped, the four tags given back their meaning, each line break a
// "<br/>", the whole inside "<p>" and "</p>".
QString plainToSimpleHtml(const QString& text);

// The plain form of HTML this program wrote: "<br/>" and "</p>" become line breaks, the other
// tags go, the entities "&lt;", "&gt;", "&quot;", "&#39;", "&nbsp;" and "&amp;" are decoded (the
// last one last, so an escaped entity stays an entity), and the ends are trimmed.
QString htmlToPlainMessage(const QString& html);

// The text a manual WhatsApp send opens with: the delivery's own text when it has one, else the
// plain message with every "{{name}}" filled with the customer's name ("Customer" when empty),
// and the image address after a blank line when the text does not already hold it.
QString wizardMessage(const QString& personalized, const QString& plainMessage, const QString& customerName,
                      const QString& imageUrl);

} // namespace customer_reach_message
