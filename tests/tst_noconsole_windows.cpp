// The program started as a shortcut or the Start menu starts it on Windows: no console to
// attach to and no standard streams. What it would print (the help, the version, a wrong
// option) shows in a message box instead, with the same text, and the program ends with the
// same status once the box is confirmed. Started from a console, it prints the text there
// and shows no box; so does its console companion, k8055panel.com, which ends only after
// the text. (With redirected streams it prints as tst_commandline shows.)

#include "app/CommandLine.h"
#include "app/Identity.h"

#include <QDir>
#include <QTest>
#include <optional>
#include <string>
#include <utility>

#include <windows.h>

namespace {

// Emulated Windows takes its time to start a program.
constexpr DWORD Patience = 120'000;

QString windowText(HWND window)
{
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int read = ::GetWindowTextW(window, text.data(), length + 1);
    return QString::fromWCharArray(text.c_str(), read);
}

QString className(HWND window)
{
    wchar_t name[64] = {};
    const int length = ::GetClassNameW(window, name, 64);
    return QString::fromWCharArray(name, length);
}

struct Box
{
    HWND window = nullptr;
    QString title;
    // The texts of its labels that have any: the message, nothing else.
    QStringList texts;
};

struct Search
{
    DWORD id;
    HWND found = nullptr;
};

// Callbacks of the system's own calling convention, which 32-bit Windows keeps apart from
// C++'s: a lambda does not convert to them there.
BOOL CALLBACK findDialog(HWND window, LPARAM data)
{
    auto *wanted = reinterpret_cast<Search *>(data);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != wanted->id || !::IsWindowVisible(window) ||
        className(window) != QLatin1String("#32770"))
        return TRUE;
    wanted->found = window;
    return FALSE;
}

BOOL CALLBACK collectLabel(HWND child, LPARAM data)
{
    if (className(child).compare(QLatin1String("Static"), Qt::CaseInsensitive) == 0)
        if (const QString text = windowText(child); !text.isEmpty())
            reinterpret_cast<QStringList *>(data)->append(text);
    return TRUE;
}

// The visible dialog of process `id`, if it shows one.
std::optional<Box> findBox(DWORD id)
{
    Search search{id};
    ::EnumWindows(findDialog, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return std::nullopt;
    Box box{search.found, windowText(search.found), {}};
    ::EnumChildWindows(search.found, collectLabel, reinterpret_cast<LPARAM>(&box.texts));
    return box;
}

enum class StartedBy
{
    // The desktop, for a shortcut: no streams, no console.
    Desktop,
    // A shell in a console: the program gets the console's streams and may attach to it.
    Shell,
};

PROCESS_INFORMATION start(StartedBy startedBy, const QStringList &arguments,
                          const QString &program = QStringLiteral(K8055_PROGRAM))
{
    QString commandLine = QLatin1Char('"') + QDir::toNativeSeparators(program) + QLatin1Char('"');
    for (const QString &argument : arguments)
        commandLine += QLatin1Char(' ') + argument;
    std::wstring writable = commandLine.toStdWString();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // No handles given: none at all. Without the flag, a child gets this test's streams.
    if (startedBy == StartedBy::Desktop)
        startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        qFatal("CreateProcessW failed: %lu", ::GetLastError());
    return process;
}

// Waits for the process to end; its exit status, or -1 if it does not end in time.
int exitStatus(const PROCESS_INFORMATION &process)
{
    DWORD status = DWORD(-1);
    if (::WaitForSingleObject(process.hProcess, Patience) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process.hProcess, &status)) {
        ::TerminateProcess(process.hProcess, 99);
        status = DWORD(-1);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return int(status);
}

} // namespace

class NoConsoleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsWhatItWouldPrintInABox_data();
    void showsWhatItWouldPrintInABox();
    void printsToTheConsoleItWasStartedFrom_data();
    void printsToTheConsoleItWasStartedFrom();
    void theConsoleCompanionEndsOnlyAfterTheText_data();
    void theConsoleCompanionEndsOnlyAfterTheText();
};

void NoConsoleTest::initTestCase()
{
    // As the desktop that starts a shortcut, this test has no console to hand on.
    ::FreeConsole();
    // Wine draws boxes on the X display its desktop process started with (test.sh gives the
    // whole pass one); without one a box fails at once and every row below would fail for
    // that alone.
    const HWND probe =
        ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    QVERIFY2(probe, "no window can be made here: Wine's desktop has no X display");
    ::DestroyWindow(probe);
}

