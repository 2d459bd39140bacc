#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// What every modal piece over the main window shares: a layer covering the whole window that follows its size, a
// barrier that takes every click outside the content (a click there may close the layer), Escape (which may close
// it), the keyboard kept inside the content (Tab never leaves it, no key reaches the screen beneath), and the
// window's own buttons left usable above it. How the content appears, where it stands and how it goes away is the
// subclass's: DialogOverlay grows a panel in the middle, BottomSheet slides a sheet up from the bottom.
class ModalLayer : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalLayer)
public:
    bool closesOnOutsideClick() const { return m_closeOnOutsideClick; }
    bool closesOnEscape() const { return m_closeOnEscape; }
    bool isAnimating() const;
    bool isDismissed() const { return m_dismissed; }

public Q_SLOTS:
    // Closes the layer now; `closed` follows at once. Safe to call more than once.
    void dismiss();

Q_SIGNALS:
    void closed();

protected:
    // A layer over `host` (the window).
    ModalLayer(QWidget* host, bool closeOnOutsideClick, bool closeOnEscape);

    // Places the layer over the host and shows it on top with the keyboard; `content` (a child of the layer) is
    // where the keyboard stays. Called once by the subclass's constructor, when its content is ready to be placed.
    void present(QWidget* content);
    // Starts the entrance: `property` of the layer runs from 0 to 1 in `ms`.
    QPropertyAnimation* animateIn(const QByteArray& property, int ms);
    QPropertyAnimation* animation() const { return m_animation; }

    // Where the content stands now, in layer coordinates: presses outside it are presses on the barrier.
    virtual QRect contentRect() const = 0;
    // Follows the host's size; subclasses place their content after calling this.
    virtual void relayout();
    // Takes the layer off the screen once dismissed: hidden at once, or out of the way of pointer and keyboard
    // while it animates away. It deletes itself in the end.
    virtual void withdraw() = 0;

    QWidget* host() const { return m_host; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QPointer<QWidget> m_host;
    QWidget* m_content = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    const bool m_closeOnOutsideClick;
    const bool m_closeOnEscape;
    bool m_dismissed = false;
    bool m_pressedOutside = false;
};
