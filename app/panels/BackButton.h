#pragma once

#include <QAbstractButton>

// The header's back button: a white chevron pointing left (in both languages: the header row never mirrors),
// with a faint white disc under the pointer.
class BackButton : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackButton)
public:
    explicit BackButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
