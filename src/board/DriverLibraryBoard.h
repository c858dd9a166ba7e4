#pragma once

#include "board/Board.h"
#include "board/DriverFault.h"
#include "board/LibraryFile.h"
#include "board/LoadedLibrary.h"

#include <QFile>
#include <QObject>
#include <QString>

namespace board {

// The board reached through its driver library, loaded at run time.
//
// Nothing is loaded until the first call; each function is looked up by name at its first
// call and kept. A library or function that cannot be found is reported once through
// failed(), as facts for the program to word, and the call then answers as if no board were
// there.
class DriverLibraryBoard : public QObject, public Board
{
    Q_OBJECT

public:
    // The platform's name for the library: found through the system's library search (on
    // Linux libk8055d.so through the dynamic linker's path, LD_LIBRARY_PATH included; on
    // Windows k8055d.dll in the program's folder, the system folders or PATH).
    static QString defaultLibraryName();

    // fileName: a library name for the system's search, or a path to the library's file.
    explicit DriverLibraryBoard(const QString &fileName = defaultLibraryName(),
                                QObject *parent = nullptr);
    ~DriverLibraryBoard() override;

    std::int32_t OpenDevice(std::int32_t cardAddress) override;
    void CloseDevice() override;
    void ClearAllDigital() override;
    void WriteAllDigital(std::int32_t pattern) override;
    std::int32_t ReadAllDigital() override;

    bool isLoaded() const { return library_.isLoaded(); }
    // The library's file: the one named, or the one the search found, with its full path.
    QString fileName() const
    {
        return !judgedFile_.isEmpty() ? judgedFile_ : isPath_ ? namedFile_ : requestedName_;
    }

signals:
    // The library could not be loaded (at the first call), or a function is not in it (at
    // that function's first call).
    void failed(const board::DriverFault &fault);

protected:
    // One lookup of a function by name in the loaded library.
    virtual QFunctionPointer resolveFunction(const char *name);
    // The system's load of the file judged before, which is still open (LoadedLibrary).
    virtual bool loadLibrary();

private:
    struct Entry
    {
        QFunctionPointer address = nullptr;
        bool missing = false;
    };

    template <typename Function> Function lookup(Entry &entry, const char *name);
    bool ensureLoaded();
    // The facts every fault carries: the file, the system's words, what fits this program.
    DriverFault faultOf(DriverFault::Kind kind, const QString &file) const;
    // The fault of the library that failed; JUDGED, the file as judged and still open.
    DriverFault loadFault(QFile *judged = nullptr) const;

    QString requestedName_;
    bool isPath_ = false;
    // The file the user named by a path, absolute.
    QString namedFile_;
    // The file judged before the load, opened once, in the system's separators (empty when a
    // search by name found none), and what it was then.
    QString judgedFile_;
    QString judgedPath_;
    LibraryFileFacts facts_;
    // The judged file, open while it loads.
    QFile judged_;
    LoadedLibrary library_;
    LoadedLibrary::Outcome outcome_ = LoadedLibrary::Outcome::Failed;
    bool loadTried_ = false;
    bool loadFailed_ = false;
    Entry openDevice_, closeDevice_, clearAllDigital_, writeAllDigital_, readAllDigital_;
};

} // namespace board
