#include "board/LoadedLibrary.h"

#include "board/LibrarySearch.h"
#include "board/SystemLibrary.h"

#include <QFile>

namespace board {

// Windows's loader (SystemLibrary), given the judged path: no other file can take that path
// while judged holds the file open (librarysearch::loaderPath()).
struct LoadedLibrary::Private
{
    SystemLibrary library;
    // Windows's loader keeps a library for good; one let go is no longer used.
    bool used = false;
};

LoadedLibrary::LoadedLibrary() : d_(std::make_unique<Private>()) {}

LoadedLibrary::~LoadedLibrary() = default;

LoadedLibrary::Outcome LoadedLibrary::load(const QString &path, QFile &judged)
{
    const QString loaderPath = librarysearch::loaderPath(path, judged);
    d_->library.setFileName(loaderPath);
    d_->used = d_->library.load();
    librarysearch::loaderDone(loaderPath, d_->used);
    return d_->used ? Outcome::Loaded : Outcome::Failed;
}

void LoadedLibrary::unload()
{
    d_->used = false;
}

bool LoadedLibrary::isLoaded() const
{
    return d_->used;
}

QFunctionPointer LoadedLibrary::resolve(const char *name)
{
    return d_->used ? d_->library.resolve(name) : nullptr;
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
    return d_->library.missingDependency();
}

} // namespace board
