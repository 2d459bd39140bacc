#pragma once

#include "model/IconItemModel.h"

#include <QList>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class NetworkImage;
class Scale;

// A road sign shown large over the road-sign page: the picture, its name and its meaning in the interface
// language. The arrow keys step through the signs of the grid; Escape and a click outside close it (the
// dialog overlay does both).
class SignCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignCard)
public:
    static constexpr double WidthUnits = 440;
    static constexpr double HeightUnits = 470;
    static constexpr double PictureUnits = 260;
    static constexpr double NamePoints = 20;
    static constexpr double MeaningPoints = 16;
    static constexpr double MarginUnits = 28;

    SignCard(const Scale& scale, QList<IconItemModel> signs, int index, bool chinese, QWidget* parent = nullptr);

    int index() const { return m_index; }
    // Shows sign `index`; out of range is ignored.
    void showSign(int index);
    void setChinese(bool chinese);
    // Reading order: +1 is the next sign, -1 the one before; stops at either end.
    void step(int delta);
    // Reads the arrow keys that reach `widget` too (the dialog overlay keeps the focus for itself).
    void followKeysOf(QWidget* widget);

    QString name() const;
    QString meaning() const;
    NetworkImage* picture() const { return m_picture; }
    QSize designSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void applyScale();
    bool handleKey(int key);

    const Scale& m_scale;
    QList<IconItemModel> m_signs;
    int m_index = 0;
    bool m_chinese = false;
    QVBoxLayout* m_layout = nullptr;
    NetworkImage* m_picture = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_meaning = nullptr;
};
