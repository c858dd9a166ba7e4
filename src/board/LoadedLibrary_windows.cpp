#include "board/LoadedLibrary.h"

#include "board/LibrarySearch.h"

#include <QFile>
#include <QLibrary>

namespace board {

// Qt's loader, given the judged path: no other file can take that path while judged holds
// the file open (librarysearch::loaderPath()).
struct LoadedLibrary::Private
{
    QLibrary library;
};

LoadedLibrary::LoadedLibrary() : d_(std::make_unique<Private>()) {}

LoadedLibrary::~LoadedLibrary() = default;

LoadedLibrary::Outcome LoadedLibrary::load(const QString &path, QFile &judged)
{
    const QString loaderPath = librarysearch::loaderPath(path, judged);
    d_->library.setFileName(loaderPath);
    const bool loaded = d_->library.load();
    librarysearch::loaderDone(loaderPath, loaded);
    return loaded ? Outcome::Loaded : Outcome::Failed;
}

void LoadedLibrary::unload()
{
    d_->library.unload();
}

bool LoadedLibrary::isLoaded() const
{
    return d_->library.isLoaded();
}

QFunctionPointer LoadedLibrary::resolve(const char *name)
{
    return d_->library.resolve(name);
}

QString LoadedLibrary::fileName() const
{
    return d_->library.fileName();
}

QString LoadedLibrary::errorString() const
{
    return d_->library.errorString();
}

QString LoadedLibrary::missingDependency() const
{
    return {};
}

} // namespace board
