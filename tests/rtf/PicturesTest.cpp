// PNG and JPEG pictures read, sized and written back; the others reported.

#include "Reader.h"
#include "Writer.h"

#include <gtest/gtest.h>

namespace velmor::rtf {
namespace {

// Checks pictures from both ways RTF stores them, hex digits and \bin data, through to the written
// file. A picture has two parts: its bytes and size in document.pictures, and a run holding U+FFFC
// whose format.picture is the picture's position there counted from 1, with 0 for ordinary text.
// This helper returns the first such run, or null when no run shows a picture. Pictures that
// cannot be kept appear only in the loss counts.
const rtf::Run* pictureRun(const Document& document)
{
    for (const auto& paragraph : document.paragraphs) {
        for (const auto& run : paragraph.runs) {
            if (run.format.picture > 0)
                return &run;
        }
    }
    return nullptr;
}

TEST(Pictures, PngFromHexWithItsSize)
{
    const auto result =
        readDocument(R"({\rtf1 a{\pict{\*\picprop{\sp{\sn x}{\sv 1}}}\pngblip\picw10\pich10)"
                     R"(\picwgoal1440\pichgoal720\picscalex50\picscaley200 89504e 470d0a1a0a}b})");
    ASSERT_EQ(result.document.pictures.size(), 1u);
    // Scaling is applied to the goal size: 1440 * 50 / 100 = 720 wide and 720 * 200 / 100 = 1440
    // high. The space within the hex digits is skipped, and the values inside \picprop do not get
    // into the bytes.
    EXPECT_EQ(result.document.pictures[0],
              (Picture{PictureFormat::Png, "\x89PNG\r\n\x1a\n", 720, 1440}));
    const rtf::Run* run = pictureRun(result.document);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->text, u"\uFFFC");
    EXPECT_EQ(run->format.picture, 1);
    EXPECT_TRUE(result.status.losses.empty());
}

TEST(Pictures, JpegFromBinaryData)
{
    // \bin4 takes the next four bytes as they come, so the braces among them open and close no
    // group.
    const std::string rtf = std::string(R"({\rtf1{\pict\jpegblip\bin4 )") + "\xFF\xD8}{" + "}}";
    const auto result = readDocument(rtf);
    ASSERT_EQ(result.document.pictures.size(), 1u);
    EXPECT_EQ(result.document.pictures[0].format, PictureFormat::Jpeg);
    EXPECT_EQ(result.document.pictures[0].bytes, "\xFF\xD8}{");
}

TEST(Pictures, TheShowableOfTwoTwinsIsTakenAndTheRestReported)
{
    struct Case
    {
        const char* rtf;
        std::size_t pictures;
        std::uint32_t lost;
    };
    // \shppict and \nonshppict carry the same picture twice, so if one twin can be shown the other
    // is no loss. If neither can, both are counted. A \pngblip without data counts as lost too.
    const Case cases[] = {
        {R"({\rtf1{\*\shppict{\pict\pngblip 89}}{\nonshppict{\pict\wmetafile8 01}}})", 1, 0},
        {R"({\rtf1{\*\shppict{\pict\emfblip 01}}{\nonshppict{\pict\pngblip 89}}})", 1, 0},
        {R"({\rtf1{\*\shppict{\pict\emfblip 01}}{\nonshppict{\pict\wmetafile8 01}}})", 0, 2},
        {R"({\rtf1{\pict\wmetafile8 01}{\pict\dibitmap0 01}{\pict\pngblip}})", 0, 3},
    };
    for (const auto& c : cases) {
        const auto result = readDocument(c.rtf);
        EXPECT_EQ(result.document.pictures.size(), c.pictures) << c.rtf;
        EXPECT_EQ(result.status.losses.count(Loss::Pictures), c.lost) << c.rtf;
    }
}

TEST(Pictures, TooLargeIsRefused)
{
    std::string rtf = R"({\rtf1 a{\pict\pngblip\bin)";
    // One byte over 64 MiB, 67108865 in all. It has a loss kind of its own, apart from unsupported
    // formats.
    rtf += std::to_string((64 << 20) + 1) + " ";
    rtf.append(std::size_t(64 << 20) + 1, 'x');
    rtf += "}b}";
    const auto result = readDocument(rtf);
    EXPECT_TRUE(result.document.pictures.empty());
    EXPECT_EQ(result.status.losses.count(Loss::PicturesTooLarge), 1u);
}

TEST(Pictures, WrittenBackAsTheyWere)
{
    Document document;
    CharFormat format;
    format.fontName = u"Arial";
    CharFormat shown = format;
    shown.picture = 1;
    CharFormat second = format;
    second.picture = 2;
    // The length of 7 is given because a string built from the bare literal would end at the NUL.
    // The second picture's zero size has to survive the round trip as well.
    document.pictures = {{PictureFormat::Png, std::string("\x89PNG\0\x01\xff", 7), 1440, 720},
                         {PictureFormat::Jpeg, "\xFF\xD8\xFF", 0, 0}};
    document.paragraphs = {{{}, {{u"a", format}, {u"\uFFFC", shown}, {u"\uFFFC", second}}}};
    const std::string rtf = writeDocument(document);
    EXPECT_NE(rtf.find("{\\pict\\pngblip\\picwgoal1440\\pichgoal720"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("89504e470001ff"), std::string::npos) << rtf;
    const auto again = readDocument(rtf);
    EXPECT_TRUE(again.status.losses.empty());
    EXPECT_EQ(again.document, document);
}

} // namespace
} // namespace velmor::rtf
