#pragma once
// What the document commands need besides the window: the captions, the
// questions and messages in the user's words, the stamp line of a new
// document and the plain-text save.

#include "Dialogs.h"
#include "EditorSurface.h"

#include <QDateTime>
#include <QString>

namespace velmor::document {

// The caption after Open, Save, Save As and each autosave.
QString fileCaption(const QString& fileName);
// The caption after New.
QString newFileCaption();
// The caption after New from clipboard, which names no file.
inline constexpr const char* ClipboardCaption = "Zelta Quorix";

// The name of every print job.
inline constexpr const char* PrintJobTitle = "Текст редактора \"Ладакс\"";

// The first line of a new document: the time, two blanks and the date in the
// user's regional forms, each read from the clock as it is written.
QString newDocumentStamp();

Question plainTextSaveQuestion();
// Before a plain-text file is written back: its encoding cannot hold the text
// now (named `encoding`), or `formatted` text would lose its formatting.
Question plainTextKeepQuestion(bool formatted, const QString& encoding);
// At start, for a recovery copy of the document named `originalName` (empty:
// it had no name) written at `written`.
Question recoveryQuestion(const QString& originalName, const QDateTime& written);
Question unsavedChangesQuestion();
Question cannotSaveMessage();

// What the user should know after opening a file that Save could not write
// back whole; empty when there is nothing to say.
QString partialLoadNotice(const LoadedFile& loaded);

// `text` (lines separated by CR LF) and one more CR LF, as Windows-1251, or as
// UTF-8 with a byte-order mark when a character has no Windows-1251 byte.
// Written atomically. False when the file cannot be created, and nothing was
// written; PlatformError when writing it failed, the old file being kept.
bool savePlainText(const QString& fileName, const QString& text);

} // namespace velmor::document
