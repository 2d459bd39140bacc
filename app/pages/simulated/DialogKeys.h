#pragma once

#include <QObject>
#include <QPointer>

class DialogOverlay;
class QAbstractButton;

// Enter and Space press the default button of an open dialog. The dialog's overlay holds the keyboard, so the
// keys are taken there; Escape stays the overlay's own (it closes what closes on an outside click).
class DialogKeys : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogKeys)
public:
    // Lives as long as `overlay`.
    static void install(DialogOverlay* overlay, QAbstractButton* defaultButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogKeys(DialogOverlay* overlay, QAbstractButton* defaultButton);

    QPointer<QAbstractButton> m_button;
};
