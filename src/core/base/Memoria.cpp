#include "core/base/Memoria.h"

#include <cstddef>

#if defined(SICOM_JEMALLOC)
#include <jemalloc/jemalloc.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(SICOM_JEMALLOC)
#define SICOM_TEXTO(x) #x
#define SICOM_TEXTO_DE(x) SICOM_TEXTO(x)
// Read by jemalloc when the process starts. A thread of its own returns the pages a file freed
// within about a second, so the run's resident size stays near what it uses and the thread that
// writes the files never waits for it.
extern "C" {
const char* malloc_conf = "background_thread:true,dirty_decay_ms:1000,muzzy_decay_ms:0";
}
#endif

namespace sicom {

bool MemoriaDevolvidaPeloAlocador()
{
#if defined(SICOM_JEMALLOC)
    bool ativa = false;
    std::size_t tamanho = sizeof(ativa);
    return mallctl("background_thread", &ativa, &tamanho, nullptr, 0) == 0 && ativa;
#else
    return false;
#endif
}

void DevolverMemoriaLivre()
{
#if defined(SICOM_JEMALLOC)
    mallctl("arena." SICOM_TEXTO_DE(MALLCTL_ARENAS_ALL) ".purge", nullptr, nullptr, nullptr, 0);
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace sicom
