/*
 * Builds the customer-service page as a ContactPage that fetches the customer path, with the QR
 * cards above the notice and its own measures.
 */
#include "CustomerPage.h"

#include "services/BackendApi.h"
#include "widgets/Palette.h"

namespace {
ContactPage::Measures customerMeasures()
{
    ContactPage::Measures measures;
    // This page has less page padding, while its notice box gets side margins and more vertical
    // padding.
    measures.noticeFirst = false;
    measures.paddingUnits = 5;
    measures.gapUnits = 35;
    measures.noticeColour = Palette::NoticeCustomer;
    measures.noticeRadius = 4;
    measures.noticeMarginX = 15;
    measures.noticePaddingX = 15;
    measures.noticePaddingY = 20;
    return measures;
}
} // namespace

CustomerPage::CustomerPage(AppContext& context, QWidget* parent)
    : ContactPage(context, BackendApi::customerPath(), customerMeasures(), parent)
{
    setObjectName(QStringLiteral("customerPage"));
}
