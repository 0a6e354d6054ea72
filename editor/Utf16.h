#pragma once
// QString and the pure code's std::u16string share their UTF-16 units; these
// view one as the other without going through any other encoding.

#include <QString>
#include <string>
#include <string_view>

namespace velmor {

inline std::u16string_view utf16View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

inline QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

} // namespace velmor
