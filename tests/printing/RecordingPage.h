#pragma once

#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

// A page that keeps every text, line and rectangle painted on it, in the
// painter's own coordinates, at 72 units per inch like the PDF page.
class RecordingPage : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF baselineStart;
        QColor color;
        double fontSize; // in page units
        bool bold;
        int order; // place among all recorded operations, from 0
    };
    struct Line {
        QLineF line;
        QColor color;
        double penWidth;
        int order;
    };
    struct Rect {
        QRectF rect;
        QColor color;
        double penWidth; // of an outline
        bool filled;     // a fill rather than an outline
        int order;
    };

    RecordingPage(int width, int height);
    ~RecordingPage() override;

    QPaintEngine* paintEngine() const override;

    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Rect> rects;
    // How many operations have been recorded.
    int operations = 0;

    // The first recorded text equal to text, or nullptr.
    const Text* FindText(const QString& text) const;
    bool Empty() const { return texts.empty() && lines.empty() && rects.empty(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int mWidth;
    int mHeight;
    std::unique_ptr<QPaintEngine> mEngine;
};
