// The English translation is complete and kept complete: lupdate reads the sources afresh
// into a copy of k8055panel_en.ts, and every source text there must have a finished English
// translation with the same placeholders as its German source.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// One message element of a .ts file, flattened: readMessages fills it, and the two checks read
// nothing else. An empty type is the mark of a finished translation.
struct Message
{
    QString context;
    QString source;
    QString type;             // "unfinished", "vanished", "obsolete" or empty
    QStringList translations; // one, or a form for each number
};

// Walks the file as a stream of XML tokens, keeping the current context and a half-built message
// between them. A file that cannot be opened gives an empty list, which the count check in
// initTestCase turns into a failure.
QList<Message> readMessages(const QString &path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Appended only at the closing tag, when the source, the type and every plural form have
        // been gathered.
        if (xml.isEndElement() && xml.name() == QLatin1String("message"))
            messages << message;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starting from a fresh value keeps the type and translations of the message before
            // from leaking into this one. The context's name stands ahead of its messages, so it
            // is already known here.
            message = Message{context, {}, {}, {}};
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural message holds numerusform elements instead of plain text, and
            // readElementText would raise an error on such children. They are left to the loop,
            // which adds each form through the branch below.
            if (!numerus)
                message.translations << xml.readElementText();
        } else if (xml.name() == QLatin1String("numerusform")) {
            message.translations << xml.readElementText();
        }
    }
    return messages;
}

// The placeholders a text holds, each once: %1 … %99 and %n.
QSet<QString> placeholders(const QString &text)
{
    // Up to two digits are taken greedily, so "%12" is one placeholder and not "%1" followed by a
    // 2.
    static const QRegularExpression marker(QStringLiteral("%(\\d{1,2}|n)"));
    QSet<QString> found;
    for (const QRegularExpressionMatch &match : marker.globalMatch(text))
        found << match.captured();
    return found;
}

// How a fault names its message: the context goes with the text, as the same German words may
// occur in several contexts.
QString named(const Message &message)
{
    return message.context + QStringLiteral(": „") + message.source + QStringLiteral("“");
}

// Gives at most one fault for a message, the first that applies. The type is looked at before the
// text, so an unfinished message that is also empty is listed once, as not translated yet.
QStringList unfinished(const QList<Message> &messages)
{
    QStringList faults;
    for (const Message &message : messages) {
        if (message.type == QLatin1String("vanished") || message.type == QLatin1String("obsolete"))
            faults << QStringLiteral("no longer in the sources: ") + named(message);
        else if (!message.type.isEmpty())
            faults << QStringLiteral("not translated yet: ") + named(message);
        else if (message.translations.isEmpty() ||
                 std::any_of(message.translations.cbegin(), message.translations.cend(),
                             [](const QString &t) { return t.isEmpty(); }))
            faults << QStringLiteral("an empty translation: ") + named(message);
    }
    return faults;
}

// Compares sets, so a translation may reorder or repeat placeholders but not drop or add one. Each
// plural form is judged by itself: even a singular form must contain %n if its source does.
QStringList placeholderFaults(const QList<Message> &messages)
{
    QStringList faults;
    for (const Message &message : messages) {
        const QSet<QString> expected = placeholders(message.source);
        for (const QString &translation : message.translations)
            if (placeholders(translation) != expected)
                faults << named(message) + QStringLiteral(" → „") + translation +
                              QStringLiteral("“");
    }
    return faults;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everySourceTextHasAFinishedTranslation();
    void placeholdersMatchTheirSource();
    void theChecksFindPlantedFaults();

private:
    // Holds the updated copy and the planted file, and is removed together with the test object.
    QTemporaryDir folder_;
    // Filled once by initTestCase, then only read by the two tests of the real translation.
    QList<Message> messages_;
};

// lupdate on the sources as they are now, into a copy: the .ts in the tree is left alone.
void TranslationsTest::initTestCase()
{
    QVERIFY(folder_.isValid());
    const QString copy = folder_.filePath(QStringLiteral("k8055panel_en.ts"));
    QVERIFY(QFile::copy(QStringLiteral(K8055_TRANSLATION), copy));
    // QFile::copy takes over the permissions of the original, so a read-only checkout would give a
    // copy that lupdate could not write.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"),
                          QStringLiteral("none"), QStringLiteral("-I"),
                          QStringLiteral(K8055_SOURCE_DIR)};
    // The files with words, as the build lists them for lupdate, one to a line.
    QFile worded(QStringLiteral(K8055_WORDED_SOURCES));
    QVERIFY(worded.open(QIODevice::ReadOnly | QIODevice::Text));
    // Skipping empty parts drops the one after a final line break, which would otherwise reach
    // lupdate as an empty argument.
    arguments += QString::fromUtf8(worded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The names after -ts are the files to update, so the copy has to follow the sources.
    arguments << QStringLiteral("-ts") << copy;
    QProcess lupdate;
    lupdate.start(QStringLiteral(K8055_LUPDATE), arguments);
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());
    messages_ = readMessages(copy);
    QVERIFY2(messages_.size() > 100, "lupdate found too few texts");
}

void TranslationsTest::everySourceTextHasAFinishedTranslation()
{
    const QStringList faults = unfinished(messages_);
    QVERIFY2(faults.isEmpty(),
             qPrintable(faults.join(QLatin1Char('\n')) +
                        "\n(cmake --build BUILD --target update_translations, then translate)"));
}

void TranslationsTest::placeholdersMatchTheirSource()
{
    const QStringList faults = placeholderFaults(messages_);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// The checks themselves, on a file with one fault of each kind.
void TranslationsTest::theChecksFindPlantedFaults()
{
    const QString path = folder_.filePath(QStringLiteral("planted.ts"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS><TS version="2.1"><context><name>C</name>
<message><source>Neu %1</source><translation type="unfinished"></translation></message>
<message><source>Alt</source><translation type="vanished">Old</translation></message>
<message><source>Leer</source><translation></translation></message>
<message><source>Karte %1: %2</source><translation>Board %1</translation></message>
<message numerus="yes"><source>%n Ordner</source><translation>
<numerusform>one folder</numerusform><numerusform>%n folders</numerusform></translation></message>
<message><source>Gut %1</source><translation>Good %1</translation></message>
</context></TS>)");
    // Closing flushes the buffered text, so that readMessages, which opens the file by its path,
    // sees all of it.
    file.close();
    const QList<Message> planted = readMessages(path);
    QCOMPARE(planted.size(), 6);
    // "Neu %1" by its type, "Alt" as vanished and "Leer" for its empty text.
    QCOMPARE(unfinished(planted).size(), 3);
    const QStringList misplaced = placeholderFaults(planted);
    QCOMPARE(misplaced.size(), 3); // the unfinished one, "Board %1", "one folder"
    QVERIFY(misplaced.filter("Board %1").size() == 1 && misplaced.filter("one folder").size() == 1);
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
