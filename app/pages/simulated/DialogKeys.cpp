/*
 * Puts a key filter on a dialog overlay that turns Enter, Return and Space into a click on the
 * default button. The filter is parented to the overlay, so it is deleted along with it.
 */
#include "DialogKeys.h"

#include "widgets/DialogOverlay.h"

#include <QAbstractButton>
#include <QKeyEvent>

DialogKeys::DialogKeys(DialogOverlay* overlay, QAbstractButton* defaultButton)
    : QObject(overlay), m_button(defaultButton)
{
}

void DialogKeys::install(DialogOverlay* overlay, QAbstractButton* defaultButton)
{
    if (!overlay || !defaultButton)
        return;
    overlay->installEventFilter(new DialogKeys(overlay, defaultButton));
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The QPointer becomes null if the button is deleted first, and a disabled button is not
    // clicked; in both cases the key is passed on.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && m_button && m_button->isEnabled()) {
        m_button->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
