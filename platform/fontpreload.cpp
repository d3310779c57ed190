#include "platform/fontpreload.h"

#ifdef QUINTARO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#endif

struct FontConfigPreload::Loader
{
#ifdef QUINTARO_FONTCONFIG
    pthread_t thread;
#endif
};

FontConfigPreload::FontConfigPreload()
{
#ifdef QUINTARO_FONTCONFIG
    cpu_set_t elsewhere;
    CPU_ZERO(&elsewhere);
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof elsewhere, &elsewhere) != 0
        || !CPU_ISSET(here, &elsewhere) || CPU_COUNT(&elsewhere) < 2)
        return;
    // Linux starts a new thread on its parent's processor and may leave it there for several
    // milliseconds, taking turns with the window being built, which would only add switching:
    // the thread is made to start on another one.
    CPU_CLR(here, &elsewhere);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return;
    auto started = std::make_unique<Loader>();
    const auto load = [](void *) -> void * {
        FcInit();
        return nullptr;
    };
    if (pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0
        && pthread_create(&started->thread, &attributes, load, nullptr) == 0)
        loader = std::move(started);
    pthread_attr_destroy(&attributes);
    // Without a thread, Qt loads the configuration in its turn.
#endif
}

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
#ifdef QUINTARO_FONTCONFIG
    if (loader)
        pthread_join(loader->thread, nullptr);
#endif
    loader.reset();
}
