#pragma once
// The settings file of a dialog under test, as bytes on disk.

#include "Unit2.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <optional>

namespace velmor::test {

inline QString settingsFilePath(const TOptionsForm& form)
{
    return QString::fromStdString(form.settingsFile().string());
}

inline void writeSettingsFile(const TOptionsForm& form, const QByteArray& content)
{
    QFile f(settingsFilePath(form));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Nothing when the file is not there.
inline std::optional<QByteArray> settingsFileContents(const TOptionsForm& form)
{
    QFile f(settingsFilePath(form));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

} // namespace velmor::test
