#pragma once

// The Windows registry, read-only: the three calls the About window makes to find the System
// Information tool. The numbers are the platform's own, so the Windows layer hands them on
// unchanged; keys, value names and text data are narrow strings in the system's ANSI code page.
// This header stays free of Qt and of <windows.h>: the Windows layer is checked with a cross
// compiler that has neither Qt nor our other sources.

#include <cstdint>
#include <memory>
#include <string>

class Registry
{
public:
    // A registry handle. Windows keeps its handles within 32 bits (for 32-bit processes' sake),
    // so a predefined root or an opened key fits.
    using Handle = std::uint32_t;
    // Results: 0 is success, anything else a refusal.
    using Status = std::int32_t;

    static constexpr Handle HkeyLocalMachine = 0x80000002u;
    static constexpr std::uint32_t KeyRead = 0x20019u;
    static constexpr std::uint32_t RegSz = 1;
    static constexpr std::uint32_t RegDword = 4;

    static constexpr Status Success = 0;
    static constexpr Status FileNotFound = 2;
    static constexpr Status AccessDenied = 5;
    static constexpr Status InvalidHandle = 6;
    static constexpr Status MoreData = 234;

    virtual ~Registry() = default;

    // Opens `subKey` below `root` with the access asked for; on success `key` holds the key.
    virtual Status openKey(Handle root, const std::string &subKey, std::uint32_t options,
                           std::uint32_t access, Handle &key)
        = 0;
    // Reads the value `valueName` of an open key into `data`, which holds `size` bytes; `type`
    // and `size` come back as the value's type and the size of its data. Data larger than the
    // buffer give MoreData.
    virtual Status queryValue(Handle key, const std::string &valueName, std::uint32_t &type,
                              unsigned char *data, std::uint32_t &size)
        = 0;
    virtual Status closeKey(Handle key) = 0;
};

// The machine's own registry: the real one on Windows, elsewhere a stand-in that answers from
// what the system has installed.
std::unique_ptr<Registry> createSystemRegistry();
