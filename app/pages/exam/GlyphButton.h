#pragma once

#include "widgets/LineGlyph.h"

#include <QAbstractButton>

class QBoxLayout;
class QLabel;

// A glyph and a text as one control: the glyph above the text (vertical) or the text followed by the glyph
// (horizontal). Clickable unless made passive, as the answer counters are.
class GlyphButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GlyphButton)
public:
    GlyphButton(LineGlyph::Kind kind, const QColor& color, Qt::Orientation orientation, QWidget* parent = nullptr);

    LineGlyph* glyph() const { return m_glyph; }
    QLabel* label() const { return m_label; }
    void setLabel(const QString& text);
    void setMetrics(int glyphSide, int gap, const QFont& font);
    // A passive one shows its figure and takes no clicks.
    void setPassive(bool passive);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LineGlyph* m_glyph = nullptr;
    QLabel* m_label = nullptr;
    QBoxLayout* m_layout = nullptr;
    bool m_passive = false;
};
