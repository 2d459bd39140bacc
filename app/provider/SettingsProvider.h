/*
 * Holds the learner's preferences with their defaults. The constructor schedules initFontFamily
 * through the event loop, which sets the font family and overwrites the two flags from stored
 * values. Every setter emits changed(); only the audio and automatic-next setters store their
 * value.
 */
#pragma once

#include <QObject>
#include <QString>

// The learner's preferences: question text size, reading aloud, automatic next, and the interface font family.
class SettingsProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsProvider)
public:
    static constexpr const char* UyghurFontFamily = "ukijekran";
    static constexpr const char* ChineseFontFamily = "sourceHanSans";

    explicit SettingsProvider(QObject* parent = nullptr);

    double fontSize() const { return m_fontSize; }
    bool examAudio() const { return m_examAudio; }
    bool examNixt() const { return m_examNixt; }
    QString fontFamily() const { return m_fontFamily; }

    void setFontSize(double value);
    void setExamAudio(bool value);
    void setExamNixt(bool value);
    // "uz" selects the Uyghur family; any other value selects the Chinese one.
    void setFontFamily(const QString& locale);
    void initFontFamily();

Q_SIGNALS:
    void changed();

private:
    // Never stored, so every start begins at 16.
    double m_fontSize = 16.0;
    bool m_examAudio = true;
    bool m_examNixt = true;
    QString m_fontFamily = QString::fromLatin1(UyghurFontFamily);
};
