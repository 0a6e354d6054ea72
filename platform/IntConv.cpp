#include "IntConv.h"

#include "PlatformError.h"

#include <QString>

namespace velmor {

int32_t StrToInt(const QString& text)
{
    // Anything outside ASCII cannot be part of a number, and UTF-8 keeps it from turning into
    // a digit by accident.
    if (const auto value = parseInt(text.toStdString()))
        return *value;
    throw PlatformError(QStringLiteral("\"%1\" — неверное целое число").arg(text).toStdString());
}

} // namespace velmor
