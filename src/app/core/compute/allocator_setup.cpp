#include "app/core/compute/allocator_setup.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace compute {

void setUpAllocator()
{
#if defined(__GLIBC__)
    mallopt(M_MXFAST, 0);
#endif
}

} // namespace compute
