// Where there is no Windows registry, this stand-in answers the About window's look-ups from the
// system itself: the first key names the system information program found on this machine, if
// any, under "PATH"; nothing else exists. Like the real registry, it only grants reading.

#include "platform/registry.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstring>
#include <map>

namespace {

const char toolKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char toolValue[] = "PATH";

// Desktop programs that show what the machine is made of, the most complete first.
QString findSystemInformationTool()
{
#if defined(Q_OS_MACOS)
    for (const char *bundle : {"/System/Applications/Utilities/System Information.app",
                               "/Applications/Utilities/System Information.app"}) {
        const QString program
            = QString::fromUtf8(bundle) + QStringLiteral("/Contents/MacOS/System Information");
        if (QFileInfo(program).isExecutable())
            return program;
    }
    return QString();
#else
    for (const char *name : {"hardinfo2", "hardinfo", "kinfocenter", "cpu-x"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return program;
    }
    return QString();
#endif
}

// Key paths, like the registry's, are matched without regard to case.
bool sameName(const std::string &a, const char *b)
{
    return QString::fromLocal8Bit(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

class LocalRegistry : public Registry
{
public:
    Status openKey(Handle root, const std::string &subKey, std::uint32_t, std::uint32_t access,
                   Handle &key) override
    {
        if (root != HkeyLocalMachine)
            return InvalidHandle;
        if ((access & ~KeyRead) != 0)
            return AccessDenied;
        if (!sameName(subKey, toolKey))
            return FileNotFound;
        // Looked up at every opening: a program installed meanwhile is found the next time.
        const QString tool = findSystemInformationTool();
        if (tool.isEmpty())
            return FileNotFound;
        key = nextKey++;
        openKeys[key] = QFile::encodeName(tool);
        return Success;
    }

    Status queryValue(Handle key, const std::string &valueName, std::uint32_t &type,
                      unsigned char *data, std::uint32_t &size) override
    {
        const auto found = openKeys.find(key);
        if (found == openKeys.end())
            return InvalidHandle;
        if (!sameName(valueName, toolValue))
            return FileNotFound;
        // A text value carries its final NUL, as the registry stores one.
        const QByteArray &path = found->second;
        const std::uint32_t needed = std::uint32_t(path.size()) + 1;
        type = RegSz;
        const std::uint32_t room = size;
        size = needed;
        if (!data)
            return Success;
        if (needed > room)
            return MoreData;
        std::memcpy(data, path.constData(), path.size());
        data[path.size()] = 0;
        return Success;
    }

    Status closeKey(Handle key) override
    {
        return openKeys.erase(key) == 1 ? Success : InvalidHandle;
    }

private:
    std::map<Handle, QByteArray> openKeys;
    Handle nextKey = 1;
};

} // namespace

std::unique_ptr<Registry> createSystemRegistry()
{
    return std::make_unique<LocalRegistry>();
}
