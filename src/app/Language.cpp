/*
 * Picks German or English for a start and puts the English texts in place. startLanguage() takes
 * the command line's choice, else systemLanguage(), which passes the system's locale settings to
 * languageFor(). The result goes to a Translation, whose lifetime bounds how long the English
 * texts are installed.
 */
#include "app/Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace app {

namespace {

// Where qt_add_translations puts the compiled translation among the program's resources.
const QString EnglishTranslation = QStringLiteral(":/i18n/k8055panel_en.qm");

std::optional<Language> languageOf(const QString &uiLanguage)
{
    // QLocale drops the territory, so "en-GB" gives English; a name it cannot parse becomes the C
    // locale and lands in default.
    switch (QLocale(uiLanguage).language()) {
    case QLocale::English:
        return Language::English;
    case QLocale::German:
        return Language::German;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Language> languageNamed(const QString &name)
{
    if (name.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0)
        return Language::German;
    if (name.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return Language::English;
    return std::nullopt;
}

Language languageFor(const QStringList &uiLanguages, const QString &messagesLocale)
{
    // The locale without a language: LANGUAGE's list does not count then.
    const QString locale = messagesLocale.section(QLatin1Char('.'), 0, 0);
    // The encoding is already cut off, so "C.UTF-8" counts as "C" here.
    if (locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return Language::German;
    for (const QString &uiLanguage : uiLanguages)
        if (const std::optional<Language> language = languageOf(uiLanguage))
            return *language;
    return Language::German;
}

Language systemLanguage()
{
    // The first of them set wins, as for setlocale(); none is set on Windows.
    QString messagesLocale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set but empty counts as unset; with all three empty, the interface languages
        // alone decide.
        messagesLocale = qEnvironmentVariable(name);
        if (!messagesLocale.isEmpty())
            break;
    }
    return languageFor(QLocale::system().uiLanguages(), messagesLocale);
}

Language startLanguage(const QStringList &arguments)
{
    std::optional<Language> chosen;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments[i];
        if (word == QLatin1String("--"))
            break;
        // The following word is consumed as the value, even "--"; as the last argument, the option
        // is passed over.
        if (word == QLatin1String("--language") && i + 1 < arguments.size())
            chosen = languageNamed(arguments[++i]);
        else if (word.startsWith(QLatin1String("--language=")))
            chosen = languageNamed(word.section(QLatin1Char('='), 1));
        else
            continue;
        // An unknown value also discards an earlier good one: "--language=en --language=xx" gives
        // the system's language. Among known values the last wins.
        if (!chosen)
            break;
    }
    return chosen.value_or(systemLanguage());
}

Translation::Translation(Language language)
{
    if (language != Language::English)
        return;
    translator_ = std::make_unique<QTranslator>();
    // If loading fails, nothing is installed and the texts stay German.
    if (translator_->load(EnglishTranslation))
        QCoreApplication::installTranslator(translator_.get());
}

Translation::~Translation()
{
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

} // namespace app
