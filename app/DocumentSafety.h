#pragma once
// What the main window keeps so that nothing a user writes is lost: the
// mirror and recovery copy of the document, the form a plain-text file is
// written back in, and whether anything changed since the last write.

#include "DocumentMirror.h"
#include "PlainTextSave.h"
#include "RecoveryCopy.h"
#include "RecoveryWriter.h"

#include <optional>

namespace velmor {

class EditorSurface;

class DocumentSafety
{
public:
    explicit DocumentSafety(EditorSurface& editor);

    // The text changed: the recovery copy follows (an empty text has none).
    void changed();
    // The document was written whole, or its changes were given up.
    void clean();

    DocumentMirror mirror;
    RecoveryCopy recoveryCopy;
    RecoveryWriter recoveryWriter;
    // Set while the document is a plain-text file that Save writes back as such.
    std::optional<PlainTextForm> plainText;
    // Something changed since the document was last written (by Save or autosave).
    bool changedSinceWrite = false;

private:
    EditorSurface& editor_;
};

// A name beside `fileName` that is not it: "отчёт (копия).rtf".
QString copyNameBeside(const QString& fileName);
// `fileName` with its extension replaced by `extension` (added when it has none).
QString withExtension(const QString& fileName, const QString& extension);

} // namespace velmor
