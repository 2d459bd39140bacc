/*
 * Builds the exam-hall result screen under the shared header: a column of three rounded panels
 * holding the title, the result message and the close button. refresh reads the pass flag and the
 * score from the exam provider and rewrites the message. It runs again on every change signal of
 * the provider, so a score that arrives later replaces the one shown. applyScale sizes the panels,
 * radii and fonts from the shared Scale and reruns on each change of it. Enter, Return, Space and
 * Escape all act through the close button, which routes home.
 */
#include "RealSimulationExamSubmetPage.h"

#include "HallFonts.h"
#include "pages/simulated/ExamLook.h"
#include "panels/HeaderTitle.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "widgets/Palette.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor TitleBoxFill{0xEE, 0xEE, 0xEE};
const QColor MessageBoxFill{0x93, 0xB4, 0xA6};
} // namespace

const QString RealSimulationExamSubmetPage::SampleCandidate = QStringLiteral("阿里木 ");

RealSimulationExamSubmetPage::RealSimulationExamSubmetPage(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("realSimulationExamSubmet"));
    setFocusPolicy(Qt::StrongFocus);
    setLayoutDirection(Qt::LeftToRight);
    // build has to come first, because refresh and applyScale write into the labels and panels it
    // creates.
    build();
    connect(m_context.providers->exam(), &ExamProvider::changed, this, &RealSimulationExamSubmetPage::refresh);
    connect(m_context.scale, &Scale::changed, this, &RealSimulationExamSubmetPage::applyScale);
    // Both are also called directly, so the page is filled and sized before either signal fires.
    refresh();
    applyScale();
}

void RealSimulationExamSubmetPage::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new HeaderTitle(m_context, this));
    m_body = new QWidget(this);
    ExamLook::fill(m_body, Palette::Surface);
    auto* body = new QVBoxLayout(m_body);
    layout->addWidget(m_body, 1);
    // The stretch of 1 above and 2 below splits the free height 1:2, so the panels sit a third of
    // the way down rather than centred.
    body->addStretch(1);

    m_titleBox = new RoundedPanel(TitleBoxFill, m_body);
    auto* titleLayout = new QVBoxLayout(m_titleBox);
    m_title = ExamLook::label(m_titleBox, QStringLiteral("hallResultTitle"), Palette::Wrong);
    m_title->setText(QStringLiteral("信 息 提 示"));
    m_title->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(m_title);
    body->addWidget(m_titleBox, 0, Qt::AlignHCenter);

    m_messageBox = new RoundedPanel(MessageBoxFill, m_body);
    auto* messageLayout = new QVBoxLayout(m_messageBox);
    m_message = ExamLook::label(m_messageBox, QStringLiteral("hallResultMessage"), Palette::Text);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    messageLayout->addWidget(m_message);
    body->addWidget(m_messageBox, 0, Qt::AlignHCenter);

    m_closeBox = new RoundedPanel(Palette::Brand, m_body);
    auto* closeLayout = new QVBoxLayout(m_closeBox);
    m_close = ExamLook::button(m_closeBox, QStringLiteral("hallCloseButton"), Palette::Surface, Palette::Text);
    m_close->setText(QStringLiteral("关闭"));
    // Every key that closes this screen clicks this button, so this route is the one way out
    // handled here.
    connect(m_close, &QPushButton::clicked, this, [this] { m_context.router->go(QStringLiteral("home")); });
    closeLayout->addWidget(m_close, 0, Qt::AlignCenter);
    body->addWidget(m_closeBox, 0, Qt::AlignHCenter);
    body->addStretch(2);
}

void RealSimulationExamSubmetPage::refresh()
{
    const ExamProvider* exam = m_context.providers->exam();
    // The score is shown whether the exam was passed or failed; only the wording, its spacing and
    // the text colour depend on transcript().
    const QString score = QString::number(exam->transcriptNum());
    if (exam->transcript()) {
        m_message->setText(SampleCandidate + QStringLiteral("恭 喜 你  ！ 考 试 合 格  ！ 成 绩 ") + score +
                           QStringLiteral(" 分 。"));
        ExamLook::setTextColour(m_message, Palette::Text);
    } else {
        m_message->setText(SampleCandidate + QStringLiteral("考试不合格！成绩") + score + QStringLiteral("分。"));
        ExamLook::setTextColour(m_message, Palette::Wrong);
    }
}

void RealSimulationExamSubmetPage::applyScale()
{
    const Scale& scale = *m_context.scale;
    // All three panels share one radius, the smaller of the scaled width and height units, so the
    // corners stay round when one axis is stretched more than the other; the button uses half of
    // it.
    const int radius = std::min(scale.w(10), scale.h(10));
    m_body->layout()->setSpacing(scale.h(14));
    m_titleBox->setFixedSize(scale.w(800), scale.h(80));
    // The message box gets only a fixed width, so its height follows the wrapped text plus the
    // 24-unit top and bottom margins.
    m_messageBox->setFixedWidth(scale.w(800));
    m_messageBox->layout()->setContentsMargins(scale.w(20), scale.h(24), scale.w(20), scale.h(24));
    m_closeBox->setFixedSize(scale.w(800), scale.h(150));
    for (RoundedPanel* box : {m_titleBox, m_messageBox, m_closeBox})
        box->setRadius(radius);
    m_title->setFont(HallFonts::chinese(scale, 38, QFont::Bold));
    m_message->setFont(HallFonts::chinese(scale, 23, QFont::Bold));
    m_close->setFont(HallFonts::chinese(scale, 24, QFont::Bold));
    m_close->setFixedSize(scale.w(250), scale.h(50));
    ExamLook::restyle(m_close, Palette::Surface, Palette::Text, QColor(), radius / 2);
}

void RealSimulationExamSubmetPage::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Escape does the same as Enter and Space here; any other key falls through to QWidget's
    // default handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Escape) {
        m_close->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RealSimulationExamSubmetPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is taken on every show, not only the first, so the keys above reach this page each
    // time it opens.
    setFocus(Qt::OtherFocusReason);
}
