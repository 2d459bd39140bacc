#pragma once

#include <QAbstractButton>

// One tab of the subject bar: its label centred, a blue rounded background behind the label when selected.
class SubjectTab : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubjectTab)
public:
    explicit SubjectTab(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
