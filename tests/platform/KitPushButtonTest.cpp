// The custom push button: its colours, its shape and its press.
#include "KitPushButton.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The magenta ground shows through wherever the button paints nothing. Empty render flags leave
// out the window background that render draws by default, which would otherwise cover the ground
// at the corners.
QImage Render(KitPushButton& button)
{
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Looks for an exact match, so blended edge pixels of the text do not count; at least one pixel
// must carry the full colour.
bool HasColour(const QImage& image, const QColor& color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

QPalette DarkPalette()
{
    QPalette palette;
    // Without a colour group, setColor applies to the active, inactive and disabled groups alike,
    // so the palette also reaches the disabled button.
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, QColor(30, 30, 30));
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, QColor(230, 230, 230));
    return palette;
}

} // namespace

TEST(KitPushButton, DrawsARoundedFaceWithBorderAndCaptionInItsOwnColours)
{
    struct Row {
        bool enabled;
        QColor face, border, caption;
    };
    // Within each row the caption colour differs from face and border, so finding it in the image
    // can only come from the text.
    const Row rows[] = {
        {true, QColor(128, 255, 255), QColor(0, 0, 255), QColor(0, 0, 0)},
        {false, QColor(176, 176, 176), QColor(0, 0, 0), QColor(224, 224, 224)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.enabled);
        KitPushButton button;
        button.setText(QStringLiteral("New Game"));
        // Size and weight are set here so that the caption's extent does not hang on the
        // application's default font; the face probe at x = 2 needs the text to stay clear of it.
        QFont font = button.font();
        font.setPointSize(12);
        font.setBold(true);
        button.setFont(font);
        button.resize(90, 30);
        button.setEnabled(row.enabled);
        const QImage image = Render(button);

        EXPECT_EQ(image.pixelColor(45, 3), row.face) << "face, above the caption";
        EXPECT_EQ(image.pixelColor(2, 15), row.face) << "face, left of the caption, which fits";
        EXPECT_EQ(image.pixelColor(45, 0), row.border) << "top border";
        EXPECT_EQ(image.pixelColor(0, 15), row.border) << "left border";
        EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 255)) << "the corner is rounded off";
        EXPECT_TRUE(HasColour(image, row.caption)) << "caption";

        // The dark appearance changes nothing.
        button.setPalette(DarkPalette());
        // Compares whole images, so a single pixel taken from the palette would fail, in the
        // enabled and the disabled state.
        EXPECT_EQ(Render(button), image);
    }
}

TEST(KitPushButton, TakesNoFocusAndReportsAPress)
{
    KitPushButton button;
    button.resize(90, 30);
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    QSignalSpy pressed(&button, &KitPushButton::pressed);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(45, 15));
    EXPECT_EQ(pressed.count(), 1);
    // Rendered between press and release, while the button is still held down; the expected colour
    // is the same as the enabled face at rest.
    EXPECT_EQ(Render(button).pixelColor(45, 3), QColor(128, 255, 255)) << "pressed face";
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(45, 15));
}
