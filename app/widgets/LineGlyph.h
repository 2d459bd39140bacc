#pragma once

#include <QColor>
#include <QWidget>

// The small drawn glyphs of the practice screens, in one colour, sharp at any size: the answer-sheet grid, the
// tick and cross of the counters (white on a filled circle), the gear, the star, the circular arrows of a refresh
// the chevron at the end of a list row, which points to the end of the line (left in right to left layouts), and
// the loudspeaker of reading aloud, whose sound waves also go towards the end of the line.
class LineGlyph : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineGlyph)
public:
    enum class Kind { AnswerSheet, TickCircle, CrossCircle, Gear, Star, Refresh, Chevron, Speaker };

    LineGlyph(Kind kind, const QColor& color, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QColor m_color;
};
