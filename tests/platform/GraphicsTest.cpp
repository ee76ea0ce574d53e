// The drawing surface as pixels: where fills, lines, outlines and text land.
#include "Graphics.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QColor Ink(0, 0, 0);

// Draws on a white image of the given resolution and returns it.
QImage Draw(const std::function<void(Graphics&)>& draw, int size = 40, int dpi = 96)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(painter, size, size);
    draw(g);
    return image;
}

// The smallest rectangle holding every pixel that is not white.
QRect InkedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                area |= QRect(x, y, 1, 1);
    return area;
}

int CountOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

} // namespace

TEST(Graphics, FillsCoverExactlyTheirRectangleInTheCurrentColour)
{
    const QImage image = Draw([](Graphics& g) {
        g.SetDrawingColor(QColor(240, 240, 240));
        g.FillRectangle(2, 3, 4, 5);
    });
    EXPECT_EQ(InkedArea(image), QRect(2, 3, 4, 5));
    EXPECT_EQ(CountOf(image, QColor(240, 240, 240)), 20);
}

TEST(Graphics, OnePixelLinesIncludeBothEndPoints)
{
    const QImage vertical = Draw([](Graphics& g) { g.DrawLine(5, 0, 5, 9); });
    EXPECT_EQ(InkedArea(vertical), QRect(5, 0, 1, 10));
    EXPECT_EQ(CountOf(vertical, Ink), 10);
    const QImage horizontal = Draw([](Graphics& g) { g.DrawLine(3, 7, 12, 7); });
    EXPECT_EQ(InkedArea(horizontal), QRect(3, 7, 10, 1));
}

TEST(Graphics, OutlinesLieWhereTheSurfacePlacesThem)
{
    struct Row {
        const char* name;
        Graphics::OutlinePlacement placement;
        double penSize;
        int ratio;
        QRect inked; // in units
        int ink;     // pixels at the ratio
    };
    // A 20 x 20 outline at (10, 10). Centred, a one-unit pen runs through
    // x = 10 and x = 30 and a three-unit pen covers one unit on either side
    // of them too. Inside, the pen's outer side lies on the edges: units
    // 10-29, whatever the pen and the device's pixel ratio.
    const Row rows[] = {
        {"centred 1", Graphics::OutlinePlacement::Centred, 1, 1, QRect(10, 10, 21, 21), 4 * 20},
        {"centred 3", Graphics::OutlinePlacement::Centred, 3, 1, QRect(9, 9, 23, 23), 23 * 23 - 17 * 17},
        {"inside 1", Graphics::OutlinePlacement::Inside, 1, 1, QRect(10, 10, 20, 20), 20 * 20 - 18 * 18},
        {"inside 3", Graphics::OutlinePlacement::Inside, 3, 1, QRect(10, 10, 20, 20), 20 * 20 - 14 * 14},
        {"inside 3 at ratio 2", Graphics::OutlinePlacement::Inside, 3, 2, QRect(10, 10, 20, 20),
         40 * 40 - 28 * 28},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image(40 * row.ratio, 40 * row.ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(row.ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            Graphics g(painter, 40, 40, row.placement);
            g.SetPenSize(row.penSize);
            g.DrawRectangle(10, 10, 20, 20);
        }
        const QRect inked = InkedArea(image);
        EXPECT_EQ(QRect(inked.topLeft() / row.ratio, inked.size() / row.ratio), row.inked);
        EXPECT_EQ(CountOf(image, Ink), row.ink) << "an outline, not a fill";
    }
}

TEST(Graphics, TextLooksAndMeasuresAsQtDrawsItInEveryFontInTurn)
{
    // The surface keeps fonts and shaped texts between calls and paints; the
    // pixels and widths must stay those of a plain drawText in the font of
    // the moment, at small sizes (drawn from the glyph cache) and large ones
    // (drawn as outlines), at both pixel ratios.
    struct Size {
        double size;
        bool bold;
    };
    const Size sizes[] = {{10, false}, {25, true}, {18.5, true}, {100, true}, {10, false}};
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        QImage ours(400 * ratio, 160 * ratio, QImage::Format_ARGB32);
        ours.setDevicePixelRatio(ratio);
        ours.fill(Qt::white);
        QImage plain = ours;
        std::vector<double> widths;
        {
            QPainter painter(&ours);
            Graphics g(painter, 400, 160);
            g.SetFontName(QStringLiteral("Arial"));
            double x = 2.5;
            for (const Size& s : sizes) {
                g.SetFontSize(s.size);
                g.SetBold(s.bold);
                g.SetDrawingColor(QColor(0, 0, 255));
                g.DrawText(QStringLiteral("7"), x, 120);
                g.DrawText(QStringLiteral("49"), x, 140);
                widths.push_back(g.TextWidth(QStringLiteral("49")));
                x += 70;
            }
        }
        {
            QPainter painter(&plain);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.setPen(QColor(0, 0, 255));
            double x = 2.5;
            std::size_t i = 0;
            for (const Size& s : sizes) {
                QFont font(QStringLiteral("Arial"));
                font.setPointSizeF(s.size * 72.0 / plain.logicalDpiY());
                font.setBold(s.bold);
                painter.setFont(font);
                painter.drawText(QPointF(x, 120), QStringLiteral("7"));
                painter.drawText(QPointF(x, 140), QStringLiteral("49"));
                EXPECT_DOUBLE_EQ(widths[i++], QFontMetricsF(font, &plain).horizontalAdvance(QStringLiteral("49")))
                    << s.size;
                x += 70;
            }
        }
        EXPECT_TRUE(ours == plain);
    }
}

