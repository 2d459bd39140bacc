/*
 * Stacks a HeaderTitle over a ContentFrame that takes the spare height, and puts an ArticleList of
 * skill articles with Skill rows into the frame's panel.
 */
#include "SkillPage.h"

#include "ArticleList.h"
#include "ContentFrame.h"
#include "panels/HeaderTitle.h"
#include "services/BackendApi.h"
#include "widgets/RoundedPanel.h"

#include <QVBoxLayout>

SkillPage::SkillPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("skillPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new HeaderTitle(m_context, this);
    layout->addWidget(m_header);
    auto* frame = new ContentFrame(m_context, this);
    layout->addWidget(frame, 1);
    // The list is parented to the panel and added to the panel's layout, which ContentFrame
    // creates.
    m_list = new ArticleList(m_context, BackendApi::SkillArticles, ArticleRow::Kind::Skill, frame->panel());
    frame->panel()->layout()->addWidget(m_list);
}
