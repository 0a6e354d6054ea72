/*
 * Gives out the desktop's opener until another is installed; the replacement is borrowed and must
 * be uninstalled before it is destroyed.
 */
#include "UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace velmor {
namespace {

class DesktopUrlOpener final : public UrlOpener
{
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// Null stands for the desktop's opener.
UrlOpener* installed = nullptr;

} // namespace

UrlOpener& urlOpener()
{
    static DesktopUrlOpener desktop;
    return installed != nullptr ? *installed : desktop;
}

void setUrlOpener(UrlOpener* replacement)
{
    installed = replacement;
}

} // namespace velmor
