#include "board/SystemLibrary.h"

#include <QLibrary>

namespace board {

// Qt's loader: the dynamic linker's dlopen() of the path given, whose errors name a missing
// library themselves.
struct SystemLibrary::Private
{
    QLibrary library;
};

SystemLibrary::SystemLibrary() : d_(std::make_unique<Private>()) {}

SystemLibrary::~SystemLibrary() = default;

void SystemLibrary::setFileName(const QString &path)
{
    d_->library.setFileName(path);
}

QString SystemLibrary::fileName() const
{
    return d_->library.fileName();
}

bool SystemLibrary::load()
{
    return d_->library.load();
}

bool SystemLibrary::isLoaded() const
{
    return d_->library.isLoaded();
}

QFunctionPointer SystemLibrary::resolve(const char *name)
{
    return d_->library.resolve(name);
}

QString SystemLibrary::errorString() const
{
    return d_->library.errorString();
}

QString SystemLibrary::missingDependency() const
{
    return {};
}

} // namespace board
