#include "Graphics.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <optional>

// A text as the surface draws and measures it: its glyphs with their
// positions from the baseline's start, and its advance. Shaping a text (script
// analysis, glyph lookup, positioning) costs far more than drawing its glyphs
// from the glyph cache, and a board repaint draws the same nine digits in two
// fonts a few hundred times, so raster surfaces shape each text once per font
// for the life of the program.
struct ShapedText {
    QList<QGlyphRun> runs;
    double advance = 0;
    // The glyphs' outlines from the baseline's start, built on first use.
    // Qt draws glyphs above a size limit by filling their outlines, loading
    // each outline from the font file every time; the board's digits pass
    // that limit on large canvases.
    std::optional<QPainterPath> outline;
    double pixelSize = 0;
};

namespace {

// A board needs 2 fonts x 9 digits per canvas size; the bound only matters
// when the window is resized through many sizes.
constexpr qsizetype kMaxShapedTexts = 2048;

// Qt's own limit for drawing glyphs from its glyph cache instead of as
// outlines, in device pixels.
double CachedGlyphSizeLimit()
{
    static const double limit = [] {
        const int size = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return size > 0 ? size : 64;
    }();
    return limit;
}

QHash<QString, ShapedText>& ShapedTexts()
{
    static QHash<QString, ShapedText> texts;
    // The shaped texts hold on to the fonts' engines, which must go while the
    // application's font database is still there.
    static const bool releasedOnExit = [] {
        qAddPostRoutine([] { ShapedTexts().clear(); });
        return true;
    }();
    Q_UNUSED(releasedOnExit);
    return texts;
}

} // namespace

Graphics::Graphics(QPainter& painter, double width, double height, OutlinePlacement placement)
    : mPainter(painter), mWidth(width), mHeight(height), mPlacement(placement)
{
    // Lines and rectangles land on whole pixels as the board's geometry
    // expects; only text is smoothed.
    mPainter.setRenderHint(QPainter::Antialiasing, false);
    mPainter.setRenderHint(QPainter::TextAntialiasing, true);
    mRaster = mPainter.paintEngine() && mPainter.paintEngine()->type() == QPaintEngine::Raster;
}

void Graphics::SetDrawingColor(const QColor& color) { mColor = color; }
void Graphics::SetPenSize(double width) { mPenSize = width; }

void Graphics::SetFontName(const QString& name)
{
    if (name != mFontName) {
        mFontName = name;
        FontChanged();
    }
}

void Graphics::SetFontSize(double size)
{
    if (size != mFontSize) {
        mFontSize = size;
        FontChanged();
    }
}

void Graphics::SetBold(bool bold)
{
    if (bold != mBold) {
        mBold = bold;
        FontChanged();
    }
}

void Graphics::FontChanged()
{
    mFontKey.clear();
    mFont.reset();
    mMetrics.reset();
    mPainterHasFont = false;
}

const QFont& Graphics::CurrentFont() const
{
    if (!mFont) {
        QFont font = mFontName == QLatin1String("System") ? QApplication::font() : QFont(mFontName);
        // Sizes are in surface units: convert through the device's resolution
        // so that a size of 25 is 25 units tall on screen, on paper and in a PDF.
        const int dpi = mPainter.device() ? mPainter.device()->logicalDpiY() : 72;
        if (mFontSize > 0)
            font.setPointSizeF(mFontSize * 72.0 / dpi);
        font.setBold(mBold);
        mFont = font;
    }
    return *mFont;
}

const QFontMetricsF& Graphics::CurrentMetrics() const
{
    if (!mMetrics)
        mMetrics.emplace(CurrentFont(), mPainter.device());
    return *mMetrics;
}

void Graphics::UsePen(double width)
{
    // QPainter compares a new pen with its own and skips the state change when
    // they match, so the many lines of one colour cost one change.
    const Qt::PenCapStyle cap = mPlacement == OutlinePlacement::Inside ? Qt::FlatCap : Qt::SquareCap;
    mPainter.setPen(QPen(mColor, width, Qt::SolidLine, cap, Qt::MiterJoin));
}

