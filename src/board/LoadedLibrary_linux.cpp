#include "board/LoadedLibrary.h"

#include "board/LibrarySearch.h"
#include "platform/FileNames.h"

#include <QFile>
#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace board {

struct LoadedLibrary::Private
{
    void *handle = nullptr;
    QString fileName;
    QString error;
};

LoadedLibrary::LoadedLibrary() : d_(std::make_unique<Private>()) {}

// A driver stays loaded for the rest of the process: it may keep threads or a device open.
LoadedLibrary::~LoadedLibrary() = default;

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

LoadedLibrary::Outcome LoadedLibrary::load(const QString &path, QFile &judged)
{
    d_->fileName = path;
    d_->error.clear();
    const QByteArray file = platform::encodeFileName(path);
    struct stat held = {};
    if (::fstat(judged.handle(), &held) != 0) {
        d_->error = systemError(errno);
        return Outcome::Unverifiable;
    }
    // The path must still name the judged file: the loader opens it by its path, and an open
    // of a pipe put there would wait for good.
    struct stat named = {};
    if (::stat(file.constData(), &named) != 0 || !S_ISREG(named.st_mode) || !sameFile(named, held))
        return Outcome::OtherFile;
    // Where what loads cannot be told, nothing is loaded: a library's constructors run at once.
    if (!loadedlibrary::isProcfs(QByteArrayLiteral("/proc")))
        return Outcome::Unverifiable;
    // Never a name of the loader's own choosing: the path has a slash, so the loader searches
    // nothing, and it is tried as it is, once.
    ::dlerror();
    void *handle = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *reason = ::dlerror();
        d_->error = reason ? platform::decodeFileName(reason) : QString();
        return Outcome::Failed;
    }
    // Another file may have taken the path between the look and the open, and an object loaded
    // before by the same path is taken again without any look at the file. The kernel's map of
    // the object's own dynamic section tells which file it came from.
    struct link_map *map = nullptr;
    const loadedlibrary::Mapping mapping =
        ::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map
            ? loadedlibrary::mappingOf(map->l_ld, held.st_dev, held.st_ino)
            : loadedlibrary::Mapping::Unknown;
    if (mapping != loadedlibrary::Mapping::Same) {
        ::dlclose(handle);
        return mapping == loadedlibrary::Mapping::Other ? Outcome::OtherFile
                                                        : Outcome::Unverifiable;
    }
    d_->handle = handle;
    return Outcome::Loaded;
}

void LoadedLibrary::unload()
{
    if (d_->handle)
        ::dlclose(d_->handle);
    d_->handle = nullptr;
}

bool LoadedLibrary::isLoaded() const
{
    return d_->handle != nullptr;
}

QFunctionPointer LoadedLibrary::resolve(const char *name)
{
    if (!d_->handle)
        return nullptr;
    return reinterpret_cast<QFunctionPointer>(::dlsym(d_->handle, name));
}

QString LoadedLibrary::fileName() const
{
    return d_->fileName;
}

QString LoadedLibrary::errorString() const
{
    return d_->error;
}

QString LoadedLibrary::missingDependency() const
{
    return {};
}

namespace loadedlibrary {

// The folder is asked, not the maps file opened: an emulator (QEMU's user mode) hands the
// process a copy of its maps made up for it, which lies in no procfs, yet tells the truth.
bool isProcfs(const QByteArray &proc)
{
    // The kernel's magic number of procfs (linux/magic.h).
    constexpr unsigned long procfsMagic = 0x9fa0;
    struct statfs system = {};
    return ::statfs(proc.constData(), &system) == 0 &&
           static_cast<unsigned long>(system.f_type) == procfsMagic;
}

namespace {

// The maps file of this process, read whole; empty where proc is no procfs.
QByteArray readMaps(const QByteArray &proc)
{
    if (!isProcfs(proc))
        return {};
    const int descriptor =
        ::open((proc + "/self/maps").constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return {};
    // Bounded, as every read of the panel's: a process's maps take some hundred kilobytes.
    constexpr qsizetype most = 64 << 20;
    QByteArray maps;
    char buffer[65536];
    for (;;) {
        const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0 || maps.size() > most)
            break;
        maps.append(buffer, read);
    }
    ::close(descriptor);
    return maps;
}

} // namespace

Mapping mappingOf(const void *address, quint64 device, quint64 inode, const QByteArray &proc)
{
    const QByteArray maps = readMaps(proc);
    if (maps.isEmpty())
        return Mapping::Unknown;
    const quintptr at = reinterpret_cast<quintptr>(address);
    // "start-end perms offset major:minor inode path", the numbers but the inode in hex.
    for (const QByteArray &line : maps.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 5)
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        const QList<QByteArray> numbers = fields[3].split(':');
        bool ok[6] = {};
        if (range.size() != 2 || numbers.size() != 2)
            continue;
        const quint64 start = range[0].toULongLong(&ok[0], 16);
        const quint64 end = range[1].toULongLong(&ok[1], 16);
        if (!ok[0] || !ok[1] || at < start || at >= end)
            continue;
        const quint64 major = numbers[0].toULongLong(&ok[2], 16);
        const quint64 minor = numbers[1].toULongLong(&ok[3], 16);
        const quint64 mapped = fields[4].toULongLong(&ok[4], 10);
        if (!ok[2] || !ok[3] || !ok[4])
            return Mapping::Unknown;
        return major == ::major(dev_t(device)) && minor == ::minor(dev_t(device)) && mapped == inode
                   ? Mapping::Same
                   : Mapping::Other;
    }
    return Mapping::Other;
}

} // namespace loadedlibrary

} // namespace board
