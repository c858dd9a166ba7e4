#include "board/LibrarySearch.h"

#include <QCoreApplication>

namespace board::librarysearch {

QString locate(const QString &name)
{
    // The dynamic linker never searches the working directory (unless LD_LIBRARY_PATH names
    // it, which is the user's choice).
    return name;
}

QString explainLoadFailure(const QString &)
{
    return {};
}

QString whereItBelongs()
{
    return QCoreApplication::translate(
        "board", "Installieren Sie die Treiberbibliothek der Karte (unter Linux die Datei "
                 "libk8055d.so in einem Ordner des Bibliothekssuchpfads, etwa /usr/local/lib, "
                 "oder in einem Ordner aus LD_LIBRARY_PATH) oder nennen Sie ihre Datei beim "
                 "Start mit --driver DATEI. Bis dahin antwortet keine Karte.");
}

} // namespace board::librarysearch
