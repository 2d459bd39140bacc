#pragma once

#include <QAbstractButton>

class LineGlyph;
class NetworkImage;
class QLabel;

// One category on the category page: its picture at the start, its title, and at the end the number of its
// questions and a chevron pointing to the end of the line. Tinted light blue under the mouse; a thin line below.
class CateRow : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CateRow)
public:
    explicit CateRow(QWidget* parent = nullptr);

    void setCategory(const QString& image, const QString& title, int questionCount);
    // Picture box side, row height and the two fonts.
    void setMetrics(int pictureSide, int height, const QFont& titleFont, const QFont& countFont, int padding);

    NetworkImage* picture() const { return m_picture; }
    QLabel* title() const { return m_title; }
    QLabel* count() const { return m_count; }
    LineGlyph* chevron() const { return m_chevron; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NetworkImage* m_picture = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    LineGlyph* m_chevron = nullptr;
};
