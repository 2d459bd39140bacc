#pragma once

#include <QWidget>

class NetworkImage;
class QLabel;

// One QR entry of the contact pages: the picture and under it the title.
class QrCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QrCard)
public:
    explicit QrCard(QWidget* parent = nullptr);

    void setPicture(const QString& url);
    void setTitle(const QString& title);
    // The picture's side in pixels and the title's font.
    void setMeasures(int pictureSide, const QFont& titleFont);

    NetworkImage* picture() const { return m_picture; }
    QLabel* titleLabel() const { return m_title; }

private:
    NetworkImage* m_picture = nullptr;
    QLabel* m_title = nullptr;
};
