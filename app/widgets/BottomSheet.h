#pragma once

#include "ModalLayer.h"

// A modal sheet that slides up from the bottom of the window over a shaded barrier (a modal layer). The barrier takes
// every click outside the sheet; a click on it, or Escape, closes the sheet. The sheet spans the window's width at a
// fixed height and deletes itself (and its content) once closed.
class BottomSheet : public ModalLayer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BottomSheet)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)
public:
    static constexpr int AnimationMs = 180;

    // Opens a sheet `height` pixels high over the window that holds `anchor`, showing `content` (taken over).
    static BottomSheet* open(QWidget* anchor, QWidget* content, int height);

    // The sheet open over the window that holds `anchor`, or nullptr.
    static BottomSheet* current(QWidget* anchor);

    QWidget* content() const { return m_content; }
    QWidget* sheet() const { return m_sheet; }
    int sheetHeight() const { return m_height; }
    void setSheetHeight(int height);

    // 0 hidden below the window .. 1 fully up.
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);

protected:
    QRect contentRect() const override;
    void relayout() override;
    // Slides the sheet down, then deletes it; it takes no click or key meanwhile.
    void withdraw() override;
    void paintEvent(QPaintEvent* event) override;

private:
    BottomSheet(QWidget* host, QWidget* content, int height);
    QRect sheetGeometry(qreal progress) const;

    QWidget* m_sheet = nullptr;
    QWidget* m_content = nullptr;
    int m_height = 0;
    qreal m_progress = 0;
};
