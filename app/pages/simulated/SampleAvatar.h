#pragma once

#include <QWidget>

// The sample candidate's picture on the mock-exam screens: a round portrait drawn by the program (a head and
// shoulders on the brand blue), so the screens show it at once and offline, without asking any server.
class SampleAvatar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SampleAvatar)
public:
    explicit SampleAvatar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
