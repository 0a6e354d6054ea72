#pragma once
// The settings file of a dialog under test, as bytes on disk.

#include "OptionsDialog.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <optional>

namespace velmor::test {

inline QString settingsFilePath(const OptionsDialog& form)
{
    return QString::fromStdString(form.settingsFile().string());
}

inline void writeSettingsFile(const OptionsDialog& form, const QByteArray& content)
{
    QFile f(settingsFilePath(form));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Nothing when the file is not there.
inline std::optional<QByteArray> settingsFileContents(const OptionsDialog& form)
{
    QFile f(settingsFilePath(form));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

} // namespace velmor::test