TEST(Graphics, SettingsStayUntilChanged)
{
    const QImage image = Draw([](Graphics& g) {
        g.SetDrawingColor(QColor(0, 0, 255));
        g.SetPenSize(3);
        g.DrawLine(10, 5, 10, 30); // blue, three wide
        g.FillRectangle(20, 5, 2, 2); // still blue
    });
    EXPECT_EQ(image.pixelColor(9, 15), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(11, 15), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(20, 5), QColor(0, 0, 255));
    EXPECT_EQ(CountOf(image, Ink), 0);
}

TEST(Graphics, ArialIsAvailableWithItsOwnMetrics)
{
    QFont arial(QStringLiteral("Arial"));
    const QString family = QFontInfo(arial).family();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
}

TEST(Graphics, TextSitsOnItsBaselineAndFontSizesAreSurfaceUnitsAtAnyResolution)
{
    // A bold "8" of size 50 drawn with its baseline at y = 80: its foot sits on
    // the baseline and its height is that of the font's digits, whatever the
    // resolution of the surface.
    QRect inkedAt96;
    for (const int dpi : {96, 300, 72}) {
        SCOPED_TRACE(dpi);
        double width = 0, height = 0;
        const QImage image = Draw(
            [&](Graphics& g) {
                g.SetFontName(QStringLiteral("Arial"));
                g.SetFontSize(50);
                g.SetBold(true);
                width = g.TextWidth(QStringLiteral("8"));
                height = g.TextHeight();
                g.DrawText(QStringLiteral("8"), 20, 80);
            },
            100, dpi);
        const QRect inked = InkedArea(image);
        EXPECT_NEAR(inked.bottom() + 1, 80, 1);
        EXPECT_NEAR(inked.left(), 20 + 2, 3);
        EXPECT_NEAR(inked.height(), 0.72 * 50, 2) << "digit height of a 50-unit Arial";
        EXPECT_NEAR(width, 0.556 * 50, 1) << "advance of a digit";
        EXPECT_NEAR(height, 1.15 * 50, 2) << "line height";
        if (dpi == 96)
            inkedAt96 = inked;
        else
            EXPECT_NEAR(inked.height(), inkedAt96.height(), 1);
    }
}

TEST(Graphics, SystemFontIsTheApplicationsFont)
{
    const QImage image = Draw([](Graphics& g) {
        g.SetFontName(QStringLiteral("System"));
        g.SetFontSize(20);
        EXPECT_NEAR(g.TextHeight(), 20 * 1.15, 6);
        g.DrawText(QStringLiteral("Ag"), 2, 30);
    });
    EXPECT_FALSE(InkedArea(image).isEmpty());
}
