#pragma once

// File-system nodes that are not regular files, for tests of what the
// program refuses to read or replace, and a way to tell afterwards whether a
// node is still the very one that was made.
#include <QFile>
#include <QString>

#include <cstring>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace filenodes {

enum class Kind { Fifo, Device, Socket, Directory };

inline std::string NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Fifo: return "Fifo";
    case Kind::Device: return "Device";
    case Kind::Socket: return "Socket";
    case Kind::Directory: return "Directory";
    }
    return "Unknown";
}

// Makes a node of that kind at path. False when the system does not allow
// it: a device node needs root (or CAP_MKNOD) and a device-friendly mount.
// The device is a copy of /dev/null, so a write that reached it would vanish
// and the node itself shows whether it was replaced.
inline bool Make(Kind kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return mkfifo(name.constData(), 0600) == 0;
    case Kind::Device:
        return mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case Kind::Directory:
        return mkdir(name.constData(), 0700) == 0;
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(fd); // the socket's name stays in the folder
        return bound;
    }
    }
    return false;
}

// What a name holds, without following a link: enough to tell a node from
// one put in its place.
struct Identity {
    dev_t device;
    ino_t inode;
    mode_t type;
    dev_t deviceNumber; // of a device node
    bool operator==(const Identity&) const = default;
};

inline std::optional<Identity> IdentityOf(const QString& path)
{
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino, status.st_mode & S_IFMT, status.st_rdev};
}

} // namespace filenodes
