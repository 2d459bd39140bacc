#pragma once

#include <QWidget>

struct AppContext;
class QLabel;
class QPushButton;
class RoundedPanel;

// The result of the exam-hall simulation, as the terminal shows it: "信 息 提 示", the candidate and the score
// with passed or failed, and "关闭", which goes home. Read from the engine on every change, so the final score
// of a submission that ends after the screen opened replaces the first one.
class RealSimulationExamSubmetPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RealSimulationExamSubmetPage)
public:
    static const QString SampleCandidate;

    explicit RealSimulationExamSubmetPage(AppContext& context, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* messageLabel() const { return m_message; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void refresh();
    void applyScale();

    AppContext& m_context;
    QWidget* m_body = nullptr;
    RoundedPanel* m_titleBox = nullptr;
    RoundedPanel* m_messageBox = nullptr;
    RoundedPanel* m_closeBox = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_close = nullptr;
};
