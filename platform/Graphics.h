#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <optional>

class QPainter;
struct ShapedText;

// The one drawing surface behind the board view, the printed page and the PDF
// page. It keeps a current colour, pen width and font; every fill, outline,
// line and text uses the settings made last. Coordinates and font sizes are in
// the surface's own units (pixels on screen, points on a page).
class Graphics {
public:
    // Where strokes lie. On a page the pen is centred on a rectangle's edges
    // and caps a line half a pen past its ends, as paths are stroked there.
    // On the board canvas strokes stay inside their shapes: the outline inside
    // the rectangle, so a heavy frame on the canvas's own edge is not cut in
    // half by the edge, and lines end at their end points, so a line that
    // reaches the board's edge does not poke out past that frame.
    enum class OutlinePlacement { Centred, Inside };

    // painter must be active; width and height are the surface's extent in its
    // own units.
    Graphics(QPainter& painter, double width, double height,
             OutlinePlacement placement = OutlinePlacement::Centred);

    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    OutlinePlacement Placement() const { return mPlacement; }

    void SetDrawingColor(const QColor& color);
    QColor DrawingColor() const { return mColor; }
    void SetPenSize(double width);
    double PenSize() const { return mPenSize; }
    void SetFontName(const QString& name);
    void SetFontSize(double size);
    void SetBold(bool bold);
    QString FontName() const { return mFontName; }
    double FontSize() const { return mFontSize; }
    bool Bold() const { return mBold; }

    void FillRectangle(double x, double y, double width, double height);
    // The pen lies as the surface's OutlinePlacement says.
    void DrawRectangle(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);
    // y is the text's baseline; no wrapping.
    void DrawText(const QString& text, double x, double y);
    double TextWidth(const QString& text) const;
    double TextHeight() const;

private:
    // The font of the current settings and its metrics on this surface. Both
    // are built on first use after a font setting changes, not per call: a
    // board repaint measures and draws a few hundred texts in one or two fonts.
    const QFont& CurrentFont() const;
    const QFontMetricsF& CurrentMetrics() const;
    void FontChanged();
    void UsePen(double width);
    // The text shaped in the current font on a raster surface, kept between
    // paints (see Graphics.cpp); nullptr on other surfaces.
    ShapedText* Shaped(const QString& text) const;

    QPainter& mPainter;
    double mWidth;
    double mHeight;
    OutlinePlacement mPlacement;
    QColor mColor{0, 0, 0};
    double mPenSize = 1.0;
    QString mFontName = QStringLiteral("System");
    double mFontSize = 12.0;
    bool mBold = false;

    mutable std::optional<QFont> mFont;
    mutable std::optional<QFontMetricsF> mMetrics;
    // Whether the painter holds the current font already.
    bool mPainterHasFont = false;
    // Screen and image surfaces; pages keep Qt's own text path, which carries
    // the characters into a PDF file.
    bool mRaster = false;
    // Identifies the current font on this surface among the shaped texts.
    mutable QString mFontKey;
};
