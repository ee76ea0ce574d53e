#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// The one drawing surface behind the board view, the printed page and the PDF
// page. It keeps a current colour, pen width and font; every fill, outline,
// line and text uses the settings made last. Coordinates and font sizes are in
// the surface's own units (pixels on screen, points on a page).
class Graphics {
public:
    // painter must be active; width and height are the surface's extent in its
    // own units.
    Graphics(QPainter& painter, double width, double height);

    double Width() const { return mWidth; }
    double Height() const { return mHeight; }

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
    void DrawRectangle(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);
    // y is the text's baseline; no wrapping.
    void DrawText(const QString& text, double x, double y);
    double TextWidth(const QString& text) const;
    double TextHeight() const;

private:
    QFont CurrentFont() const;

    QPainter& mPainter;
    double mWidth;
    double mHeight;
    QColor mColor{0, 0, 0};
    double mPenSize = 1.0;
    QString mFontName = QStringLiteral("System");
    double mFontSize = 12.0;
    bool mBold = false;
};
