/*
 * Decides whether a hyperlink from a document may be opened, and asks the user before it is. The
 * target text becomes a QUrl and goes through the scheme check first, so a refused link gets a
 * message instead of a question. Nothing is kept between calls.
 */
#include "LinkOpening.h"

#include "Dialogs.h"
#include "UrlOpener.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace velmor {

bool linkMayBeOpened(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https" || scheme == u"ftp")
        return !url.host().isEmpty();
    // A mail address has no host; QUrl keeps it in the path.
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    if (scheme != u"file")
        return false;
    // The desktop runs an executable or a launcher (.desktop) it is handed.
    const QFileInfo file(url.toLocalFile());
    // Tested before isExecutable(), because folders normally carry the execute bit and would be
    // refused.
    if (file.isDir())
        return true;
    return !file.isExecutable() && file.suffix().compare(u"desktop", Qt::CaseInsensitive) != 0;
}

void openLinkAsked(QWidget* parent, const QString& target)
{
    const QUrl url(target.trimmed());
    // The message shows `target` as written, since an invalid QUrl may have nothing to display.
    if (!linkMayBeOpened(url)) {
        dialogs().inform(parent, QStringLiteral("Ссылка не открыта: %1\n\nVelmor открывает только "
                                                "адреса http, https, ftp, mailto и файлы, "
                                                "которые не являются программами.")
                                     .arg(target));
        return;
    }
    // Enter opens the link, Escape does not.
    const Question question{
        .text = QStringLiteral("Открыть ссылку?\n\n%1").arg(url.toDisplayString()),
        .kind = MessageKind::Information,
        .buttons = Buttons::YesNo,
        .defaultAnswer = Answer::Yes,
        .escapeAnswer = Answer::No,
    };
    if (dialogs().ask(parent, question) != Answer::Yes)
        return;
    if (!urlOpener().open(url))
        dialogs().inform(parent,
                         QStringLiteral("Не удалось открыть ссылку: в системе нет программы "
                                        "для адреса %1")
                             .arg(url.toDisplayString()));
}

} // namespace velmor
