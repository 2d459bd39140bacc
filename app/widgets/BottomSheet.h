#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QVBoxLayout;

// A modal sheet that slides up from the bottom of the window over a shaded barrier. The barrier takes every click
// outside the sheet; a click on it, or Escape, closes the sheet. The sheet spans the window's width at a fixed
// height and deletes itself (and its content) once closed.
class BottomSheet : public QWidget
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
    bool isAnimating() const;

    // 0 hidden below the window .. 1 fully up.
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);

public Q_SLOTS:
    // Slides the sheet down and deletes it; `closed` is emitted at once. Safe to call more than once.
    void dismiss();

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    BottomSheet(QWidget* host, QWidget* content, int height);
    void relayout();
    QRect sheetGeometry(qreal progress) const;

    QPointer<QWidget> m_host;
    QWidget* m_sheet = nullptr;
    QWidget* m_content = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    int m_height = 0;
    qreal m_progress = 0;
    bool m_dismissed = false;
    bool m_pressedOutside = false;
};
