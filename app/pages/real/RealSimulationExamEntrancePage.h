#pragma once

#include <QWidget>

struct AppContext;
class LoadFailedView;
class QLabel;
class QPushButton;
class RoundedPanel;

// The entrance of the exam-hall simulation: a banner, the hall rules, the terminal's title with a sample
// candidate identity, and "确认", which starts the exam. Laid out left to right and in Chinese in both
// interface languages, as the terminal it imitates. It starts nothing else. While the exam list could not be
// fetched, the failure line and its retry (in the interface language) stand where "确认" was.
class RealSimulationExamEntrancePage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RealSimulationExamEntrancePage)
public:
    static const QString Rules;
    static const QString Hint;
    static const QString SampleIdNumber;
    static const QString SampleName;

    explicit RealSimulationExamEntrancePage(AppContext& context, QWidget* parent = nullptr);

    QPushButton* confirmButton() const { return m_confirm; }
    QLabel* rulesLabel() const { return m_rules; }
    LoadFailedView* failedView() const { return m_failed; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void applyScale();
    void refresh();

    AppContext& m_context;
    QWidget* m_body = nullptr;
    RoundedPanel* m_banner = nullptr;
    QWidget* m_panel = nullptr;
    QLabel* m_rules = nullptr;
    QWidget* m_line = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_id = nullptr;
    QLabel* m_name = nullptr;
    QPushButton* m_confirm = nullptr;
    QList<QLabel*> m_instruction;
    QLabel* m_hint = nullptr;
    QWidget* m_logo = nullptr;
    LoadFailedView* m_failed = nullptr;
};
