#pragma once

#include <QObject>
#include <QSize>

// Screen-size scaling against the 920 x 654 design: every length of a screen is given in design units and
// goes through here. The root updates the factors whenever the window size changes.
class Scale : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Scale)
public:
    static constexpr QSize DesignSize{920, 654};

    explicit Scale(QObject* parent = nullptr);

    void setWindowSize(const QSize& size);
    QSize windowSize() const { return m_size; }

    double widthFactor() const { return m_size.width() / double(DesignSize.width()); }
    double heightFactor() const { return m_size.height() / double(DesignSize.height()); }

    // Scaled width, height and font size (fonts follow the width factor), rounded to whole pixels.
    int w(double designUnits) const;
    int h(double designUnits) const;
    int sp(double designPoints) const;
    double wf(double designUnits) const { return designUnits * widthFactor(); }
    double hf(double designUnits) const { return designUnits * heightFactor(); }
    double spf(double designPoints) const { return designPoints * widthFactor(); }

Q_SIGNALS:
    void changed();

private:
    QSize m_size = DesignSize;
};
