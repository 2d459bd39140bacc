/*
 * Builds the agent page as a ContactPage that fetches the agent path, with the notice above the QR
 * cards and its own padding, gap, colour and notice-box measures.
 */
#include "AgentPage.h"

#include "services/BackendApi.h"
#include "widgets/Palette.h"

namespace {
// These are design units that ContactPage::applyScale turns into pixels; a zero side margin lets
// the notice box span the padded width.
ContactPage::Measures agentMeasures()
{
    ContactPage::Measures measures;
    measures.noticeFirst = true;
    measures.paddingUnits = 15;
    measures.gapUnits = 30;
    measures.noticeColour = Palette::NoticeAgent;
    measures.noticeRadius = 8;
    measures.noticeMarginX = 0;
    measures.noticePaddingX = 15;
    measures.noticePaddingY = 15;
    return measures;
}
} // namespace

AgentPage::AgentPage(AppContext& context, QWidget* parent)
    : ContactPage(context, BackendApi::agentPath(), agentMeasures(), parent)
{
    setObjectName(QStringLiteral("agentPage"));
}
