/*
 * Lets a test paint with an ordinary QPainter and read back what was painted. The page hands the
 * painter its own engine, which remembers the current pen and brush and adds an entry to the
 * page's lists for texts, lines and rectangles. One counter on the page numbers the entries across
 * all three lists, so their painting order can be compared.
 */
#include "RecordingPage.h"

#include <QPaintEngineState>
#include <QTextItem>

namespace {

class RecordingEngine final : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating missing ones, so calls arrive in the
    // coordinates the drawing code used.
    explicit RecordingEngine(RecordingPage& page) : QPaintEngine(AllFeatures), mPage(page) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Just the flagged parts of the state are fresh. Pen and brush are kept because the draw
        // calls do not carry them.
        if (state.state() & DirtyPen)
            mPen = state.pen();
        if (state.state() & DirtyBrush)
            mBrush = state.brush();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QFont font = item.font();
        mPage.texts.push_back({item.text(), p, mPen.color(), font.pointSizeF(), font.bold(), mPage.operations++});
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            mPage.lines.push_back({lines[i], mPen.color(), mPen.widthF(), mPage.operations++});
    }

    void drawRects(const QRectF* rects, int count) override
    {
        // A rectangle with both brush and pen becomes two entries, the fill first: on a new page
        // the fill has order 0 and the outline order 1.
        for (int i = 0; i < count; ++i) {
            if (mBrush.style() != Qt::NoBrush)
                mPage.rects.push_back({rects[i], mBrush.color(), 0, true, mPage.operations++});
            if (mPen.style() != Qt::NoPen)
                mPage.rects.push_back({rects[i], mPen.color(), mPen.widthF(), false, mPage.operations++});
        }
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    RecordingPage& mPage;
    QPen mPen;
    QBrush mBrush;
};

} // namespace

RecordingPage::RecordingPage(int width, int height)
    : mWidth(width), mHeight(height), mEngine(std::make_unique<RecordingEngine>(*this))
{
}

RecordingPage::~RecordingPage() = default;

QPaintEngine* RecordingPage::paintEngine() const { return mEngine.get(); }

const RecordingPage::Text* RecordingPage::FindText(const QString& text) const
{
    // The result points into the vector, so painting more text may leave it dangling.
    for (const Text& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

int RecordingPage::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return mWidth;
    case PdmHeight: return mHeight;
    // Millimetres must agree with 72 units per inch: a width of 578 gives 578 * 25.4 / 72, rounded
    // to 204.
    case PdmWidthMM: return qRound(mWidth * 25.4 / 72);
    case PdmHeightMM: return qRound(mHeight * 25.4 / 72);
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    // At 72 dots per inch a point is one page unit, so font sizes in points are sizes on the page.
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 72;
    case PdmDevicePixelRatio: return 1;
    // Qt expects this ratio multiplied by its own fixed scale, so this stands for 1.0.
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
    }
}
