#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;

// A soft fade at the bottom (or top) of a scrolling region, into the colour behind it, while more lies below (or
// above): it tells that the region scrolls and keeps a half-visible row from running into what is next to the
// region.
class ScrollFade : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScrollFade)
public:
    enum class Edge { Top, Bottom };

    ScrollFade(QAbstractScrollArea* area, const QColor& background, Edge edge = Edge::Bottom);

    void setFadeHeight(int pixels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QPointer<QAbstractScrollArea> m_area;
    QColor m_background;
    Edge m_edge;
    int m_height = 18;
};