void Graphics::FillRectangle(double x, double y, double width, double height)
{
    mPainter.fillRect(QRectF(x, y, width, height), mColor);
}

void Graphics::DrawRectangle(double x, double y, double width, double height)
{
    UsePen(mPenSize);
    mPainter.setBrush(Qt::NoBrush);
    if (mPlacement == OutlinePlacement::Inside) {
        // The stroke runs half a pen inside the edges, so its outer side lies
        // on them.
        const double half = mPenSize / 2.0;
        mPainter.drawRect(QRectF(x + half, y + half, width - mPenSize, height - mPenSize));
    } else {
        mPainter.drawRect(QRectF(x, y, width, height));
    }
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2)
{
    UsePen(mPenSize);
    mPainter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Graphics::DrawText(const QString& text, double x, double y)
{
    // Text takes only the pen's colour; the same pen as the lines' saves a
    // state change between a text and the next line.
    UsePen(mPenSize);
    if (ShapedText* shaped = Shaped(text)) {
        const double scale = std::sqrt(std::abs(mPainter.deviceTransform().determinant()));
        if (shaped->pixelSize * scale < CachedGlyphSizeLimit()) {
            for (const QGlyphRun& run : shaped->runs)
                mPainter.drawGlyphRun(QPointF(x, y), run);
            return;
        }
        if (!shaped->outline) {
            QPainterPath outline;
            outline.setFillRule(Qt::WindingFill);
            for (const QGlyphRun& run : shaped->runs) {
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < glyphs.size(); ++i)
                    outline.addPath(run.rawFont().pathForGlyph(glyphs[i]).translated(positions[i]));
            }
            shaped->outline = outline;
        }
        // Filled as Qt fills large glyphs: smoothed like text.
        const bool smooth = mPainter.testRenderHint(QPainter::Antialiasing);
        mPainter.setRenderHint(QPainter::Antialiasing, true);
        mPainter.fillPath(shaped->outline->translated(x, y), mColor);
        mPainter.setRenderHint(QPainter::Antialiasing, smooth);
        return;
    }
    if (!mPainterHasFont) {
        mPainter.setFont(CurrentFont());
        mPainterHasFont = true;
    }
    mPainter.drawText(QPointF(x, y), text);
}

ShapedText* Graphics::Shaped(const QString& text) const
{
    if (!mRaster)
        return nullptr;
    if (mFontKey.isEmpty()) {
        const QPaintDevice* device = mPainter.device();
        mFontKey = CurrentFont().key() + QLatin1Char('@') + QString::number(device ? device->logicalDpiY() : 0)
                   + QLatin1Char('/') + QString::number(device ? device->logicalDpiX() : 0) + QLatin1Char(':');
    }
    const QString key = mFontKey + text;
    QHash<QString, ShapedText>& texts = ShapedTexts();
    const auto found = texts.find(key);
    if (found != texts.end())
        return &*found;

    if (texts.size() >= kMaxShapedTexts)
        texts.clear();
    QTextLayout layout(text, CurrentFont(), mPainter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedText shaped;
    // The layout puts the first baseline at the line's ascent; the surface
    // draws from the baseline.
    const QPointF toBaseline(0, -line.ascent());
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at += toBaseline;
        run.setPositions(positions);
        shaped.runs.append(run);
    }
    shaped.advance = CurrentMetrics().horizontalAdvance(text);
    if (!shaped.runs.isEmpty())
        shaped.pixelSize = shaped.runs.constFirst().rawFont().pixelSize();
    return &*texts.insert(key, shaped);
}

double Graphics::TextWidth(const QString& text) const
{
    if (ShapedText* shaped = Shaped(text))
        return shaped->advance;
    return CurrentMetrics().horizontalAdvance(text);
}

double Graphics::TextHeight() const { return CurrentMetrics().height(); }
