#pragma once

#include <QString>
#include <QStringList>

// Settings of the program: compiled defaults, overridden by environment variables, overridden by options.
// There is no configuration file. The access value is a secret: it is never printed.
struct AppSettings
{
    static constexpr const char* DefaultApiBase = "https://api.tembir.example/computer/";
    static constexpr const char* DefaultApiAuth = "qmvaz";

    QString apiBase = QString::fromLatin1(DefaultApiBase);
    QString apiAuth = QString::fromLatin1(DefaultApiAuth);
    QString caFile;         // an extra trusted CA certificate (PEM), or empty
    QString dataDir;        // the store's folder; empty: the platform's application-data folder
    QString screenshotFile; // --screenshot: save the window as PNG once started, then quit
    QString replyTimeout;   // seconds a backend reply may stay silent before it counts as "no reply"; empty: 30
    QStringList errors;     // unknown options and missing values

    // `arguments` without the program path. `environment` reads a variable (qEnvironmentVariable in the app).
    template <typename Env> static AppSettings parse(const QStringList& arguments, Env environment);

    static AppSettings fromProcess(const QStringList& arguments);
    QString resolvedDataDir() const;
    // replyTimeout in milliseconds: 30000 when empty, 0 when it is not a whole number from 1 to 3600.
    int replyTimeoutMs() const
    {
        if (replyTimeout.isEmpty())
            return 30000;
        bool ok = false;
        const int seconds = replyTimeout.trimmed().toInt(&ok);
        return ok && seconds >= 1 && seconds <= 3600 ? seconds * 1000 : 0;
    }
};

template <typename Env> AppSettings AppSettings::parse(const QStringList& arguments, Env environment)
{
    AppSettings settings;
    auto fromEnv = [&](const char* name, QString& target) {
        const QString value = environment(name);
        if (!value.isEmpty())
            target = value;
    };
    fromEnv("KELVATRA_API_BASE", settings.apiBase);
    fromEnv("KELVATRA_API_AUTH", settings.apiAuth);
    fromEnv("KELVATRA_CA_FILE", settings.caFile);
    fromEnv("KELVATRA_DATA_DIR", settings.dataDir);
    fromEnv("KELVATRA_REPLY_TIMEOUT", settings.replyTimeout);

    struct Option
    {
        const char* name;
        QString AppSettings::*target;
    };
    const Option options[] = {{"--api-base", &AppSettings::apiBase},
                              {"--api-auth", &AppSettings::apiAuth},
                              {"--ca-file", &AppSettings::caFile},
                              {"--data-dir", &AppSettings::dataDir},
                              {"--screenshot", &AppSettings::screenshotFile},
                              {"--reply-timeout", &AppSettings::replyTimeout}};
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        bool known = false;
        for (const auto& option : options) {
            const QString name = QString::fromLatin1(option.name);
            if (argument == name) {
                known = true;
                if (i + 1 < arguments.size())
                    settings.*option.target = arguments.at(++i);
                else
                    settings.errors.append(name + QStringLiteral(" needs a value"));
            } else if (argument.startsWith(name + QLatin1Char('='))) {
                known = true;
                settings.*option.target = argument.mid(name.size() + 1);
            }
        }
        if (!known)
            settings.errors.append(QStringLiteral("unknown option ") + argument);
    }
    if (!settings.replyTimeout.isEmpty() && settings.replyTimeoutMs() <= 0)
        settings.errors.append(QStringLiteral("--reply-timeout needs a whole number of seconds from 1 to 3600"));
    if (!settings.apiBase.endsWith(QLatin1Char('/')))
        settings.apiBase += QLatin1Char('/');
    return settings;
}
