// The tool-bar images must read on a light and on a dark palette: a black
// glyph on the dark grey of a dark Fusion palette is as good as invisible.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

struct Background
{
    const char* name;
    QColor colour;
};

// Window colours of Qt's light Fusion palette and of the usual dark one.
const Background Backgrounds[] = {
    {"light", QColor(239, 239, 239)},
    {"dark", QColor(53, 53, 53)},
};

int luma(QRgb pixel)
{
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel)) / 1000;
}

struct Contrast
{
    // Pixels the image covers, and those of them that stand out from the background.
    int drawn = 0;
    int legible = 0;
};

QImage rendered(QSvgRenderer& image, const QColor& background)
{
    QImage canvas(32, 32, QImage::Format_ARGB32);
    canvas.fill(background);
    QPainter painter(&canvas);
    image.render(&painter);
    return canvas;
}

Contrast contrastOn(QSvgRenderer& image, const QColor& background)
{
    const QImage alone = rendered(image, Qt::transparent);
    const QImage onBackground = rendered(image, background);
    const int ground = luma(background.rgb());
    Contrast contrast;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if (qAlpha(alone.pixel(x, y)) < 64)
                continue;
            ++contrast.drawn;
            contrast.legible += std::abs(luma(onBackground.pixel(x, y)) - ground) > 89;
        }
    }
    return contrast;
}

TEST(Icons, EveryToolBarImageStandsOutOnLightAndDarkPalettes)
{
    const QDir folder(QStringLiteral(VELMOR_TOOLBAR_IMAGES));
    const QStringList names = folder.entryList({QStringLiteral("*.svg")}, QDir::Files);
    ASSERT_GE(names.size(), 19);
    for (const QString& name : names) {
        QSvgRenderer image(folder.filePath(name));
        ASSERT_TRUE(image.isValid()) << name.toStdString();
        for (const Background& background : Backgrounds) {
            const Contrast contrast = contrastOn(image, background.colour);
            // A blank slot of the image list draws nothing; everything else
            // must draw at least a quarter of itself in a tone far from the background.
            if (contrast.drawn == 0)
                continue;
            EXPECT_GE(contrast.legible * 4, contrast.drawn)
                << name.toStdString() << " on " << background.name << ": " << contrast.legible
                << " of " << contrast.drawn << " pixels stand out";
        }
    }
}

} // namespace
