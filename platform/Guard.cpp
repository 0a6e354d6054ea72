/*
 * Runs a command and turns the standard exceptions it throws into an error box and false.
 */
#include "Guard.h"

#include "Dialogs.h"
#include "PlatformError.h"

#include <new>

namespace velmor {

bool guarded(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const PlatformError& e) {
        dialogs().error(parent, QString::fromUtf8(e.what()));
    } catch (const std::bad_alloc&) {
        // Caught ahead of its base std::exception, whose handler would show what() instead.
        dialogs().error(parent, QStringLiteral("Недостаточно памяти для выполнения команды"));
    } catch (const std::exception& e) {
        dialogs().error(parent, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace velmor
