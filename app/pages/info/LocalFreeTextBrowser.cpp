#include "LocalFreeTextBrowser.h"

LocalFreeTextBrowser::LocalFreeTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
}

QVariant LocalFreeTextBrowser::loadResource(int, const QUrl&)
{
    ++m_refused;
    // An empty answer, not an absent one: for an absent answer the text document would read a local file itself.
    return QVariant(QByteArray());
}
