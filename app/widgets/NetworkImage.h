#pragma once

#include <QImage>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

// A picture loaded from a network address (through NetworkImageLoader and its disk cache), fitted into the
// widget: `Cover` fills it and crops what sticks out, `Contain` shows the whole picture. Corners can be
// rounded or the picture cut to a circle. While loading, and when the picture cannot be had, a quiet
// placeholder stands in its place. Drawn for the screen's pixel ratio.
class NetworkImage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkImage)
public:
    enum class Fit { Cover, Contain };
    enum class State { Empty, Loading, Ready, Failed };

    explicit NetworkImage(QWidget* parent = nullptr);

    void setUrl(const QString& url);
    QString url() const { return m_url.toString(); }
    void setFit(Fit fit);
    Fit fit() const { return m_fit; }
    // Radius in logical pixels; 0 for square corners.
    void setCornerRadius(qreal radius);
    void setCircle(bool circle);
    bool isCircle() const { return m_circle; }

    State state() const { return m_state; }
    // The picture as decoded (null until it arrived).
    QImage image() const { return m_image; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void stateChanged(NetworkImage::State state);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setState(State state);
    void take(const QUrl& url, const QImage& image);
    QPainterPath shapeOf(const QRectF& rect) const;
    QRectF pictureRect() const;
    void paintPlaceholder(QPainter& painter) const;
    void invalidate();

    QUrl m_url;
    Fit m_fit = Fit::Cover;
    qreal m_radius = 0;
    bool m_circle = false;
    State m_state = State::Empty;
    QImage m_image;
    QPixmap m_rendered; // m_image fitted, shaped and scaled for the current size and pixel ratio
    QSize m_renderedFor;
    qreal m_renderedRatio = 0;
};
