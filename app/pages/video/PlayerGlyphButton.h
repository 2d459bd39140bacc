#pragma once

#include <QAbstractButton>
#include <QColor>

// A small white glyph button of the player page: play, pause, full screen, restore, and the chapter-list
// toggle. Optionally on a rounded backdrop.
class PlayerGlyphButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlayerGlyphButton)
public:
    enum class Glyph { Play, Pause, FullScreen, Restore, ListShown, ListHidden };

    explicit PlayerGlyphButton(Glyph glyph, QWidget* parent = nullptr);

    void setGlyph(Glyph glyph);
    Glyph glyph() const { return m_glyph; }
    void setBackdrop(const QColor& colour, qreal radius);
    // The glyph's side in pixels; the button adds a little space around it.
    void setGlyphSize(int pixels);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph m_glyph;
    QColor m_backdrop = Qt::transparent;
    qreal m_radius = 0;
    int m_glyphSize = 20;
};
