#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class QFile;

namespace board {

// The driver library as the system's own loader holds it: loaded from the file that was
// judged, by its own path, never by a name the loader would look for itself nor under another
// name. One source file per system implements it; CMake picks the file.
class LoadedLibrary
{
public:
    enum class Outcome
    {
        Loaded,
        Failed,       // the loader would not load it: errorString() tells why
        OtherFile,    // another file stood at the path, or the loader took another one
        Unverifiable, // what the loader took cannot be told (Linux: no procfs at /proc)
    };

    LoadedLibrary();
    ~LoadedLibrary();
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;

    // Loads the library at path, the file that judged holds open, and only if that very file
    // is what loads. On Linux the loader is given path itself, so that the library's run path
    // ($ORIGIN, $LIB) means what it says; the loaded object's mapping is then checked against
    // the judged file's device and inode, and an object of another file is let go again.
    Outcome load(const QString &path, QFile &judged);
    // Lets go of a library loaded, which then counts as not loaded.
    void unload();
    bool isLoaded() const;
    QFunctionPointer resolve(const char *name);
    // The path the loader was given, and its own words on the last failure.
    QString fileName() const;
    QString errorString() const;
    // After a failed load: the library the driver needs that the system could not find,
    // where the system's words do not name it; empty otherwise (the dynamic linker names it).
    QString missingDependency() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

namespace loadedlibrary {

enum class Mapping
{
    Same,    // the address lies in a mapping of that file
    Other,   // of another file, or of none
    Unknown, // the maps file cannot be read, or is no procfs file
};

// Linux: whether the folder proc is a procfs, whose files the kernel writes.
bool isProcfs(const QByteArray &proc);

// Linux: what this process has mapped at address, as PROC/self/maps tells it, against the
// file of that device and inode. PROC is the folder of procfs; a maps file in a folder that is
// no procfs, which anyone could write, answers Unknown.
Mapping mappingOf(const void *address, quint64 device, quint64 inode,
                  const QByteArray &proc = QByteArrayLiteral("/proc"));

} // namespace loadedlibrary

} // namespace board
