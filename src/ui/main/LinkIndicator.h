#pragma once

#include <QColor>
#include <QWidget>

// The small circle on the status line whose colour tells the state of the USB link.
class LinkIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit LinkIndicator(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour{Qt::white};
};
