#pragma once
// What a Ctrl+click on a hyperlink in the document does. A document comes from
// anyone, so its links are shown before they are followed, and only addresses
// that open a page, a mail or a document are followed: never a program.

class QString;
class QUrl;
class QWidget;

namespace velmor {

// Web, FTP and mail addresses, and local files that are no programs.
bool linkMayBeOpened(const QUrl& url);

// Asks whether to open `target`, showing it, and hands it to the desktop when
// the answer is yes; says why when it may not or could not be opened.
void openLinkAsked(QWidget* parent, const QString& target);

} // namespace velmor
