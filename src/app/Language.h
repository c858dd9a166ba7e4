#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTranslator;

// The panel's two languages. German is its own: the source texts are German, and English is
// their translation, built into the program (k8055panel_en.ts, compiled by lrelease).
namespace app {

enum class Language
{
    German,
    English,
};

// The language a --language value names: "de" or "en", in any case; none for another word.
std::optional<Language> languageNamed(const QString &name);

// The first of the user's interface languages that the panel has (uiLanguages as
// QLocale::uiLanguages() gives them, "en-GB", "de", "fr-CA" …); German where none of them is
// English or German, and where the messages' locale is C or POSIX, as gettext's programs do.
Language languageFor(const QStringList &uiLanguages, const QString &messagesLocale);

// The user's language, as the system says it: languageFor() of the system locale's
// interface languages and of the locale that LC_ALL, LC_MESSAGES or LANG set.
Language systemLanguage();

// The language for this start: --language's where the arguments (program name first) give a
// known one, else the system's. A wrong value is left to the command line's error, which
// then speaks the system's language.
Language startLanguage(const QStringList &arguments);

// The English translation installed in the running application while it lives; for German,
// nothing, the texts being German already. Needs the application object.
class Translation
{
public:
    explicit Translation(Language language);
    ~Translation();
    Translation(const Translation &) = delete;
    Translation &operator=(const Translation &) = delete;

private:
    std::unique_ptr<QTranslator> translator_;
};

} // namespace app
