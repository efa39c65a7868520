// A driver library that counts 2^31 - 1 cards and describes each as a
// Tavlen at its own base, as a broken library might: the card list must
// neither freeze nor grow without bound. It defines the 33 entry points from
// the library's one list, like the real one.

#include "kobrix/kobrix.h"

#include <climits>

extern "C" {

int32_t GetNumCards(void) {
    return INT32_MAX;
}

int32_t QueryCardInfo(int32_t index, uint32_t* deviceId, uint32_t* base, void*, void*) {
    if (index < 0 || !deviceId || !base)
        return 0;
    *deviceId = 0x0C40;
    *base = 0x1000 + 0x20 * uint32_t(index);
    return 1;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define HUGE_DEFINE_KOBRIX_WORKS(name, params)
#define HUGE_DEFINE_KOBRIX_READS(name, params) HUGE_DEFINE_KOBRIX_STUB(name, params)
#define HUGE_DEFINE_KOBRIX_STUB(name, params)                                                      \
    int32_t name params {                                                                          \
        return 0;                                                                                  \
    }
#define HUGE_DEFINE(name, params, role) HUGE_DEFINE_##role(name, params)
KOBRIX_ENTRY_POINTS(HUGE_DEFINE)
#pragma GCC diagnostic pop

} // extern "C"
