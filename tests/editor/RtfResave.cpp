// Opens an RTF file and saves it again exactly as the editor's Open and Save
// do, for the round-trip script (scripts/rtf-roundtrip). Prints what the
// open reported as lost.

#include "EditorSurface.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rtf_resave IN.rtf OUT.rtf\n");
        return 2;
    }
    velmor::EditorControl control;
    velmor::EditorSurface editor(&control);
    const velmor::LoadedFile loaded = editor.lines().loadFromFile(QString::fromLocal8Bit(argv[1]));
    if (loaded.losses.truncated())
        std::printf("%s\n", velmor::rtf::Losses::TruncatedNotice);
    std::printf("%s\n", loaded.losses.describe().c_str());
    editor.lines().saveToFile(QString::fromLocal8Bit(argv[2]));
    return 0;
}
