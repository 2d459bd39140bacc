#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QPropertyAnimation;
class QPushButton;

// The one way the program shows a dialog: an overlay over the whole main window with a fully transparent
// barrier that takes every click outside the panel, and the panel in the middle, appearing by scaling up from
// nothing to full size. Whether a click on the barrier (or Escape) closes the dialog is the dialog's choice.
// Enter and Space press the panel's default button (a QPushButton marked setDefault(true)) wherever the focus is
// in the dialog, unless the focused control takes the key itself. The window's own buttons stay usable above it.
//
// Tests find the dialog on screen through openDialogs()/topmost() instead of hunting for windows.
class DialogOverlay : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogOverlay)
    Q_PROPERTY(qreal panelScale READ panelScale WRITE setPanelScale)
public:
    static constexpr int AnimationMs = 200;

    struct Options
    {
        // A click on the barrier closes the dialog (without anything the panel would save).
        bool closeOnOutsideClick = true;
        // Whether Escape closes the dialog the same way; unset: as closeOnOutsideClick says. A dialog that outside
        // clicks leave open may still let Escape close it.
        std::optional<bool> closeOnEscape;
        // The panel's size in pixels, asked again whenever the window changes size; empty: its size hint.
        std::function<QSize()> panelSize;
        // Rounded corners of the panel, for the soft shadow drawn around it (0: no shadow).
        qreal shadowRadius = 0;
    };

    // Shows `panel` over the window that holds `anchor` and takes ownership of it. Returns the overlay, which
    // deletes itself (and the panel) once closed.
    static DialogOverlay* open(QWidget* anchor, QWidget* panel, const Options& options);

    // Dialogs on screen, the oldest first.
    static QList<DialogOverlay*> openDialogs();
    // The dialog on top, or nullptr.
    static DialogOverlay* topmost();

    QWidget* panel() const { return m_panel; }
    bool closesOnOutsideClick() const { return m_options.closeOnOutsideClick; }
    // The button Enter and Space press: the panel's visible, enabled QPushButton marked as default, if any.
    QPushButton* defaultButton() const;
    bool isAnimating() const;
    // Where the panel stands (or will stand once grown), in overlay coordinates.
    QRect panelGeometry() const;

    qreal panelScale() const { return m_scale; }
    void setPanelScale(qreal scale);

public Q_SLOTS:
    // Closes the dialog now; `closed` follows. Safe to call more than once.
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
    DialogOverlay(QWidget* host, QWidget* panel, const Options& options);
    void relayout();
    void finishEntrance();

    Options m_options;
    QPointer<QWidget> m_host;
    QWidget* m_panel = nullptr;
    QPropertyAnimation* m_animation = nullptr;
    QPixmap m_snapshot; // the panel as drawn at full size, shown scaled while it grows
    qreal m_scale = 0;
    bool m_dismissed = false;
    bool m_pressedOutside = false;
};
