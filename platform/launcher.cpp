#include "platform/launcher.h"

#include <QFileInfo>
#include <QProcess>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// Files the system keeps out of ordinary listings: on Windows by their hidden or system
// attribute, elsewhere by a leading dot in the name (and on macOS by the hidden flag too).
bool hiddenOrSystem(const QFileInfo &info)
{
#ifdef Q_OS_WIN
    const DWORD attributes
        = GetFileAttributesW(reinterpret_cast<const wchar_t *>(info.absoluteFilePath().utf16()));
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true;
    return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
#else
    return info.isHidden();
#endif
}

class SystemLauncher : public Launcher
{
public:
    QString findFile(const QString &path) override
    {
        if (path.isEmpty())
            return QString();
        const QFileInfo info(path);
        if (!info.isFile() || hiddenOrSystem(info))
            return QString();
        return info.fileName();
    }

    bool startProgram(const QString &path) override
    {
        if (path.isEmpty())
            return false;
        QProcess process;
        process.setProgram(path);
        process.setArguments({});
#ifdef Q_OS_WIN
        // Shown in a normal window; started from a click, it comes to the front with the focus.
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *arguments) {
            arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            arguments->startupInfo->wShowWindow = SW_SHOWNORMAL;
        });
#endif
        return process.startDetached();
    }
};

} // namespace

std::unique_ptr<Launcher> createSystemLauncher()
{
    return std::make_unique<SystemLauncher>();
}
