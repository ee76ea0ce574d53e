#pragma once

#include <QAbstractButton>

// Placeholder: replaced by the custom-drawn push button.
class KitPushButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitPushButton(QWidget* parent = nullptr) : QAbstractButton(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {}
};
