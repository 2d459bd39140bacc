#pragma once

#include <QAbstractButton>

class NetworkImage;
class QLabel;

// One chapter in the player page's side list: a light grey box with the thumbnail above the title.
class ChapterCard : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterCard)
public:
    explicit ChapterCard(QWidget* parent = nullptr);

    void setPicture(const QString& url);
    void setTitle(const QString& title);
    void setMeasures(const QSize& picture, int radius, int innerSpace, const QFont& titleFont);

    NetworkImage* picture() const { return m_picture; }
    QLabel* titleLabel() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NetworkImage* m_picture = nullptr;
    QLabel* m_title = nullptr;
};
