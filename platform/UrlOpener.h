#pragma once
// Hands an address to the desktop (a browser, the mail program, the file
// manager). Tests install a recorder instead, so that no test starts a program
// and each can tell whether an address was handed over at all.

class QUrl;

namespace velmor {

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the desktop had nothing to open it with.
    virtual bool open(const QUrl& url) = 0;
};

// The opener in force: QDesktopServices unless a test installed its own.
UrlOpener& urlOpener();
// Installs `replacement` (not owned); nullptr restores the desktop's.
void setUrlOpener(UrlOpener* replacement);

} // namespace velmor
