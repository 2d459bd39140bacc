/*
 * Builds the entrance page once and then keeps it in step with two sources. Scale changes resize
 * it through applyScale, and exam-list changes run refresh. Refresh shows either the confirm
 * button or the load-failure view in the same right-hand column, depending on whether the exam
 * list failed. Return and Enter press whichever of the two is visible, while Escape and Backspace
 * go home. Destroying the page stops the exam provider's background retries.
 */
#include "RealSimulationExamEntrancePage.h"

#include "HallFonts.h"
#include "pages/simulated/ExamLook.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "widgets/AssetPicture.h"
#include "widgets/Palette.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor PanelFill{0xE6, 0xEF, 0xEE};
} // namespace

const QString RealSimulationExamEntrancePage::Rules = QStringLiteral(
    "\n           考试须知:\n        1.遵守考场纪律，服从监考人员指挥。 \n        "
    "2.进入考场，手机，拷机关机。禁止抽烟，禁止吃零食。\n"
    "        3.未经工作人员允许，考生禁止随意出入考场。 \n        4.考场内禁止大声喧唑，禁止随意走动。 \n"
    "        5.考试中认真答题，不准交头接耳。 \n        6.考试中不准冒名顶替，不准弄虚作假。 \n"
    "        7.注意考场卫生，禁止随地吐痰,禁止乱扔纸屑。 \n        8.爱护公物及考试设备。");
const QString RealSimulationExamEntrancePage::Hint = QStringLiteral(
    "操作提示：每题考试答案确定后，点击【下一题】电脑立即， 绑定所选答案，如选择错误，系统将提示正确答案，"
    "提示后 不允许修改答案。");
const QString RealSimulationExamEntrancePage::SampleIdNumber = QStringLiteral("6501**********0012");
const QString RealSimulationExamEntrancePage::SampleName = QStringLiteral("阿**");

RealSimulationExamEntrancePage::RealSimulationExamEntrancePage(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("realSimulationExamEntrance"));
    // Strong focus lets keyPressEvent receive Return, Enter, Escape and Backspace; showEvent takes
    // the focus each time the page appears.
    setFocusPolicy(Qt::StrongFocus);
    // The terminal reads left to right in both interface languages.
    setLayoutDirection(Qt::LeftToRight);
    build();
    // Only later changes arrive through these signals, so the constructor calls applyScale and
    // refresh itself once the connections exist.
    connect(m_context.scale, &Scale::changed, this, &RealSimulationExamEntrancePage::applyScale);
    ExamProvider* exam = m_context.providers->exam();
    connect(exam, &ExamProvider::changed, this, &RealSimulationExamEntrancePage::refresh);
    // Leaving the entrance (home, or into the exam) ends the list's background retries.
    connect(this, &QObject::destroyed, exam, [exam] { exam->stopRetries(); });
    applyScale();
    refresh();
}

void RealSimulationExamEntrancePage::refresh()
{
    const bool failed = m_context.providers->exam()->listFailed();
    // Exactly one of the two is visible at a time, and keyPressEvent relies on this to choose what
    // Enter presses.
    m_confirm->setVisible(!failed);
    m_failed->setVisible(failed);
}

