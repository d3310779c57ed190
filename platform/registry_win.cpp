// The registry of Windows itself, through advapi32. Kept free of Qt so that it can be checked
// with a plain cross compiler (scripts/check-windows-registry).

#include "platform/registry.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// Windows sign-extends a 32-bit handle to the width of its own, which also turns the
// predefined root 0x80000002 into the HKEY_LOCAL_MACHINE of a 64-bit process.
HKEY toHkey(Registry::Handle handle)
{
    return reinterpret_cast<HKEY>(static_cast<INT_PTR>(static_cast<LONG>(handle)));
}

Registry::Handle fromHkey(HKEY key)
{
    return static_cast<Registry::Handle>(reinterpret_cast<ULONG_PTR>(key));
}

class WindowsRegistry : public Registry
{
public:
    Status openKey(Handle root, const std::string &subKey, std::uint32_t options,
                   std::uint32_t access, Handle &key) override
    {
        HKEY opened = nullptr;
        const LONG result
            = RegOpenKeyExA(toHkey(root), subKey.c_str(), DWORD(options), REGSAM(access), &opened);
        if (result == ERROR_SUCCESS)
            key = fromHkey(opened);
        return Status(result);
    }

    Status queryValue(Handle key, const std::string &valueName, std::uint32_t &type,
                      unsigned char *data, std::uint32_t &size) override
    {
        DWORD valueType = 0;
        DWORD dataSize = DWORD(size);
        const LONG result = RegQueryValueExA(toHkey(key), valueName.c_str(), nullptr, &valueType,
                                             data, &dataSize);
        type = std::uint32_t(valueType);
        size = std::uint32_t(dataSize);
        return Status(result);
    }

    Status closeKey(Handle key) override { return Status(RegCloseKey(toHkey(key))); }
};

} // namespace

std::unique_ptr<Registry> createSystemRegistry()
{
    return std::make_unique<WindowsRegistry>();
}
