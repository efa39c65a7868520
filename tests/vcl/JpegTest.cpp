// The card photograph decodes, and every kind of broken JPEG becomes an
// exception with a message instead of ending the process, leaving the
// picture that was already loaded as it was.

#include "vcl/graphics/Jpeg.h"
#include "common/CaseNames.h"
#include "vcl/graphics/Picture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using cases::PrintTo;

QByteArray CardPhotoBytes() {
    QFile file(QStringLiteral(":/template/CardPhoto.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The start-of-frame header's sample precision, set to a value no decoder
// supports.
QByteArray WithBadPrecision(QByteArray bytes) {
    for (int i = 2; i + 4 < bytes.size(); ++i) {
        const uint8_t marker = uint8_t(bytes[i + 1]);
        if (uint8_t(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)) {
            bytes[i + 4] = char(3);
            return bytes;
        }
    }
    return bytes; // unchanged: the case then fails its own check
}

TEST(Jpeg, CardPhotoDecodesAsProgressive600x270) {
    const QByteArray bytes = CardPhotoBytes();
    ASSERT_FALSE(bytes.isEmpty());
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(bytes);
    EXPECT_EQ(jpeg.Width(), 600);
    EXPECT_EQ(jpeg.Height(), 270);
    EXPECT_TRUE(jpeg.ProgressiveEncoding());
    EXPECT_EQ(jpeg.Bitmap().PixelFormat(), pf32bit);
}

TEST(Jpeg, PictureLoadsTheEmbeddedResource) {
    TPicture picture;
    int changes = 0;
    picture.OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });
    picture.LoadFromResource(QStringLiteral("template/CardPhoto.jpg"));
    EXPECT_EQ(picture.Width(), 600);
    EXPECT_EQ(picture.Height(), 270);
    ASSERT_NE(picture.Graphic(), nullptr);
    EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TJPEGImage"));
    EXPECT_GE(changes, 1);
    EXPECT_THROW(picture.LoadFromResource(QStringLiteral("template/NoSuchPicture.jpg")),
                 EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 600);
}

// Read for its header only, the photograph knows its size at once and
// decodes on first use into exactly the pixels of a full load.
TEST(Jpeg, HeaderFirstDecodesOnFirstUseToTheSamePixels) {
    const QByteArray bytes = CardPhotoBytes();
    ASSERT_FALSE(bytes.isEmpty());
    TJPEGImage full;
    full.LoadFromBytes(bytes);
    TJPEGImage later;
    later.LoadHeaderFromBytes(bytes);
    EXPECT_EQ(later.Width(), 600);
    EXPECT_EQ(later.Height(), 270);
    EXPECT_TRUE(later.ProgressiveEncoding());
    EXPECT_FALSE(later.PixelsDecoded());
    const TJPEGImage copy(later);
    EXPECT_FALSE(copy.PixelsDecoded());
    EXPECT_EQ(copy.Width(), 600);
    EXPECT_TRUE(later.Bitmap().Image() == full.Bitmap().Image());
    EXPECT_TRUE(later.PixelsDecoded());
}

struct BrokenCase {
    const char* name;
    QByteArray (*make)(const QByteArray& good);
    // Whether the fault lies past the header, where a load of the header
    // alone cannot see it.
    bool pastHeader = false;
};

class BrokenJpegTest : public testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override {
        good = CardPhotoBytes();
        ASSERT_FALSE(good.isEmpty());
        broken = GetParam().make(good);
        // The corruption itself must have worked for the case to mean anything.
        ASSERT_NE(broken, good);
    }
    QByteArray good;
    QByteArray broken;
};

TEST_P(BrokenJpegTest, RaisesWithMessageAndKeepsTheLoadedImage) {
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(good);
    const QImage before = jpeg.Bitmap().Image().copy();

    try {
        jpeg.LoadFromBytes(broken);
        FAIL() << "no exception";
    } catch (const EJPEGError& e) {
        EXPECT_FALSE(e.Message().trimmed().isEmpty());
        EXPECT_STRNE(e.what(), "");
    }
    EXPECT_EQ(jpeg.Width(), 600);
    EXPECT_EQ(jpeg.Height(), 270);
    EXPECT_TRUE(jpeg.ProgressiveEncoding());
    EXPECT_TRUE(jpeg.Bitmap().Image() == before);
}

TEST_P(BrokenJpegTest, PictureRaisesAndKeepsItsGraphic) {
    TPicture picture;
    picture.LoadFromBytes(good);
    const TGraphic* graphic = picture.Graphic();
    int changes = 0;
    picture.OnChange = TNotifyEvent(nullptr, [&](TObject*) { ++changes; });

    try {
        picture.LoadFromBytes(broken);
        FAIL() << "no exception";
    } catch (const EInvalidGraphic& e) {
        EXPECT_FALSE(e.Message().trimmed().isEmpty());
    }
    EXPECT_EQ(picture.Graphic(), graphic);
    EXPECT_EQ(picture.Width(), 600);
    EXPECT_EQ(changes, 0);
}

// A fault in the header raises at once and keeps the loaded image; one past
// it raises at the first use of the pixels, and again at the next: the
// picture never shows half a decoding.
TEST_P(BrokenJpegTest, HeaderFirstRaisesAtLoadOrAtFirstUse) {
    TJPEGImage jpeg;
    jpeg.LoadFromBytes(good);
    const QImage before = jpeg.Bitmap().Image().copy();
    if (!GetParam().pastHeader) {
        EXPECT_THROW(jpeg.LoadHeaderFromBytes(broken), EJPEGError);
        EXPECT_TRUE(jpeg.PixelsDecoded());
        EXPECT_TRUE(jpeg.Bitmap().Image() == before);
        return;
    }
    ASSERT_NO_THROW(jpeg.LoadHeaderFromBytes(broken));
    EXPECT_EQ(jpeg.Width(), 600);
    EXPECT_THROW(jpeg.Bitmap(), EJPEGError);
    EXPECT_FALSE(jpeg.PixelsDecoded());
    EXPECT_THROW(jpeg.Bitmap(), EJPEGError);
    EXPECT_EQ(jpeg.Height(), 270);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenJpegTest,
    testing::Values(
        BrokenCase{"FirstHalf", [](const QByteArray& g) { return g.left(g.size() / 2); }, true},
        BrokenCase{"HeaderOnly", [](const QByteArray& g) { return g.left(200); }},
        BrokenCase{"NotAJpeg",
                   [](const QByteArray&) { return QByteArray("GIF89a this is not a JPEG"); }},
        BrokenCase{"Empty", [](const QByteArray&) { return QByteArray(); }},
        BrokenCase{"SoiOnly", [](const QByteArray&) { return QByteArray("\xFF\xD8", 2); }},
        BrokenCase{"CorruptFrameHeader", [](const QByteArray& g) { return WithBadPrecision(g); }}),
    RowName());

} // namespace