void RealSimulationExamEntrancePage::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderTitle(m_context, this));
    m_body = new QWidget(this);
    ExamLook::fill(m_body, Palette::Surface);
    auto* body = new QVBoxLayout(m_body);
    layout->addWidget(m_body, 1);

    m_banner = new RoundedPanel(Palette::Brand, m_body);
    m_banner->setObjectName(QStringLiteral("hallBanner"));
    m_banner->setGradient(Palette::Brand, Palette::Brand.lighter(160));
    auto* banner = new QHBoxLayout(m_banner);
    m_logo = new AssetPicture(m_context.asset(QStringLiteral("assets/images/image/logo.png")), m_banner);
    banner->addWidget(m_logo, 0, Qt::AlignCenter);
    body->addWidget(m_banner);

    m_panel = new QWidget(m_body);
    m_panel->setObjectName(QStringLiteral("hallRulesPanel"));
    // A plain QWidget paints a stylesheet background only with this attribute set.
    m_panel->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the fill and border to the panel itself; a bare rule would cascade
    // the border onto every child label.
    m_panel->setStyleSheet(QStringLiteral("#hallRulesPanel{background:%1;border:1px solid %2;}")
                               .arg(PanelFill.name(), Palette::TextHint.name()));
    auto* panel = new QHBoxLayout(m_panel);
    body->addWidget(m_panel, 1);

    m_rules = ExamLook::label(m_panel, QStringLiteral("hallRules"), Palette::TextSecondary);
    m_rules->setText(Rules);
    m_rules->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel->addWidget(m_rules, 1);
    // A one-pixel filled widget serves as the vertical divider between the rules and the right
    // column.
    m_line = new QWidget(m_panel);
    ExamLook::fill(m_line, Palette::TextSecondary);
    m_line->setFixedWidth(1);
    panel->addWidget(m_line);

    auto* right = new QVBoxLayout();
    panel->addLayout(right, 1);
    m_title = ExamLook::label(m_panel, QStringLiteral("terminalTitle"), Palette::Text);
    m_title->setText(QStringLiteral("理论考试10号考台"));
    m_id = ExamLook::label(m_panel, QStringLiteral("candidateId"), Palette::Wrong);
    m_id->setText(QStringLiteral("身份证号：") + SampleIdNumber);
    m_name = ExamLook::label(m_panel, QStringLiteral("candidateName"), Palette::Wrong);
    m_name->setText(QStringLiteral("考试姓名：") + SampleName);
    m_confirm = ExamLook::button(m_panel, QStringLiteral("hallConfirmButton"), Palette::Surface, Palette::Text,
                                 Palette::TextHint, 0);
    m_confirm->setText(QStringLiteral("确认"));
    connect(m_confirm, &QPushButton::clicked, this,
            [this] { m_context.router->go(QStringLiteral("real_simulation_exam")); });
    auto* instruction = new QHBoxLayout();
    instruction->setSpacing(0);
    // The instruction is split into three labels in different colours, with zero spacing so they
    // read as one sentence. They are kept in m_instruction so applyScale can give each one the
    // scaled font.
    const QList<QPair<QString, QColor>> pieces = {{QStringLiteral("点击"), Palette::Wrong},
                                                  {QStringLiteral("“确认”"), Palette::Text},
                                                  {QStringLiteral("按钮考试考试"), Palette::Wrong}};
    for (const auto& [text, colour] : pieces) {
        QLabel* piece = ExamLook::label(m_panel, QStringLiteral("instructionPiece"), colour);
        piece->setText(text);
        instruction->addWidget(piece);
        m_instruction.append(piece);
    }
    instruction->addStretch(1);
    m_hint = ExamLook::label(m_panel, QStringLiteral("hallHint"), Palette::TextSecondary);
    m_hint->setText(Hint);
    m_hint->setWordWrap(true);
    right->addWidget(m_title);
    right->addWidget(m_id);
    right->addWidget(m_name);
    right->addWidget(m_confirm);
    m_failed = new LoadFailedView(m_context, m_panel);
    m_failed->setObjectName(QStringLiteral("hallListFailed"));
    m_failed->hide();
    // Retrying goes to the provider; when its state changes, the changed signal runs refresh,
    // which swaps the confirm button back in once the list loads.
    connect(m_failed, &LoadFailedView::retryRequested, this, [this] { m_context.providers->exam()->retryList(); });
    right->addWidget(m_failed);
    right->addLayout(instruction);
    right->addWidget(m_hint);
    right->addStretch(1);
}

void RealSimulationExamEntrancePage::applyScale()
{
    const Scale& scale = *m_context.scale;
    // Horizontal sizes use the width factor and vertical sizes the height factor, so the page
    // stretches with the window's aspect.
    m_body->layout()->setContentsMargins(scale.w(16), scale.h(10), scale.w(16), scale.h(10));
    m_body->layout()->setSpacing(scale.h(10));
    m_banner->setFixedHeight(scale.h(130));
    // Taking the smaller of the two scaled radii keeps the corners circular when the width and
    // height factors differ.
    m_banner->setRadius(std::min(scale.w(12), scale.h(12)));
    m_logo->setFixedSize(scale.w(210), scale.h(75));
    m_panel->layout()->setContentsMargins(scale.w(10), scale.h(6), scale.w(20), scale.h(10));
    m_panel->layout()->setSpacing(scale.w(20));
    m_rules->setFont(HallFonts::chinese(scale, 14.5));
    m_title->setFont(HallFonts::chinese(scale, 17, QFont::Bold));
    const QFont red = HallFonts::chinese(scale, 15, QFont::Bold);
    m_id->setFont(red);
    m_name->setFont(red);
    m_confirm->setFont(HallFonts::chinese(scale, 22, QFont::Bold));
    m_confirm->setFixedSize(scale.w(150), scale.h(40));
    for (QLabel* piece : m_instruction)
        piece->setFont(HallFonts::chinese(scale, 16, QFont::Bold));
    m_hint->setFont(HallFonts::chinese(scale, 14));
    // Item 2 of the panel layout is the right column, added after the rules label (0) and the
    // divider (1). Reordering build breaks this cast.
    static_cast<QVBoxLayout*>(m_panel->layout()->itemAt(2)->layout())->setSpacing(scale.h(12));
}

void RealSimulationExamEntrancePage::keyPressEvent(QKeyEvent* event)
{
    // With the list loaded, Enter confirms; after a failure it presses the failure view's retry
    // button instead.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_confirm->isVisible())
            m_confirm->click();
        else
            m_failed->retryButton()->click();
        return;
    }
    // Both keys leave for home. Destroying the page then stops the retries through the connection
    // made in the constructor.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Backspace) {
        m_context.router->go(QStringLiteral("home"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void RealSimulationExamEntrancePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is taken on every show, so the keys work without a click first.
    setFocus(Qt::OtherFocusReason);
}
