#include "platform/fontpreload.h"

#include <system_error>

#ifdef QUINTARO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#endif

FontConfigPreload::FontConfigPreload()
{
#ifdef QUINTARO_FONTCONFIG
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0
        || !CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2)
        return;
    try {
        loader = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        return; // no thread to be had: Qt loads the configuration in its turn
    }
    // Linux starts a new thread on its parent's processor and may leave it there for several
    // milliseconds, taking turns with the window being built, which would only add switching.
    CPU_CLR(here, &allowed);
    pthread_setaffinity_np(loader.native_handle(), sizeof allowed, &allowed);
#endif
}

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
    if (loader.joinable())
        loader.join();
}