void NoConsoleTest::showsWhatItWouldPrintInABox_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("a wrong card address") << QStringList{"--card", "9"} << 1;
    QTest::newRow("--help") << QStringList{"--help"} << 0;
    QTest::newRow("--version") << QStringList{"--version"} << 0;
}

void NoConsoleTest::showsWhatItWouldPrintInABox()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const app::CommandLine commandLine =
        app::parseCommandLine(QStringList{QString::fromUtf8(app::identity::Name)} + arguments);
    // The help in lines of its own for the box's proportional font, all else as printed.
    const QString expected =
        (commandLine.boxText.isEmpty() ? commandLine.text : commandLine.boxText).trimmed();

    const PROCESS_INFORMATION process = start(StartedBy::Desktop, arguments);
    std::optional<Box> box;
    for (DWORD waited = 0; !box && waited < Patience; waited += 100) {
        if (::WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0)
            break;
        box = findBox(process.dwProcessId);
    }
    if (box)
        // The user confirms it.
        ::PostMessageW(box->window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    const int exited = exitStatus(process);
    QVERIFY2(
        box,
        qPrintable(QStringLiteral("no box showed; the program ended with status %1").arg(exited)));
    QCOMPARE(box->title, QString::fromUtf8(app::identity::Title));
    QCOMPARE(box->texts, QStringList{expected});
    QCOMPARE(exited, status);
}

void NoConsoleTest::printsToTheConsoleItWasStartedFrom_data()
{
    showsWhatItWouldPrintInABox_data();
}

namespace {

// Starts program from a console of this test's own, which the program attaches to as to a
// shell's, and waits for it to end: what the console then shows, line by line, without the
// blanks that fill each line, and the exit status.
std::pair<QString, int> runInAConsole(const QString &program, const QStringList &arguments)
{
    if (!::AllocConsole())
        qFatal("AllocConsole failed: %lu", ::GetLastError());
    const HANDLE screen =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    // Wide enough that no line of the text wraps.
    ::SetConsoleScreenBufferSize(screen, {200, 300});
    const PROCESS_INFORMATION process = start(StartedBy::Shell, arguments, program);
    // A box would keep it from ending: it must end by itself.
    const int exited = exitStatus(process);

    CONSOLE_SCREEN_BUFFER_INFO info = {};
    ::GetConsoleScreenBufferInfo(screen, &info);
    QStringList lines;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen, line.data(), DWORD(line.size()), {0, row}, &read);
        lines << QString::fromWCharArray(line.c_str(), read).trimmed();
    }
    ::CloseHandle(screen);
    ::FreeConsole();
    return {lines.join(QLatin1Char('\n')).trimmed(), exited};
}

// The text as a console shows it: each line without the blanks around it.
QString asShown(const QString &text)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << line.trimmed();
    return lines.join(QLatin1Char('\n')).trimmed();
}

} // namespace

void NoConsoleTest::printsToTheConsoleItWasStartedFrom()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const QString expected =
        app::parseCommandLine(QStringList{QString::fromUtf8(app::identity::Name)} + arguments).text;
    const auto [shown, exited] = runInAConsole(QStringLiteral(K8055_PROGRAM), arguments);
    QCOMPARE(exited, status);
    QCOMPARE(shown, asShown(expected));
}

void NoConsoleTest::theConsoleCompanionEndsOnlyAfterTheText_data()
{
    showsWhatItWouldPrintInABox_data();
}

// A shell waits for the console program k8055panel.com, and runs it before k8055panel.exe
// for "k8055panel": when it has ended, with the panel's status, the text is there already.
void NoConsoleTest::theConsoleCompanionEndsOnlyAfterTheText()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const QString expected =
        app::parseCommandLine(QStringList{QString::fromUtf8(app::identity::Name)} + arguments).text;
    const auto [shown, exited] = runInAConsole(QStringLiteral(K8055_CONSOLE_PROGRAM), arguments);
    QCOMPARE(exited, status);
    QCOMPARE(shown, asShown(expected));
}

QTEST_GUILESS_MAIN(NoConsoleTest)
#include "tst_noconsole_windows.moc"
