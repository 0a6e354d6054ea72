#include "Parser.h"

#include <algorithm>
#include <utility>

namespace velmor::rtf::detail {

void Parser::startPicture()
{
    picture_ = {};
    pictureShown_ = false;
    pictureTooLarge_ = false;
    pictureNibble_ = -1;
    pictureScaleX_ = 100;
    pictureScaleY_ = 100;
}

void Parser::pictureWord(const ControlWord& word, const Token& token)
{
    const std::int32_t param = token.hasParameter ? token.parameter : 0;
    switch (word.id) {
    case WordId::PngPicture:
        picture_.format = PictureFormat::Png;
        pictureShown_ = true;
        break;
    case WordId::JpegPicture:
        picture_.format = PictureFormat::Jpeg;
        pictureShown_ = true;
        break;
    case WordId::PictureWidthGoal:
        picture_.widthTwips = std::clamp(param, 0, MaxLengthTwips);
        break;
    case WordId::PictureHeightGoal:
        picture_.heightTwips = std::clamp(param, 0, MaxLengthTwips);
        break;
    case WordId::PictureScaleX:
        pictureScaleX_ = std::clamp(param, 1, 10000);
        break;
    case WordId::PictureScaleY:
        pictureScaleY_ = std::clamp(param, 1, 10000);
        break;
    default:
        if (word.kind == WordKind::Destination)
            enterSkip();
        break;
    }
}

void Parser::pictureHex(std::string_view text)
{
    if (pictureTooLarge_)
        return;
    for (const char ch : text) {
        int value;
        if (ch >= '0' && ch <= '9')
            value = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            value = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            value = ch - 'A' + 10;
        else
            continue;
        if (pictureNibble_ < 0) {
            pictureNibble_ = value;
            continue;
        }
        if (picture_.bytes.size() >= MaxPictureBytes) {
            pictureTooLarge_ = true;
            picture_.bytes = {};
            return;
        }
        picture_.bytes += char(pictureNibble_ * 16 + value);
        pictureNibble_ = -1;
    }
}

void Parser::pictureBytes(std::string_view bytes)
{
    if (pictureTooLarge_)
        return;
    if (picture_.bytes.size() + bytes.size() > MaxPictureBytes) {
        pictureTooLarge_ = true;
        picture_.bytes = {};
        return;
    }
    picture_.bytes.append(bytes);
}

// At the end of the picture's group: keep it and put its character in the
// text, or say why not.
void Parser::finishPicture()
{
    if (pictureTooLarge_) {
        status_.losses.add(Loss::PicturesTooLarge);
        return;
    }
    if (!pictureShown_ || picture_.bytes.empty()) {
        status_.losses.add(Loss::Pictures);
        shapePictureFailed_ = state().shapePicture;
        return;
    }
    picture_.widthTwips = int(std::int64_t(picture_.widthTwips) * pictureScaleX_ / 100);
    picture_.heightTwips = int(std::int64_t(picture_.heightTwips) * pictureScaleY_ / 100);
    pictures_.push_back(std::move(picture_));
    picture_ = {};
    pictureAlternativeTaken_ = true;
    // A picture for readers without shapes stands in for the one we could not show.
    if (std::exchange(shapePictureFailed_, false) && !state().shapePicture)
        status_.losses.remove(Loss::Pictures);
    // The group is about to close: its state may carry the picture.
    state().destination = Destination::Body;
    state().chars.picture = int(pictures_.size());
    flushBytes();
    bodyChar(PictureCharacter);
    flushRun();
}

} // namespace velmor::rtf::detail
