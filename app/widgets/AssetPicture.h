#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// One of the program's own pictures (assets/images/...), drawn sharp at the widget's size and pixel ratio,
// aspect kept, optionally with rounded corners.
class AssetPicture : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AssetPicture)
public:
    explicit AssetPicture(const QString& file = {}, QWidget* parent = nullptr);

    void setFile(const QString& file);
    QString file() const { return m_file; }
    void setCornerRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_file;
    qreal m_radius = 0;
    QPixmap m_rounded; // the picture with its corners cut, for m_roundedKey
    QString m_roundedKey;
};
