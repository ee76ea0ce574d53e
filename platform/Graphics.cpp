#include "Graphics.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

Graphics::Graphics(QPainter& painter, double width, double height)
    : mPainter(painter), mWidth(width), mHeight(height)
{
    // Lines and rectangles land on whole pixels as the board's geometry
    // expects; only text is smoothed.
    mPainter.setRenderHint(QPainter::Antialiasing, false);
    mPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

void Graphics::SetDrawingColor(const QColor& color) { mColor = color; }
void Graphics::SetPenSize(double width) { mPenSize = width; }
void Graphics::SetFontName(const QString& name) { mFontName = name; }
void Graphics::SetFontSize(double size) { mFontSize = size; }
void Graphics::SetBold(bool bold) { mBold = bold; }

QFont Graphics::CurrentFont() const
{
    QFont font = mFontName == QLatin1String("System") ? QApplication::font() : QFont(mFontName);
    // Sizes are in surface units: convert through the device's resolution so
    // that a size of 25 is 25 units tall on screen, on paper and in a PDF.
    const int dpi = mPainter.device() ? mPainter.device()->logicalDpiY() : 72;
    if (mFontSize > 0)
        font.setPointSizeF(mFontSize * 72.0 / dpi);
    font.setBold(mBold);
    return font;
}

void Graphics::FillRectangle(double x, double y, double width, double height)
{
    mPainter.fillRect(QRectF(x, y, width, height), mColor);
}

void Graphics::DrawRectangle(double x, double y, double width, double height)
{
    mPainter.setPen(QPen(mColor, mPenSize, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    mPainter.setBrush(Qt::NoBrush);
    mPainter.drawRect(QRectF(x, y, width, height));
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    mPainter.setPen(QPen(mColor, mPenSize, Qt::SolidLine, Qt::SquareCap));
    mPainter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Graphics::DrawText(const QString& text, double x, double y)
{
    mPainter.setPen(QPen(mColor));
    mPainter.setFont(CurrentFont());
    mPainter.drawText(QPointF(x, y), text);
}

double Graphics::TextWidth(const QString& text) const
{
    return QFontMetricsF(CurrentFont(), mPainter.device()).horizontalAdvance(text);
}

double Graphics::TextHeight() const
{
    return QFontMetricsF(CurrentFont(), mPainter.device()).height();
}
