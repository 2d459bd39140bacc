/*
 * Records each message that passes through Qt's message handler while an instance lives, as its
 * category and text, and forwards it to the handler installed before, so the output still prints.
 * The constructor points a static pointer at itself and installs the static handle(). The
 * destructor restores the earlier handler, so the newest instance gets the lines and instances
 * should end in reverse order of creation.
 */
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace kelvatra::test {

// Collects what is printed to the debug console while it lives (and still prints it).
class LogCapture
{
public:
    struct Line
    {
        QString category;
        QString message;
    };

    LogCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QList<Line>& lines() const { return m_lines; }

    QList<Line> linesOf(const QString& category) const
    {
        QList<Line> found;
        for (const Line& line : m_lines) {
            if (line.category == category)
                found.append(line);
        }
        return found;
    }

    bool anyContains(const QString& text) const
    {
        for (const Line& line : m_lines) {
            if (line.message.contains(text))
                return true;
        }
        return false;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_current) {
            // A message without a category is stored with an empty one.
            s_current->m_lines.append({QString::fromUtf8(context.category ? context.category : ""), message});
            if (s_current->m_previous)
                s_current->m_previous(type, context, message);
        }
    }

    static inline LogCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QList<Line> m_lines;
};

} // namespace kelvatra::test
