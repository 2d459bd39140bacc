#pragma once

#include <QTextBrowser>

// A read-only HTML view for texts that come from the backend: it loads nothing, neither local files nor
// network resources, and follows no link.
class LocalFreeTextBrowser : public QTextBrowser
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocalFreeTextBrowser)
public:
    explicit LocalFreeTextBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

    // How many resources the text asked for (and did not get).
    int refusedResources() const { return m_refused; }

private:
    int m_refused = 0;
};
