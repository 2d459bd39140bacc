#pragma once

#include "ModalLayer.h"

#include <QPixmap>

#include <functional>
#include <optional>

class QPushButton;

// The one way the program shows a dialog: a modal layer over the whole main window with a fully transparent
// barrier that takes every click outside the panel, and the panel in the middle, appearing by scaling up from
// nothing to full size. Whether a click on the barrier (or Escape) closes the dialog is the dialog's choice.
// Enter and Space press the panel's default button (a QPushButton marked setDefault(true)) wherever the focus is
// in the dialog, unless the focused control takes the key itself. The window's own buttons stay usable above it.
//
// Tests find the dialog on screen through openDialogs()/topmost() instead of hunting for windows.
class DialogOverlay : public ModalLayer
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
    // The button Enter and Space press: the panel's visible, enabled QPushButton marked as default, if any.
    QPushButton* defaultButton() const;
    // Where the panel stands (or will stand once grown), in overlay coordinates.
    QRect panelGeometry() const;

    qreal panelScale() const { return m_scale; }
    void setPanelScale(qreal scale);

protected:
    QRect contentRect() const override { return panelGeometry(); }
    void relayout() override;
    void withdraw() override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DialogOverlay(QWidget* host, QWidget* panel, const Options& options);
    void finishEntrance();

    Options m_options;
    QWidget* m_panel = nullptr;
    QPixmap m_snapshot; // the panel as drawn at full size, shown scaled while it grows
    qreal m_scale = 0;
};
