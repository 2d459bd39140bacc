#pragma once

#include "model/NoticeModel.h"
#include "model/QrCodeItemModel.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

struct AppContext;
class FlowLayout;
class LoadFailedView;
class QLabel;
class QrCard;
class QVBoxLayout;
class RoundedPanel;

// What the agent and customer-service pages share: one reply ("get_agent" or "get_customer") read as QR entries
// and a notice, the QR cards side by side (wrapping), and the notice in a grey box. The two pages differ only in
// the order and measures of the two parts.
class ContactPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContactPage)
public:
    static constexpr double PictureUnits = 160;
    static constexpr double CardTitlePoints = 15;
    static constexpr double NoticePoints = 17;
    static constexpr double CardSpacingUnits = 20;

    // Requests the page's path once; a reply with code 200 fills qrCodeList and noticeInfo.
    void _getData();

    const QList<QrCodeItemModel>& qrCodeList() const { return m_qrCodeList; }
    const NoticeModel& noticeInfo() const { return m_noticeInfo; }
    const QList<QrCard*>& cards() const { return m_cards; }
    QLabel* noticeLabel() const { return m_notice; }
    RoundedPanel* noticeBox() const { return m_noticeBox; }
    // Shown instead of the notice and the cards while they could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }

    // Where the notice stands and the measures of the two layouts, in design units.
    struct Measures
    {
        bool noticeFirst = true;
        double paddingUnits = 15;
        double gapUnits = 30;
        QColor noticeColour;
        double noticeRadius = 8;
        double noticeMarginX = 0;
        double noticePaddingX = 15;
        double noticePaddingY = 15;
    };

protected:
    ContactPage(AppContext& context, const QString& path, const Measures& measures, QWidget* parent);

private:
    void refresh();
    void applyScale();

    AppContext& m_context;
    QString m_path;
    Measures m_measures;
    QList<QrCodeItemModel> m_qrCodeList;
    NoticeModel m_noticeInfo;

    QVBoxLayout* m_layout = nullptr;
    QWidget* m_noticeRow = nullptr;
    RoundedPanel* m_noticeBox = nullptr;
    QLabel* m_notice = nullptr;
    QWidget* m_cardArea = nullptr;
    FlowLayout* m_flow = nullptr;
    QList<QrCard*> m_cards;
    LoadFailedView* m_failed = nullptr;
};
