/*
 * Builds a two-part body: a RighetQrCode column on the leading side, and a grey filled area taking
 * the remaining width that holds a RoundedPanel whose empty layout callers fill. applyScale runs
 * at construction and on each scale change, setting the area's padding, the panel's radius and the
 * panel's inner margin.
 */
#include "ContentFrame.h"

#include "panels/RighetQrCode.h"
#include "router/AppContext.h"
#include "widgets/Palette.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

ContentFrame::ContentFrame(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new RighetQrCode(m_context, this));
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("contentArea"));
    // Auto-fill is needed for the palette's Window colour to be painted.
    m_area->setAutoFillBackground(true);
    QPalette grey = m_area->palette();
    grey.setColor(QPalette::Window, Palette::ContentArea);
    m_area->setPalette(grey);
    auto* area = new QVBoxLayout(m_area);
    m_panel = new RoundedPanel(Palette::Surface, m_area);
    m_panel->setObjectName(QStringLiteral("contentPanel"));
    area->addWidget(m_panel);
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_area, 1);
    connect(m_context.scale, &Scale::changed, this, &ContentFrame::applyScale);
    applyScale();
}

void ContentFrame::applyScale()
{
    const Scale& scale = *m_context.scale;
    m_area->layout()->setContentsMargins(scale.w(PaddingUnits), scale.h(PaddingUnits), scale.w(PaddingUnits),
                                         scale.h(PaddingUnits));
    // The smaller scaled value keeps the corners round, and the inner margin is half of it: a
    // radius of 8 px gives 4 px.
    const int radius = std::min(scale.w(RadiusUnits), scale.h(RadiusUnits));
    m_panel->setRadius(radius);
    // The content keeps clear of the rounded corners.
    m_panel->layout()->setContentsMargins(radius / 2, radius / 2, radius / 2, radius / 2);
}
