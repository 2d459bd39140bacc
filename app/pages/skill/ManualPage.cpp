/*
 * Shows the manual list (BackendApi::SkillManual, Manual rows) on a white, auto-filled page;
 * applyScale recomputes the padding around it at construction and on each scale change.
 */
#include "ManualPage.h"

#include "ArticleList.h"
#include "router/AppContext.h"
#include "services/BackendApi.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QVBoxLayout>

ManualPage::ManualPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("manualPage"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Palette::Surface);
    setPalette(white);
    auto* layout = new QVBoxLayout(this);
    m_list = new ArticleList(m_context, BackendApi::SkillManual, ArticleRow::Kind::Manual, this);
    layout->addWidget(m_list);
    connect(m_context.scale, &Scale::changed, this, &ManualPage::applyScale);
    applyScale();
}

void ManualPage::applyScale()
{
    // Horizontal padding follows the scaled width and vertical padding the scaled height.
    const int x = m_context.scale->w(PaddingUnits);
    const int y = m_context.scale->h(PaddingUnits);
    layout()->setContentsMargins(x, y, x, y);
}
