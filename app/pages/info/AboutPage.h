#pragma once

#include "model/Json.h"

#include <QWidget>

struct AppContext;
class LoadFailedView;
class QTextBrowser;

// The about page of the shell: the backend's about text, an HTML text, rendered on a white card. The Uyghur
// text is shown in both interface languages.
class AboutPage : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutPage)
public:
    static constexpr double PaddingUnits = 15;
    static constexpr double ParagraphPixels = 15.75;

    explicit AboutPage(AppContext& context, QWidget* parent = nullptr);

    // Requests "get_about" once; a reply with code 200 fills aboutData.
    void _getData();

    const Json& aboutData() const { return m_aboutData; }
    QTextBrowser* textView() const { return m_text; }
    // Shown instead of the text while it could not be fetched.
    LoadFailedView* failedView() const { return m_failed; }
    // The style sheet the HTML is rendered with.
    QString styleSheetText() const;

private:
    void refresh();
    void applyScale();

    AppContext& m_context;
    Json m_aboutData = Json::object();
    QTextBrowser* m_text = nullptr;
    LoadFailedView* m_failed = nullptr;
};
