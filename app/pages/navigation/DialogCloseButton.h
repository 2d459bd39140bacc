#pragma once

#include <QAbstractButton>

// The cross at the end of a dialog's title row, grey on a faint disc under the pointer.
class DialogCloseButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogCloseButton)
public:
    explicit DialogCloseButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
