#pragma once

#include <QString>
#include <memory>

namespace board {

// The driver library as the system's own loader holds it: loaded from the one file given by
// its path, never from a name the loader would look for itself and never under another name,
// and its functions looked up by name. One source file per system implements it; CMake picks
// the file. The library stays loaded for the rest of the process: a driver may keep threads
// or a device of its own.
class SystemLibrary
{
public:
    SystemLibrary();
    ~SystemLibrary();
    SystemLibrary(const SystemLibrary &) = delete;
    SystemLibrary &operator=(const SystemLibrary &) = delete;

    // The file to load, as librarysearch::loaderPath() gives it; set before load().
    void setFileName(const QString &path);
    QString fileName() const;

    bool load();
    bool isLoaded() const;
    QFunctionPointer resolve(const char *name);

    // The system's words on the last failure, as the loader gave them.
    QString errorString() const;
    // After a failed load: the library the driver needs that the system could not find,
    // where the system does not name it in its words; empty otherwise.
    QString missingDependency() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace board
